#include "platform/render/picture_cache.h"

#include <gtest/gtest.h>
#include "platform/render/sprite.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace platform;
namespace fs = std::filesystem;

class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("spin_picture_cache_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string folder() const { return folder_.string(); }
    fs::path file(const std::string& name) const { return folder_ / (name + ".rgba"); }

  private:
    fs::path folder_;
};

Bitmap gradient(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.at(x, y) = {uint8_t(x * 16), uint8_t(y * 16), uint8_t(x ^ y), uint8_t(255 - x)};
    return b;
}

bool samePixels(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.at(x, y) == b.at(x, y))) return false;
    return true;
}

void changeByte(const fs::path& path, std::streamoff at) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    char c = 0;
    f.get(c);
    f.seekp(at);
    f.put(char(c ^ 0x5A));
}

TEST_F(PictureCacheTest, KeepsAPictureAndGivesItBackOnlyWhenWholeAndCurrent) {
    const Bitmap picture = gradient(9, 7);
    const PictureCache cache(folder(), 42);
    ASSERT_TRUE(cache.store("coin", picture));
    std::optional<Bitmap> back = cache.load("coin", 9, 7);
    ASSERT_TRUE(back);
    EXPECT_TRUE(samePixels(*back, picture));

    EXPECT_FALSE(cache.load("coin", 7, 9)) << "another size is another picture";
    EXPECT_FALSE(PictureCache(folder(), 43).load("coin", 9, 7)) << "another key: painted anew";
    EXPECT_FALSE(cache.load("tick", 9, 7)) << "never kept";

    // Damage of each kind: a pixel, the header, a cut tail, bytes after the end.
    const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
        {"a pixel", [](const fs::path& p) { changeByte(p, 32 + 4 * 20 + 1); }},
        {"the header", [](const fs::path& p) { changeByte(p, 9); }},
        {"a cut tail", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 3); }},
        {"bytes after the end",
         [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "xy"; }},
    };
    for (const auto& [what, damage] : damages) {
        ASSERT_TRUE(cache.store("coin", picture));
        damage(file("coin"));
        EXPECT_FALSE(cache.load("coin", 9, 7)) << "a file with " << what << " damaged was used";
    }
}

TEST_F(PictureCacheTest, NamesThatCannotBeFileNamesAreNotKept) {
    const PictureCache cache(folder(), 1);
    for (const char* name : {"", "../escape", "a/b", "with space", "dot.dot"}) {
        EXPECT_FALSE(cache.store(name, gradient(2, 2))) << name;
        EXPECT_FALSE(cache.load(name, 2, 2)) << name;
    }
    EXPECT_TRUE(cache.store("spinner_7-big", gradient(2, 2)));
}

// A picture painted later must come out the size it was registered with:
// the draw list laid it out by that size long before it was painted.
TEST(TexturesDeathTest, APicturePaintedLaterAtAnotherSizeStopsTheGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Sprite s = registerSprite(
                4, 4, [] { return gradient(2, 2); }, "too small");
            textureBitmap(s.texture);
        },
        "came out another size than it was registered with: register it with the size");
}

}  // namespace
