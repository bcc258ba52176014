// What the SHARE buttons of the main menu and the result page do beyond
// their click cue: hand the game's link on (share_link.h) and, when it went
// to the clipboard, say so in the screen's toast. A shown share sheet is its
// own feedback; a clipboard that refused the text shows nothing, as no
// failure of the game is reported to the player.
#pragma once

namespace platform {
class World;
}

namespace game {

void shareTheGame(platform::World& world);

}  // namespace game
