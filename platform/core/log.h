// The two log channels.
//
//   game    the game's own diagnostic lines; some are written every fixed
//           step, so the channel is off unless a level is asked for.
//   system  the program's messages to whoever runs it (a damaged save set
//           aside, no sound device, a missing font); on by default, and
//           systemOnce says a thing only the first time.
#pragma once

#include <functional>
#include <string>

#include <spdlog/fmt/fmt.h>

namespace platform::log {

enum class Level { Off, Error, Info, Debug };

// Sets both channels.
void setLevel(Level level);
// Sets one channel: the command line's --log-level and --game-log.
void setSystemLevel(Level level);
void setGameLevel(Level level);
// Back to the levels of start-up: game off, system at info.
void resetLevels();
// Parses "off", "error", "info" or "debug"; false for anything else.
bool parseLevel(const std::string& text, Level& out);
bool gameEnabled(Level level);

void gameLine(Level level, const std::string& line);
void system(const std::string& line);
void systemError(const std::string& line);
void systemOnce(const std::string& key, const std::string& line);
bool systemDebugEnabled();
void systemDebugLine(const std::string& line);

// Hands every line that a channel lets through (after its level) to `tap`
// as well, with the channel's name, "game" or "system"; an empty function
// removes it. Tests read the log through this.
using Tap = std::function<void(const std::string& channel, Level level, const std::string& line)>;
void setTap(Tap tap);

// A plain diagnostic line of the game (debug level).
template <class... A>
void game(fmt::format_string<A...> f, A&&... args) {
    if (gameEnabled(Level::Debug)) gameLine(Level::Debug, fmt::format(f, std::forward<A>(args)...));
}
// An error-level diagnostic line of the game.
template <class... A>
void gameError(fmt::format_string<A...> f, A&&... args) {
    if (gameEnabled(Level::Error)) gameLine(Level::Error, fmt::format(f, std::forward<A>(args)...));
}

// A detail of what the program does (debug level of the system channel).
template <class... A>
void systemDebug(fmt::format_string<A...> f, A&&... args) {
    if (systemDebugEnabled()) systemDebugLine(fmt::format(f, std::forward<A>(args)...));
}

}  // namespace platform::log
