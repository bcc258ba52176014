// A phone's buzz for the two moments of a match a player feels most: a bot
// eaten (short) and one of the player's bodies eaten (longer). It follows
// the sound switch of the settings, with no switch of its own: a player who
// turned the sounds off asked for a quiet game.
#pragma once

namespace platform {
class World;
}

namespace game {

enum class Buzz { BotEaten, BodyEaten };

void buzz(platform::World& world, Buzz what);

}  // namespace game
