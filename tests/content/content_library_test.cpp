#include "content/content_library.h"

#include <gtest/gtest.h>

#include "content/art/spinner_design.h"

#include <set>

namespace {

using content::Art;
using content::ContentLibrary;

TEST(ContentLibrary, EverySpriteIsARegisteredTextureOfItsSize) {
    ContentLibrary lib;
    std::vector<platform::Sprite> all;
    for (int a = 0; a < static_cast<int>(Art::Count); ++a)
        all.push_back(lib.sprite(static_cast<Art>(a)));
    for (int i = 0; i < content::kSpinnerDesignCount; ++i)
        all.push_back(lib.spinnerDesign(i));
    all.insert(all.end(), lib.foodDots().begin(), lib.foodDots().end());
    all.insert(all.end(), lib.dotSprites().begin(), lib.dotSprites().end());
    std::set<platform::TextureId> textures;
    for (const platform::Sprite& s : all) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(s.valid());
        const platform::Bitmap* b = platform::textureBitmap(s.texture);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->width(), s.w);
        EXPECT_EQ(b->height(), s.h);
        ASSERT_NE(lib.find(s.name), nullptr);
        EXPECT_EQ(*lib.find(s.name), s);
        textures.insert(s.texture);
    }
    EXPECT_EQ(textures.size(), all.size()) << "each sprite has its own texture";
    EXPECT_EQ(lib.find("no such sprite"), nullptr);
    EXPECT_GE(lib.dotSprites().size(), 3u);
    EXPECT_GE(lib.bgColors().size(), 4u);
    // A spinner is 2 world units across; the UI's nine-slice sprites have borders.
    EXPECT_FLOAT_EQ(lib.spinnerDesign(0).worldSize().x, 2.0f);
    EXPECT_GT(lib.sprite(Art::PanelDark).borderL, 0);
    EXPECT_LT(lib.sprite(Art::ButtonGreen).borderT + lib.sprite(Art::ButtonGreen).borderB,
              float(lib.sprite(Art::ButtonGreen).h));
}

TEST(ContentLibrary, IsPaintedOncePerProcess) {
    ContentLibrary first;
    size_t textures = platform::textureCount();
    ContentLibrary second;
    EXPECT_EQ(platform::textureCount(), textures);
    EXPECT_EQ(first.spinnerDesign(4), second.spinnerDesign(4));
    EXPECT_EQ(first.clip(content::Sound::Eat), second.clip(content::Sound::Eat));
}

TEST(ContentLibrary, CueTablesCarryTheClips) {
    ContentLibrary lib;
    EXPECT_EQ(lib.menuSounds().at(0), lib.clip(content::Sound::Music));
    EXPECT_EQ(lib.menuSounds().at(2), lib.clip(content::Sound::NextArrow));
    EXPECT_EQ(lib.matchSounds().at(2), lib.clip(content::Sound::MatchEnd));
    EXPECT_EQ(lib.matchSounds().at(4), lib.clip(content::Sound::Eat));
    EXPECT_EQ(lib.spinnerDesign(-1), lib.spinnerDesign(0));
    EXPECT_EQ(lib.spinnerDesign(30), lib.spinnerDesign(29));
}

}  // namespace
