/*
 * Runs the font search over a throwaway directory tree of stub files, so the results do not depend
 * on the fonts installed on the machine. The fixture makes an empty root for each test, the tests
 * plant files under it, and the paths found are compared with the planted ones.
 */
#include "content/text/fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Test cases may run side by side in separate processes.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / (std::string("spin_fonts_") + info->name());
        // A tree left by a run that stopped early would offer faces the test did not plant.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    // Parent directories come first because ofstream does not create them. The content is no real
    // font, so the search must get by on the file's path.
    void touch(const fs::path& rel) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << "ttf";
    }
    fs::path root_;
};

TEST_F(FontsTest, FindsTheFacesInsideTheTree) {
    touch("truetype/dejavu/DejaVuSans.ttf");
    touch("truetype/dejavu/DejaVuSans-Bold.ttf");
    touch("somewhere/deeper/comfortaa/Comfortaa-Bold.ttf");
    content::FontPaths p = content::findFonts({root_.string()});
    EXPECT_EQ(fs::path(p.body), root_ / "truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(fs::path(p.bodyBold), root_ / "truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_EQ(fs::path(p.display), root_ / "somewhere/deeper/comfortaa/Comfortaa-Bold.ttf");
}

TEST_F(FontsTest, DisplayFaceFallsBackToTheBoldBodyFace) {
    touch("dejavu/DejaVuSans.ttf");
    touch("dejavu/DejaVuSans-Bold.ttf");
    content::FontPaths p = content::findFonts({root_.string()});
    EXPECT_EQ(fs::path(p.body), root_ / "dejavu/DejaVuSans.ttf");
    // No display face was planted, so its path repeats the bold one.
    EXPECT_EQ(p.display, p.bodyBold);
}

TEST_F(FontsTest, MissingFacesAreEmptyPaths) {
    // The second root does not exist; the search has to pass over it without throwing.
    content::FontPaths p = content::findFonts({root_.string(), (root_ / "absent").string()});
    EXPECT_TRUE(p.body.empty());
    EXPECT_TRUE(p.bodyBold.empty());
    EXPECT_TRUE(p.display.empty());
}

}  // namespace
