// Builds the menu scene "Menu": the wandering spinners behind the pages, the
// start page, the main menu, the settings page, the spinner shop and the
// reward-video offer, plus the two objects that outlive scenes (the popup
// stack and the rewards manager with its video card) when they do not exist
// yet.
#pragma once

namespace platform {
class World;
}

namespace game {

void buildMenuScene(platform::World& world);

namespace menu {
// The popup stack's keep-alive object, made once per run (the splash scene
// makes it; a run started in another scene gets it from that scene).
void ensureBackButton(platform::World& world);
}  // namespace menu

}  // namespace game
