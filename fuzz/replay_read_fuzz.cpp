// Reading replays from strangers: on any bytes, as a file or as a link, the
// reader gives a replay or one line saying why not, and never reads out of
// bounds or trips the sanitizers; a replay it accepts writes back to bytes
// that read as the same replay.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "game/replay/replay_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the door: the file's bytes, or a link's text.
    const bool asLink = data[0] & 1;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const game::ReplayRead read =
        asLink ? game::decodeReplayLink("https://example.org/#replay=" + input)
               : game::decodeReplay(input);
    if (!read.replay) {
        FUZZ_CHECK(!read.error.empty(), "a refusal says why");
        FUZZ_CHECK(read.error.find('\n') == std::string::npos, "in one line");
        return 0;
    }
    const game::ReplayRead again = game::decodeReplay(game::encodeReplay(*read.replay));
    FUZZ_CHECK(again.replay && *again.replay == *read.replay, "what is read writes back the same");
    return 0;
}
