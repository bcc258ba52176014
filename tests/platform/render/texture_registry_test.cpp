// The texture registry: a world's own, painted on demand at the size it was
// registered with.
#include "platform/render/texture_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/world.h"

namespace {

using namespace platform;

// Ids are the world's: two worlds both hand out the first id, each for its
// own picture, and a picture cache set for one world's window is not the
// other's.
TEST(TextureRegistry, BelongsToItsWorld) {
    World red, blue;
    const Sprite r = texturesOf(red).registerSprite(Bitmap(2, 2, {255, 0, 0, 255}), "square");
    const Sprite b = texturesOf(blue).registerSprite(
        3, 1,
        [] {
            return Bitmap(3, 1, {0, 0, 255, 255});
        },
        "square");
    EXPECT_EQ(r.texture, b.texture) << "each world counts from the start";
    EXPECT_EQ(texturesOf(red).bitmap(r.texture)->at(0, 0).r, 255);
    EXPECT_EQ(texturesOf(blue).bitmap(b.texture)->width(), 3);
    EXPECT_EQ(texturesOf(blue).count(), 1u);

    texturesOf(blue).usePictureCache(PictureCache(
        (std::filesystem::temp_directory_path() / "spin_registry_unused").string(), 1));
    EXPECT_TRUE(texturesOf(blue).keptPicture(b.texture));
    EXPECT_FALSE(texturesOf(red).keptPicture(r.texture))
        << "red has no cache, and its picture is not painted later";

    // Unknown ids read as nothing rather than another world's picture.
    EXPECT_EQ(texturesOf(red).bitmap(kNoTexture), nullptr);
    EXPECT_EQ(texturesOf(red).bitmap(r.texture + 1), nullptr);
    EXPECT_EQ(texturesOf(red).name(r.texture + 1), "");
    EXPECT_EQ(texturesOf(red).name(r.texture), "square");
}

TEST(TexturesDeathTest, APicturePaintedLaterAtAnotherSizeStopsTheGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TextureRegistry textures;
            Sprite s = textures.registerSprite(
                4, 4, [] { return Bitmap(2, 2); }, "too small");
            textures.bitmap(s.texture);
        },
        "came out another size than it was registered with: register it with the size");
}

}  // namespace
