/*
 * Checks that settings and coins are read from and written to the key-value store of the running
 * world, and that a coin balance is shortened for display. The fixture tests put raw values under
 * the keys, call the game's readers, then look at the flags in memory, the mute state of the three
 * players or the keys again. Reading a sound or music flag also mutes or unmutes its players, so
 * those reads must come before the checks. The death test uses no fixture, as it needs no world to
 * be running.
 */
#include <gtest/gtest.h>
#include "game/progress/progress_store.h"

#include <climits>

#include "game/audio/audio_clip_manager.h"
#include "game/progress/coins_label.h"
#include "game/progress/setting_utils.h"
#include "game/progress/store_manager.h"
#include "testkit/game_fixture.h"

namespace {

using game::SETTINGUTILS;
using game::StoreManager;

class Progress : public spintest::GameFixture {
  protected:
    game::AudioClipManager& audio = game::installAudio(world);
};

TEST_F(Progress, FirstRunTurnsSoundOnWritesBothFlagsAndUnmutesEveryPlayer) {
    // All three players start muted, so finding them unmuted later proves that the two reads did
    // it.
    audio.musicPlayer->setMute(true);
    audio.effectsPlayer->setMute(true);
    audio.loopPlayer->setMute(true);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    EXPECT_TRUE(SETTINGUTILS::flags().music);
    EXPECT_TRUE(SETTINGUTILS::flags().sound);
    // The default of -1 tells a key that was never written from one that holds 0.
    EXPECT_EQ(store().getInt("mkey", -1), 1);
    EXPECT_EQ(store().getInt("skey", -1), 1);
    EXPECT_FALSE(audio.musicPlayer->mute());
    EXPECT_FALSE(audio.effectsPlayer->mute());
    EXPECT_FALSE(audio.loopPlayer->mute());
}

TEST_F(Progress, OnlyOneReadsAsOnAndEachFlagMutesItsOwnPlayers) {
    store().setInt("mkey", 2);  // neither 0 nor 1: off
    store().setInt("skey", 1);
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    EXPECT_FALSE(SETTINGUTILS::flags().music);
    EXPECT_TRUE(audio.musicPlayer->mute());
    EXPECT_FALSE(audio.effectsPlayer->mute());

    // The two settings now trade places: "mkey" answers for the music player alone, "skey" for
    // both the effects and the loop player.
    store().setInt("mkey", 1);
    store().setInt("skey", 0);
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    EXPECT_FALSE(audio.musicPlayer->mute());
    EXPECT_TRUE(audio.effectsPlayer->mute());
    EXPECT_TRUE(audio.loopPlayer->mute());
}

TEST_F(Progress, HintAndNotificationReadOnWhenAbsentWithoutWriting) {
    SETTINGUTILS::GetSaved_HintStatus();
    EXPECT_TRUE(SETTINGUTILS::flags().Hint);
    EXPECT_TRUE(SETTINGUTILS::GetSaved_Notificationtatus());
    EXPECT_FALSE(store().hasKey("Hintkey"));
    EXPECT_FALSE(store().hasKey("NotifKey"));
    // An absent key reads as on, so the flag can only come back false if saveHintKey really wrote
    // it.
    SETTINGUTILS::flags().Hint = false;
    SETTINGUTILS::saveHintKey();
    SETTINGUTILS::GetSaved_HintStatus();
    EXPECT_FALSE(SETTINGUTILS::flags().Hint);
}

TEST_F(Progress, CoinsAreReadFromTheStoreEveryTimeAndMayGoNegative) {
    StoreManager::AddCoins(25);
    EXPECT_EQ(store().getInt("STORECOINS", 0), 25);
    StoreManager::ReduceCoins(30);
    EXPECT_EQ(store().getInt("STORECOINS", 0), -5);
    store().setInt("STORECOINS", 500);  // another writer
    EXPECT_EQ(StoreManager::GetCoins(), 500);
    // A balance kept in memory would still be -5 here and give -4; reading the store first gives
    // 500 + 1 = 501.
    StoreManager::AddCoins(1);
    EXPECT_EQ(StoreManager::GetCoins(), 501);
}

TEST_F(Progress, AValueOfAnotherTypeReadsAsTheDefault) {
    store().setString("STORECOINS", "lots");
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    store().setString("mkey", "1");
    SETTINGUTILS::GetSaved_MusicStatus();
    EXPECT_FALSE(SETTINGUTILS::flags().music);
}

// The balance is kept as stored, below zero too (the shop checks before it
// charges); only the ends of the int range hold instead of wrapping round.
TEST_F(Progress, CoinsStopAtTheEndsOfTheIntRangeAndKeepNoFloor) {
    struct Case {
        int stored, added, reduced, after;
    };
    // In the second row the sum would pass INT_MAX by 15 and is held there. The last row holds
    // after the add and only then takes 25 off; holding once at the end would give INT_MAX
    // instead.
    const Case cases[] = {
        {25, 0, 30, -5},
        {INT_MAX - 10, 25, 0, INT_MAX},
        {2147483000, 1000, 0, INT_MAX},
        {INT_MIN + 10, 0, 25, INT_MIN},
        {INT_MAX, 25, 25, INT_MAX - 25},
    };
    for (const Case& c : cases) {
        store().setInt("STORECOINS", c.stored);
        if (c.added) StoreManager::AddCoins(c.added);
        if (c.reduced) StoreManager::ReduceCoins(c.reduced);
        EXPECT_EQ(StoreManager::GetCoins(), c.after) << c.stored;
        EXPECT_EQ(store().getInt("STORECOINS", 0), c.after);
    }
}

// Saved progress and settings are read through the world that runs: with
// none, the assert says where to read them instead.
TEST(ProgressDeathTest, ReadOutsideAnyWorld) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(game::progressStore(), "saved progress used with no world running: read it from");
    EXPECT_DEATH(game::SETTINGUTILS::flags(),
                 "settings used with no world running: read them from");
}

}  // namespace

// Any balance fits a coin pill on one line: at most six characters, and a
// balance past six digits is never shown as more than it is.
TEST(CoinsLabel, AnyBalanceIsAtMostSixCharacters) {
    struct Case {
        int coins;
        const char* shown;
    };
    // Digits are cut, not rounded: 1239999 shows 1.23 and not 1.24, and 999999999 stays 999 M
    // instead of becoming 1.00 B.
    const Case cases[] = {
        {0, "0"},
        {999999, "999999"},
        {1000000, "1.00 M"},
        {1239999, "1.23 M"},
        {12345678, "12.3 M"},
        {999999999, "999 M"},
        {1000000000, "1.00 B"},
        {INT_MAX, "2.14 B"},
        {-5, "-5"},
    };
    for (const Case& c : cases) {
        const std::string label = game::coinsLabel(c.coins);
        EXPECT_EQ(label, c.shown) << c.coins;
        if (c.coins >= 0) {
            EXPECT_LE(label.size(), 6u) << c.coins;
        }
    }
}
