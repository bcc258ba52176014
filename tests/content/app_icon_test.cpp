#include <gtest/gtest.h>

#include "content/art/app_icon.h"

namespace {

// The icon fills the size asked for: a tile with clear rounded corners and
// the spinner opaque in the middle, at the small sizes of a task bar too.
TEST(AppIcon, IsAnOpaqueTileWithClearCornersAtEverySize) {
    for (int size : {16, 48, 256}) {
        SCOPED_TRACE(size);
        platform::Bitmap icon = content::paintAppIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        EXPECT_EQ(icon.at(0, 0).a, 0);
        EXPECT_EQ(icon.at(size - 1, size - 1).a, 0);
        EXPECT_EQ(icon.at(size / 2, size / 2).a, 255);
        EXPECT_EQ(icon.at(size / 2, size / 20 + 1).a, 255) << "the tile reaches near the edge";
    }
}

}  // namespace
