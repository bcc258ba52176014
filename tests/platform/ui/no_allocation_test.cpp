// What a warm menu does in a frame allocates nothing: a click runs its
// button's listeners as they are, and a scene that sets the name field to
// the text it already holds cleans it into the field's kept buffer.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text_clean.h"
#include "testkit/allocation_counter.h"

namespace {

TEST(UiAllocations, AClickCopiesNoListener) {
    if (!spintest::allocationsSupported()) GTEST_SKIP() << "allocations are not counted here";
    platform::World world;
    auto& button = *world.createObject("button").addComponent<platform::Button>();
    int clicks = 0;
    for (int i = 0; i < 5; ++i)
        button.addListener([&clicks] { ++clicks; });
    EXPECT_EQ(spintest::allocationsDuring([&] { button.click(); }), 0) << "the first click";
    EXPECT_EQ(clicks, 5);
}

TEST(UiAllocations, SettingTheTextAFieldHoldsAllocatesNothing) {
    if (!spintest::allocationsSupported()) GTEST_SKIP() << "allocations are not counted here";
    // Past the short-string buffer, and with a limit, which is what took
    // the slow path through the cluster rules.
    const std::string name = "Zo\xC3\xAB Wintermute-Okafor";
    platform::World world;
    auto& field = *world.createObject("field").addComponent<platform::InputField>();
    field.characterLimit = 24;
    field.setText(name);
    ASSERT_EQ(field.text, name);
    EXPECT_EQ(spintest::allocationsDuring([&] { field.setText(name); }), 0);

    std::string out;
    platform::cleanText(name, 24, out);
    EXPECT_EQ(spintest::allocationsDuring([&] { platform::cleanText(name, 24, out); }), 0)
        << "into a buffer already as long";
    EXPECT_EQ(out, name);
}

}  // namespace
