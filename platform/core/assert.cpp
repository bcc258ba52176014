/*
 * Reports a failed assertion on stderr with its place and message, then aborts the process.
 */
#include "platform/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
void assertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}
}  // namespace platform
