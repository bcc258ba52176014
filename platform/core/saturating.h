// Int arithmetic that stops at the limits instead of wrapping (which for a
// signed int is undefined behaviour). Counters and balances read from the
// saved progress can hold any value a file can, so a + 1 on them must be
// defined for every value.
#pragma once

#include <limits>

namespace platform {

constexpr int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int saturatingSub(int a, int b) {
    int diff = 0;
    if (!__builtin_sub_overflow(a, b, &diff)) return diff;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace platform
