// The texture cache with a picture cache in use: what an earlier run kept
// is uploaded without painting, and what is painted is kept in the form
// it is uploaded in.
#include "platform/sdl/texture_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/render/picture_cache.h"
#include "platform/sdl/alpha_bleed.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

class KeptPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(folder_);
        registry_.usePictureCache(PictureCache(folder_.string(), 7));
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("kept", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fs::remove_all(folder_);
    }
    PictureCache cache() const { return PictureCache(folder_.string(), 7); }

    // One folder per process: checkouts testing at once must not share it.
    fs::path folder_ =
        fs::temp_directory_path() / ("spin_texture_cache_kept-" + std::to_string(getpid()));
    TextureRegistry registry_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A red dot in a transparent square: colouring changes its neighbours.
Bitmap dot() {
    Bitmap b(6, 6);
    b.at(2, 2) = {255, 0, 0, 255};
    return b;
}

TEST_F(KeptPictures, AreUploadedWithoutPaintingAndWhatIsPaintedIsKeptColoured) {
    int paints = 0;
    auto painter = [&paints] {
        ++paints;
        return dot();
    };
    TextureCache textures(renderer_, registry_);

    // Kept by an earlier run: an opaque picture, so that it shows which was used.
    ASSERT_TRUE(cache().store("keptTestEarlier", Bitmap(6, 6, {0, 0, 255, 255})));
    const Sprite earlier = registry_.registerSprite(6, 6, painter, "keptTestEarlier");
    const TexturePlacement read = textures.get(earlier.texture);
    EXPECT_NE(read.texture, nullptr);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(read.opaque) << "the placement describes the kept pixels";

    const Sprite fresh = registry_.registerSprite(6, 6, painter, "keptTestFresh");
    const TexturePlacement painted = textures.get(fresh.texture);
    EXPECT_NE(painted.texture, nullptr);
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(painted.opaque);
    Bitmap coloured = dot();
    bleedIntoTransparent(coloured);
    const std::optional<Bitmap> kept = cache().load("keptTestFresh", 6, 6);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->at(1, 1), coloured.at(1, 1));
    EXPECT_EQ(kept->at(1, 1).r, 255) << "kept as it is uploaded, coloured";

    // Two pictures under one name: neither is read from the file, nor kept.
    ASSERT_TRUE(cache().store("keptTestTwice", Bitmap(6, 6, {0, 0, 255, 255})));
    const Sprite one = registry_.registerSprite(6, 6, painter, "keptTestTwice");
    const Sprite two = registry_.registerSprite(6, 6, painter, "keptTestTwice");
    EXPECT_FALSE(textures.get(one.texture).opaque);
    EXPECT_FALSE(textures.get(two.texture).opaque);
    EXPECT_EQ(paints, 3);
}

}  // namespace

// A packed picture is framed by copies of its edge pixels, so that
// filtering at its border reads its own colours: every pixel of the frame
// is the picture's nearest pixel, corners included.
TEST(PackedPictureFrame, RepeatsTheNearestEdgePixelAllRound) {
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {5, 7}}) {
        Bitmap picture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.at(x, y) = {uint8_t(x), uint8_t(y), uint8_t(x * 16 + y), 255};
        std::vector<Rgba8> framed;
        TextureCache::framePicture(picture, framed);
        const int k = TextureCache::kFrame, fw = w + 2 * k, fh = h + 2 * k;
        ASSERT_EQ(framed.size(), size_t(fw) * fh);
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x)
                ASSERT_EQ(framed[size_t(y) * fw + x],
                          picture.at(std::clamp(x - k, 0, w - 1), std::clamp(y - k, 0, h - 1)))
                    << w << "x" << h << " at " << x << "," << y;
    }
}
