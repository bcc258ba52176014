// Attaches every service a world of this game needs, once, before the first
// scene loads: the saved-progress store, physics, the object pool, the UI
// event system, input, the application, the screen, the immediate-mode GUI,
// a sound output (a silent one unless the backend attached its own), the
// game's content and the match session the menus and the match share.
#pragma once

#include <string>

namespace platform {
class World;
}

namespace game {

struct ServicesConfig {
    // Folder of the store file; empty: the player's default data folder.
    std::string dataFolder;
    // Keep saved progress in memory only (tests, tools).
    bool inMemoryStore = false;
};

void attachServices(platform::World& world, const ServicesConfig& config);

}  // namespace game
