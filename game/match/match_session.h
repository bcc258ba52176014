// What outlives a scene between the menus and the match: the menus fill in
// the next match's settings, the match leaves its result for the menus and
// the result page. It is a service of the world, so each world in a process
// has its own, and a new world starts from the values below, as a fresh run
// of the program does.
#pragma once

#include "platform/core/service.h"

namespace platform {
class World;
}

namespace game {

// The values themselves, apart from the service, so that a replay can
// keep them as the match found them.
struct MatchSettings {
    // Online: bots take gamer tags; offline: given names.
    bool isForceOfflineMode = true;
    int playerNo = 0;
    // 0 stick on the left, 1 on the right, 2 floating (GameManager's default).
    int joyStickType = 2;
    int levelNumber = 0;
    int selectedFidgetIndex = 0;
    // The mass of the player's body that changed last in the latest match.
    int myPlayerMass = 0;
    bool startWithBigSize = false;
    // The mass the main body had when last seen alive, for bots that judge
    // prey against it after it is gone.
    int meeMass = 0;
    bool operator==(const MatchSettings&) const = default;
};

struct MatchSession : platform::Service, MatchSettings {
    // The session attached to `world` (attachServices does it).
    static MatchSession& of(platform::World& world);
};

}  // namespace game
