/*
 * Turns one argument into a decoded replay or a one-line error: text with a replay link in it goes
 * to the link decoder, and anything else is taken as a path whose bytes are read under a size
 * limit before decoding.
 */
#include "app/replay_source.h"

#include "platform/core/safe_file.h"

namespace app {

game::ReplayRead readReplayArgument(const std::string& arg) {
    if (game::looksLikeReplayLink(arg)) {
        game::ReplayRead read = game::decodeReplayLink(arg);
        if (!read.replay) read.error = "replay link: " + read.error;
        return read;
    }
    auto fail = [&](const std::string& why) {
        return game::ReplayRead{std::nullopt, "replay " + arg + ": " + why};
    };
    // Asked before the read so that a missing file gets its own message.
    if (platform::safe_file::kindOf(arg) == platform::safe_file::Kind::Absent)
        return fail("no such file");
    std::string bytes;
    if (!platform::safe_file::readWhole(arg, bytes, game::kMaxReplayBytes))
        return fail("not a regular file of a replay's size at most, or cannot be read");
    game::ReplayRead read = game::decodeReplay(bytes);
    if (!read.replay) read.error = "replay " + arg + ": " + read.error;
    return read;
}

}  // namespace app
