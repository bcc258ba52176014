// Values read back from the saved progress that a damaged or edited file
// can make unusable: counters at the largest int, and names of any length
// or content.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/frontend/result_page.h"
#include "game/match/match_session.h"
#include "testkit/game_match_fixture.h"

namespace {

class StoredValues : public spintest::MatchFixture {};

TEST_F(StoredValues, MatchCountersAtTheLargestIntStayThere) {
    for (const char* key : {"playedCount", "playedCountForVideo", "playedCountForUpgrade"})
        store().setInt(key, INT_MAX);
    game::MatchSession::of(world).levelNumber = INT_MAX;
    startMatch();
    for (auto& b : match().myPlayerList)
        b->setActive(false);
    match().showResultPage(nullptr);
    runSeconds(2.1);
    ASSERT_TRUE(game::ResultPage::mee->gameObject().activeSelf());
    for (const char* key : {"playedCount", "playedCountForVideo", "playedCountForUpgrade"})
        EXPECT_EQ(store().getInt(key), INT_MAX) << key;
    EXPECT_EQ(game::MatchSession::of(world).levelNumber, INT_MAX);
}

struct StoredName {
    const char* what;
    std::string stored;
    std::string shown;
};

void PrintTo(const StoredName& n, std::ostream* os) {
    *os << n.what;
}

class PlayerNameFromTheStore : public spintest::MatchFixture,
                               public ::testing::WithParamInterface<StoredName> {};

// The player's body takes the stored name as the menu's field would have
// kept it: one clean line of at most 16 characters, never half of one.
TEST_P(PlayerNameFromTheStore, IsCleanedAndCutLikeTheMenuField) {
    store().setString("myName", GetParam().stored);
    startMatch();
    EXPECT_EQ(body(0).playerName, GetParam().shown);
    EXPECT_EQ(store().getString("myName"), GetParam().stored) << "the store is left as it was";
}

const std::string kFrance = "\U0001F1EB\U0001F1F7";  // two regional indicators
const std::string kFamily =                          // man, woman, girl joined
    "\U0001F468\u200D\U0001F469\u200D\U0001F467";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerNameFromTheStore,
    ::testing::Values(
        StoredName{"Plain", "Ana", "Ana"},
        StoredName{"AMillionCharacters", std::string(1000000, 'x'), std::string(16, 'x')},
        StoredName{"LineBreaksAndTabs", "An\na\t\r", "Ana"},
        StoredName{"InvalidUtf8", "A\xff\xc0\x80na\xed\xa0\x80", "Ana"},
        StoredName{"NothingPrintable", "\n\x01\xff", "Fidget"},
        // 15 letters and a flag: the flag would end at 17, so it goes whole.
        StoredName{"AFlagAtTheLimit", std::string(15, 'a') + kFrance, std::string(15, 'a')},
        // The body faces draw no flag: it would show as two replacement marks.
        StoredName{"AFlagThatFits", std::string(14, 'a') + kFrance, std::string(14, 'a')},
        StoredName{"AFewDrawnScripts", "Zo\u00EB \u03A9\u03BC\u03AD\u03B3\u03B1 \u0416\u0443\u043A",
                   "Zo\u00EB \u03A9\u03BC\u03AD\u03B3\u03B1 \u0416\u0443\u043A"},
        StoredName{"CharactersNoFaceDraws", "A\u4E2D\U0001F9E0n\u0E01a\u0915", "Ana"},
        // A reversed row on the leaderboard, and invisible characters that
        // would pass for a three-character name.
        StoredName{"DirectionOverrides", "\u202Eana\u202C\u2067b\u2069\u200F", "anab"},
        StoredName{"ZeroWidthOnly", "\u200B\u200C\u200D\u2060\uFEFF", "Fidget"},
        StoredName{"AJoinedEmojiAtTheLimit", std::string(12, 'a') + kFamily, std::string(12, 'a')},
        StoredName{"AnAccentAtTheLimit", std::string(15, 'a') + "e\u0301", std::string(15, 'a')}),
    [](const auto& param) { return std::string(param.param.what); });

}  // namespace
