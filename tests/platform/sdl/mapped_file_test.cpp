/*
 * Checks platform::MappedFile against real files in a temporary directory that the fixture makes
 * afresh before each test and removes after it. One test compares the mapped bytes with those
 * written and follows them through move construction and move assignment. The other expects an
 * empty object for paths that yield no bytes.
 */
#include "platform/sdl/mapped_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

class MappedFileTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("spinarena-mapped-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are flushed
        // before the path is returned.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    // Takes the length from size(), so a zero byte does not end the string early.
    static std::string bytesOf(const platform::MappedFile& f) {
        return {reinterpret_cast<const char*>(f.data()), f.size()};
    }
    fs::path dir_;
};

TEST_F(MappedFileTest, GivesTheFilesBytesAndKeepsThemThroughAMove) {
    std::string content(70000, '\0');  // more than a page, with zero bytes in it
    // Keeps the low eight bits of i * 7: index 37 gives 259, stored as 3. The pattern repeats
    // every 256 bytes.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    platform::MappedFile mapped(write("face.ttf", content));
    ASSERT_EQ(bytesOf(mapped), content);

    platform::MappedFile moved(std::move(mapped));
    EXPECT_TRUE(mapped.empty());
    EXPECT_EQ(bytesOf(moved), content);
    platform::MappedFile assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(bytesOf(assigned), content);
}

// What the glyph atlas reads as "this face has no file".
TEST_F(MappedFileTest, IsEmptyForWhatCannotBeRead) {
    write("empty.ttf", "");
    fs::create_directories(dir_ / "folder.ttf");
    ASSERT_EQ(::mkfifo((dir_ / "pipe.ttf").c_str(), 0600), 0);  // no writer: must not wait
    for (const std::string name : {"missing.ttf", "empty.ttf", "folder.ttf", "pipe.ttf"}) {
        SCOPED_TRACE(name);
        platform::MappedFile f((dir_ / name).string());
        EXPECT_TRUE(f.empty());
        EXPECT_EQ(f.size(), 0u);
    }
}

}  // namespace
