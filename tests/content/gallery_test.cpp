#include "content/gallery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/png_writer.h"

namespace {

// Paints the sheet and writes it where SPIN_GALLERY_OUT says (for a look at
// it), or to a temporary file.
TEST(Gallery, PaintsAndWritesASheet) {
    platform::Bitmap sheet = content::paintGallery();
    ASSERT_FALSE(sheet.empty());
    const char* out = std::getenv("SPIN_GALLERY_OUT");
    std::filesystem::path path =
        out ? std::filesystem::path(out)
            : std::filesystem::temp_directory_path() / "spin_gallery_test.png";
    std::string error;
    ASSERT_TRUE(platform::writePng(sheet, path.string(), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    if (!out) std::filesystem::remove(path);
}

}  // namespace
