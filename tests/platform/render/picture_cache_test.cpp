#include "platform/render/picture_cache.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
        // Clears what an interrupted run left behind. The folder is not created here, so the cache
        // has to make it before its first store can succeed.
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string folder() const { return folder_.string(); }
    // Must match the cache's own file naming, or the damage would miss the stored file.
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
    // Reading moved the stream's single position on by one. Seeking back makes the write hit the
    // same byte, and a file stream needs a seek between reading and writing.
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
        // Stored afresh each round, so one kind of damage does not hide the next.
        ASSERT_TRUE(cache.store("coin", picture));
        damage(file("coin"));
        EXPECT_FALSE(cache.load("coin", 9, 7)) << "a file with " << what << " damaged was used";
    }
}

TEST_F(PictureCacheTest, NamesThatCannotBeFileNamesAreNotKept) {
    const PictureCache cache(folder(), 1);
    for (const char* name : {"", "../escape", "a/b", "with space", "dot.dot"}) {
        // Both directions refuse the name; the last check shows that digits, underscore and hyphen
        // pass.
        EXPECT_FALSE(cache.store(name, gradient(2, 2))) << name;
        EXPECT_FALSE(cache.load(name, 2, 2)) << name;
    }
    EXPECT_TRUE(cache.store("spinner_7-big", gradient(2, 2)));
}

// A picture painted later must come out the size it was registered with:
// the draw list laid it out by that size long before it was painted.
// Two files of one size swapped (by hand, or by a sync tool) are each
// painted again, not drawn as the other.
TEST_F(PictureCacheTest, FilesOfOneSizeSwappedAreNotDrawnAsEachOther) {
    const PictureCache cache(folder(), 7);
    ASSERT_TRUE(cache.store("Left", gradient(8, 8)));
    Bitmap other = gradient(8, 8);
    other.at(0, 0) = {1, 2, 3, 4};
    ASSERT_TRUE(cache.store("Right", other));
    fs::rename(file("Left"), folder() + "/swap");
    fs::rename(file("Right"), file("Left"));
    fs::rename(folder() + "/swap", file("Right"));
    EXPECT_FALSE(cache.load("Left", 8, 8));
    EXPECT_FALSE(cache.load("Right", 8, 8));
}

// Anything at an entry's name that is not a regular file is neither read
// (a pipe would hold up the first frame) nor written through (a link would
// have the cache overwrite a file outside its folder).
TEST_F(PictureCacheTest, AnEntryThatIsNotARegularFileIsNeitherReadNorWrittenThrough) {
    const PictureCache cache(folder(), 7);
    ASSERT_TRUE(cache.store("Warm", gradient(4, 4)));
    ASSERT_EQ(mkfifo(file("Pipe").c_str(), 0644), 0);
    EXPECT_FALSE(cache.load("Pipe", 4, 4));
    EXPECT_FALSE(cache.store("Pipe", gradient(4, 4)));
    EXPECT_TRUE(fs::is_fifo(file("Pipe")));

    const fs::path outside = folder() + "-outside";
    std::ofstream(outside) << "someone else's";
    fs::create_symlink(outside, file("Link"));
    EXPECT_FALSE(cache.store("Link", gradient(4, 4)));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");
    fs::remove(outside);
    for (const auto& e : fs::directory_iterator(folder()))
        EXPECT_EQ(e.path().extension(), ".rgba") << "no partial file left: " << e.path();
}

// The cache holds at most its cap: past it, the oldest files go.
TEST_F(PictureCacheTest, StaysUnderItsCapWithTheOldestFilesGoingFirst) {
    const PictureCache cache(folder(), 7);
    const Bitmap big = gradient(1024, 1024);  // 4 MB each
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(cache.store("Big" + std::to_string(i), big));
    uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(folder()))
        total += e.file_size();
    EXPECT_LE(total, PictureCache::kSizeCap);
    EXPECT_FALSE(fs::exists(file("Big0"))) << "the oldest went";
    EXPECT_TRUE(cache.load("Big9", 1024, 1024)) << "the newest stays";
}

TEST_F(PictureCacheTest, KeepsToTheCapItIsGiven) {
    const Bitmap picture = gradient(256, 256);      // 256 kB each
    const uintmax_t cap = 3 * (256u << 10) + 1024;  // three files and their headers
    const PictureCache cache(folder(), 7, cap);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(cache.store("Pic" + std::to_string(i), picture));
    uintmax_t total = 0;
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder()))
        total += e.file_size(), ++files;
    EXPECT_LE(total, cap);
    EXPECT_EQ(files, 3);
}

// The cache counts what it stores rather than look through its folder each
// time; a picture stored again under its name replaces its file, and must
// not push out the others as if it were a new one.
TEST_F(PictureCacheTest, APictureStoredAgainTakesNoOtherFilesRoom) {
    const Bitmap picture = gradient(256, 256);
    const uintmax_t cap = 3 * (256u << 10) + 1024;
    const PictureCache cache(folder(), 7, cap);
    for (const char* name : {"PicA", "PicB", "PicC"})
        ASSERT_TRUE(cache.store(name, picture));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(cache.store("PicC", picture));
    for (const char* name : {"PicA", "PicB", "PicC"})
        EXPECT_TRUE(cache.load(name, 256, 256)) << name;
}

}  // namespace
