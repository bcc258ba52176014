// One assertion macro for programming errors. Bad data never reaches it:
// that is reported on the system log and replaced by a safe default.
#pragma once

namespace platform {
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file,
                               int line);
}

#define SPIN_ASSERT(cond, msg)                                                 \
    do {                                                                       \
        if (!(cond)) ::platform::assertFailed(#cond, msg, __FILE__, __LINE__); \
    } while (0)
