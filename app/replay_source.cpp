#include "app/replay_source.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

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
    struct stat st {};
    if (::stat(arg.c_str(), &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");
    if (static_cast<uintmax_t>(st.st_size) > game::kMaxReplayBytes)
        return fail("larger than any replay");
    std::ifstream in(arg, std::ios::binary);
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return fail("cannot be read");
    game::ReplayRead read = game::decodeReplay(bytes);
    if (!read.replay) read.error = "replay " + arg + ": " + read.error;
    return read;
}

}  // namespace app
