// What SHARE hands on: the game's own page in the app store (the page the
// rate button opens). Where the system has a share sheet (some browsers) the
// page goes there; elsewhere its address is copied to the clipboard, for
// the player to paste into a message.
#pragma once

#include <string>

namespace platform {
class World;
}

namespace game {

enum class ShareOutcome { SheetShown, LinkCopied, NotShared };

// The address of the game's store page, from AdManager's settings when it
// exists, else from the build's.
std::string gameLink();
ShareOutcome shareGameLink(platform::World& world);

}  // namespace game
