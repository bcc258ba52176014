// The match tape while it records: a match's presses are noted without
// taking memory in the frames they are made in.
#include <gtest/gtest.h>

#include "game/replay/match_tape.h"
#include "testkit/allocation_counter.h"
#include "testkit/game_match_fixture.h"

namespace {

class MatchTapeRecording : public spintest::MatchFixture {};

TEST_F(MatchTapeRecording, PressesOfALongMatchAreNotedInRoomTakenAtTheLoad) {
    game::MatchTape& tape = game::MatchTape::of(world);
    loadMatch();
    ASSERT_EQ(tape.mode(), game::MatchTape::Mode::Recording);
    // Five minutes of frames with ten presses a second, faster than a
    // player taps: splits, and pauses with their answers.
    const game::ReplayPress presses[] = {game::ReplayPress::Split, game::ReplayPress::Pause,
                                         game::ReplayPress::Resume};
    int64_t allocations = 0;
    int allowed = 0;
    for (int frame = 0; frame < 60 * 60 * 5; ++frame) {
        allocations += spintest::allocationsDuring([&] {
            tape.frameStarting(world, game::kFrameTickSeconds);
            if (frame % 6 == 0) allowed += tape.allow(world, presses[(frame / 6) % 3]);
        });
    }
    EXPECT_EQ(allowed, 10 * 60 * 5);
    if (spintest::allocationsSupported()) {
        EXPECT_EQ(allocations, 0);
    }
}

}  // namespace
