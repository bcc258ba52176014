// Builds the splash scene, index 0 of the scene list: the game's name over a
// turning spinner while the first menu gets ready; 3 s later the menu loads.
// The splash also places the popup stack's keep-alive object for the run and
// the frame-rate label, whose creation sets the frame-rate target.
#pragma once

namespace platform {
class World;
}

namespace game {

void buildSplashScene(platform::World& world);

}  // namespace game
