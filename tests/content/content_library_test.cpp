/*
 * Checks that the library's sprites, spinner designs, cue tables and clips are registered, named
 * and shared as its callers expect. Most tests put a ContentLibrary straight on a TextureRegistry,
 * so that what a request paints can be read off the registry's count and bitmaps. One test goes
 * through ContentLibrary::of with two worlds instead, to tell what belongs to a world from what
 * the process shares. Pictures and sounds are also compared with the output of the paint and
 * synthesis functions called directly.
 */
#include "content/content_library.h"

#include <gtest/gtest.h>

#include "content/art/spinner_design.h"
#include "content/sound/sound_clips.h"
#include "platform/core/world.h"
#include "platform/render/texture_registry.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace {

using content::Art;
using content::ContentLibrary;

TEST(ContentLibrary, EverySpriteIsARegisteredTextureOfItsSize) {
    platform::TextureRegistry registry;
    ContentLibrary lib(registry);
    std::vector<platform::Sprite> all;
    // Runs up to Art::Count, so a picture added to the enum before Count is checked without a
    // change here.
    for (int a = 0; a < static_cast<int>(Art::Count); ++a)
        all.push_back(lib.sprite(static_cast<Art>(a)));
    for (int i = 0; i < content::kSpinnerDesignCount; ++i)
        all.push_back(lib.spinnerDesign(i));
    // The dot lists go into the same pool as the art and the designs, so a dot that reused another
    // sprite's texture would make the set of textures smaller than the pool.
    all.insert(all.end(), lib.foodDots().begin(), lib.foodDots().end());
    all.insert(all.end(), lib.dotSprites().begin(), lib.dotSprites().end());
    std::set<platform::TextureId> textures;
    for (const platform::Sprite& s : all) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(s.valid());
        const platform::Bitmap* b = registry.bitmap(s.texture);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->width(), s.w);
        EXPECT_EQ(b->height(), s.h);
        // Looking a sprite up by its name must give back that very sprite. As the textures differ,
        // two sprites under one name would fail here.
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
    // The top and bottom borders together must stay below the height, or no middle row would be
    // left to stretch.
    EXPECT_LT(lib.sprite(Art::ButtonGreen).borderT + lib.sprite(Art::ButtonGreen).borderB,
              float(lib.sprite(Art::ButtonGreen).h));
}

// A world's library registers its pictures in that world's registry, once;
// the sounds, which depend on no world, are made once for the process.
TEST(ContentLibrary, RegistersInItsWorldAndSharesTheSounds) {
    platform::World one, two;
    const ContentLibrary& first = ContentLibrary::of(one);
    // Taken before a sprite is asked for by name or index. It is the baseline for the three counts
    // compared below.
    const size_t textures = platform::texturesOf(one).count();
    EXPECT_GT(textures, size_t(content::kSpinnerDesignCount));
    EXPECT_EQ(&ContentLibrary::of(one), &first);
    EXPECT_EQ(platform::texturesOf(one).count(), textures) << "asking again registers nothing";

    const ContentLibrary& second = ContentLibrary::of(two);
    EXPECT_EQ(platform::texturesOf(one).count(), textures) << "the other world's are its own";
    EXPECT_EQ(platform::texturesOf(two).count(), textures);
    // Names count from one and indices from zero: index 4 is "spinner5".
    EXPECT_EQ(platform::texturesOf(two).name(second.spinnerDesign(4).texture), "spinner5");
    // Compares pointers, not samples: both libraries must hand out the same clip object.
    EXPECT_EQ(first.clip(content::Sound::Eat), second.clip(content::Sound::Eat));
}

TEST(ContentLibrary, CueTablesCarryTheClips) {
    platform::TextureRegistry registry;
    ContentLibrary lib(registry);
    // The position in a table is the cue number, and each table has its own numbering: 2 is the
    // next-arrow sound in the menu but the end sound in a match.
    EXPECT_EQ(lib.menuSounds().at(0), lib.clip(content::Sound::Music));
    EXPECT_EQ(lib.menuSounds().at(2), lib.clip(content::Sound::NextArrow));
    EXPECT_EQ(lib.matchSounds().at(2), lib.clip(content::Sound::MatchEnd));
    EXPECT_EQ(lib.matchSounds().at(4), lib.clip(content::Sound::Eat));
    // An index outside the range is clamped to the nearest design: -1 gives design 0 and 30 gives
    // design 29.
    EXPECT_EQ(lib.spinnerDesign(-1), lib.spinnerDesign(0));
    EXPECT_EQ(lib.spinnerDesign(30), lib.spinnerDesign(29));
}

TEST(ContentLibrary, ADesignIsPaintedOnItsFirstRequestOnlyAndAsIfPaintedUpFront) {
    platform::TextureRegistry registry;
    ContentLibrary lib(registry);
    // By index and by name; either way the first request registers one
    // texture at most and every later one none.
    for (int i : {7, 23}) {
        SCOPED_TRACE(i);
        size_t before = registry.count();
        // The request by name comes first, so it is the one that may paint. For i = 7 the name is
        // "spinner8".
        const platform::Sprite* byName = lib.find("spinner" + std::to_string(i + 1));
        ASSERT_NE(byName, nullptr);
        EXPECT_LE(registry.count(), before + 1);
        size_t painted = registry.count();
        // The request by index must find what the name has just painted, with the count unchanged.
        EXPECT_EQ(lib.spinnerDesign(i), *byName);
        EXPECT_EQ(registry.count(), painted);
        const platform::Bitmap* b = registry.bitmap(byName->texture);
        ASSERT_NE(b, nullptr);
        const platform::Bitmap direct =
            content::paintSpinnerDesign(i, ContentLibrary::kSpinnerPixels);
        // The sizes are asserted first because std::equal takes its length from the library's
        // bitmap and would read past a smaller direct one.
        ASSERT_EQ(b->width(), direct.width());
        ASSERT_EQ(b->height(), direct.height());
        EXPECT_TRUE(
            std::equal(b->data(), b->data() + size_t(b->width()) * b->height(), direct.data()));
    }
    // The names run from spinner1 to spinner30. One below, one above, a missing number and a
    // leading zero must each find nothing instead of being clamped as indices are.
    for (const char* notADesign : {"spinner0", "spinner31", "spinner", "spinner01"})
        EXPECT_EQ(lib.find(notADesign), nullptr) << notADesign;
}

TEST(ContentLibrary, ClipsAreMadeOnceAndSoundAsSynthesizedDirectly) {
    platform::TextureRegistry registry, another;
    ContentLibrary lib(registry);
    const content::SoundSet direct = content::synthesizeSounds();
    const std::pair<content::Sound, platform::AudioClipPtr> clips[] = {
        {content::Sound::Music, direct.music},         {content::Sound::Button, direct.button},
        {content::Sound::NextArrow, direct.nextArrow}, {content::Sound::Eat, direct.eat},
        {content::Sound::MatchEnd, direct.matchEnd},
    };
    for (const auto& [sound, expected] : clips) {
        SCOPED_TRACE(static_cast<int>(sound));
        platform::AudioClipPtr made = lib.clip(sound);
        ASSERT_TRUE(made);
        // The temporary library sits on another registry and still returns the same pointer, so
        // the clip is kept outside any single library.
        EXPECT_EQ(ContentLibrary(another).clip(sound), made) << "a second request makes it again";
        // Samples and rate are compared by value, as the set synthesized above need not hold the
        // same objects.
        EXPECT_EQ(made->samples(), expected->samples());
        EXPECT_EQ(made->sampleRate, expected->sampleRate);
    }
}

}  // namespace
