/*
 * Synthesizes the clips and measures their 16-bit samples: loudness, headroom, rest at both ends,
 * duration, and for the music the jump at the loop point and the longest silence. The cue tables
 * are then checked slot by slot, by pointer, so a slot must hold the very clip from the set and
 * not an equal copy.
 */
#include "content/sound/sound_clips.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

// Largest positive 16-bit sample; the limits below are fractions of it.
constexpr int kFullScale = 32767;

// Samples are widened to int before abs, so -32768 gives 32768, which 16 bits cannot hold. A clip
// without samples gives 0.
int peakOf(const platform::AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples())
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(SoundClips, EveryClipIsAudibleCleanAndStartsAndEndsAtRest) {
    const content::SoundSet s = content::synthesizeSounds();
    const std::pair<const char*, platform::AudioClipPtr> clips[] = {
        {"music", s.music}, {"button", s.button}, {"next", s.nextArrow},
        {"eat", s.eat},     {"end", s.matchEnd},
    };
    for (const auto& [label, clip] : clips) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->samples().size(), clip->frames());
        ASSERT_GT(clip->frames(), 0u);
        EXPECT_EQ(clip->sampleRate, platform::AudioClip::kSampleRate);
        int peak = peakOf(*clip);
        // With integer division the limits are 8191 here and 31128 on the next line, so an
        // accepted peak lies strictly between them.
        EXPECT_GT(peak, kFullScale / 4) << "too quiet to hear over the music";
        EXPECT_LT(peak, kFullScale * 95 / 100) << "no headroom: the mixer would clip";
        // A clip that starts or stops away from zero clicks.
        EXPECT_LT(std::abs(int(clip->samples().front())), kFullScale / 100);
        // One percent of full scale is 327.
        EXPECT_LT(std::abs(int(clip->samples().back())), kFullScale / 100);
    }
    EXPECT_LT(s.button->seconds(), 0.2);
    EXPECT_LT(s.eat->seconds(), 0.3);
    EXPECT_GT(s.matchEnd->seconds(), 0.5);
}

TEST(SoundClips, MusicLoopsWithoutASeam) {
    // The copied shared pointer keeps the clip alive after the temporary set is gone.
    const auto music = content::synthesizeSounds().music;
    EXPECT_GE(music->seconds(), 4.0);
    EXPECT_LE(music->seconds(), 12.0);
    const auto& v = music->samples();
    // Across the loop point the wave moves no more than it does between
    // any two neighbouring samples inside the loop.
    int largestStep = 0;
    // The subtraction is done in int, so even a swing from -32768 to 32767 gives 65535 and does
    // not wrap.
    for (size_t i = 1; i < v.size(); ++i)
        largestStep = std::max(largestStep, std::abs(v[i] - v[i - 1]));
    EXPECT_LE(std::abs(v.front() - v.back()), largestStep);
    // And it does not fall silent for long: the loop is music, not a blip.
    size_t quiet = 0, longestQuiet = 0;
    for (int16_t x : v) {
        // Counts the current run of near-silent samples; one sample at 200 or more resets it. Zero
        // crossings therefore add only short runs, and the limit is a quarter of a second without
        // a break.
        quiet = std::abs(int(x)) < 200 ? quiet + 1 : 0;
        longestQuiet = std::max(longestQuiet, quiet);
    }
    EXPECT_LT(longestQuiet, size_t(platform::AudioClip::kSampleRate / 4));
}

TEST(SoundClips, CueTablesHoldTheClipsByCueNumber) {
    const content::SoundSet s = content::synthesizeSounds();
    auto menu = content::menuCueTable(s);
    ASSERT_EQ(menu.size(), 9u);  // BG .. VSSound
    EXPECT_EQ(menu[0], s.music);
    EXPECT_EQ(menu[1], s.button);
    EXPECT_EQ(menu[2], s.nextArrow);
    // Cues without a clip keep an empty pointer, so the table retains its full length and the slot
    // numbers stay equal to the cue numbers.
    for (size_t i = 3; i < menu.size(); ++i)
        EXPECT_FALSE(menu[i]) << i;

    auto match = content::matchCueTable(s);
    ASSERT_EQ(match.size(), 7u);  // BG .. LevelFail
    EXPECT_EQ(match[0], s.music);
    EXPECT_EQ(match[1], s.button);
    EXPECT_EQ(match[2], s.matchEnd);
    EXPECT_EQ(match[4], s.eat);
    for (size_t i : {3u, 5u, 6u})
        EXPECT_FALSE(match[i]) << i;
}

}  // namespace
