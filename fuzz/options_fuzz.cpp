// The command line parser on any argument list: it never crashes, refuses
// with exactly one line, and what it accepts is in range.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Arguments are separated by zero bytes, as in a real argv.
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    const app::ParseResult r = app::parseOptions(args);
    if (!r.options) {
        FUZZ_CHECK(!r.error.empty(), "a refusal says why");
        FUZZ_CHECK(r.error.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    FUZZ_CHECK(r.error.empty(), "an accepted command line has no error");
    const app::Options& o = *r.options;
    if (o.seconds)
        FUZZ_CHECK(std::isfinite(*o.seconds) && *o.seconds > 0 && *o.seconds <= 1e9,
                   "seconds in range");
    return 0;
}
