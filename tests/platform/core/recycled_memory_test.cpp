// The recycled memory hands a block given back to the next one of its size,
// in every build; under AddressSanitizer a kept block and the rounding past
// the bytes asked for are poisoned, so the sanitizer run catches a use after
// a destroy in the allocator the game ships.
#include "platform/core/recycled_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace platform;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(RecycledMemory, ABlockGivenBackServesTheNextOfItsSizeAndNoOther) {
    void* first = recycled::allocate(40);
    std::memset(first, 1, 40);
    recycled::release(first, 40);
    void* other = recycled::allocate(200);  // another list
    void* again = recycled::allocate(33);   // 33 and 40 round to the same 48
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);
    std::memset(again, 2, 33);
    recycled::release(again, 33);
    recycled::release(other, 200);
}

TEST(RecycledMemoryDeathTest, UnderTheSanitizerAKeptBlockAndTheRoundingAreOffLimits) {
    if (!kSanitized) GTEST_SKIP() << "poisoning is the sanitizer's";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(recycled::allocate(40));
            recycled::release(const_cast<char*>(p), 40);
            p[20] = 1;  // after the destroy
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(recycled::allocate(40));
            p[44] = 1;  // inside the 48-byte block, past the 40 asked for
        },
        "use-after-poison");
}

}  // namespace
