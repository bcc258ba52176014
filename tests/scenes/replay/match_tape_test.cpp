// The match tape while it records: a match's frames, stick and presses are
// noted without taking memory in the frames they are made in.
#include <gtest/gtest.h>

#include "game/replay/match_tape.h"
#include "testkit/allocation_counter.h"
#include "testkit/game_match_fixture.h"

namespace {

class MatchTapeRecording : public spintest::MatchFixture {};

TEST_F(MatchTapeRecording, ALongMatchIsNotedInRoomTakenAtTheLoad) {
    game::MatchTape& tape = game::MatchTape::of(world);
    loadMatch();
    ASSERT_EQ(tape.mode(), game::MatchTape::Mode::Recording);
    // Forty-five minutes of frames, as a player who keeps away from the big
    // tops can last, with the stick read at every physics step (50 a
    // second) and ten presses a second, faster than a player taps: splits,
    // and pauses with their answers.
    const game::ReplayPress presses[] = {game::ReplayPress::Split, game::ReplayPress::Pause,
                                         game::ReplayPress::Resume};
    constexpr int kFrames = 60 * 60 * 45;
    int64_t allocations = 0;
    int allowed = 0, steered = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        allocations += spintest::allocationsDuring([&] {
            tape.frameStarting(world, game::kFrameTickSeconds);
            if (frame % 6 != 0) {
                tape.steer({0.1f, -0.05f});
                ++steered;
            }
            if (frame % 6 == 0) allowed += tape.allow(world, presses[(frame / 6) % 3]);
        });
    }
    EXPECT_EQ(allowed, kFrames / 6);
    if (spintest::allocationsSupported()) {
        EXPECT_EQ(allocations, 0);
    }
    tape.matchEnded(world);
    ASSERT_TRUE(tape.latest());
    EXPECT_EQ(tape.latest()->frameTicks.size(), size_t(kFrames));
    EXPECT_EQ(tape.latest()->stick.size(), size_t(steered));
    EXPECT_EQ(tape.latest()->events.size(), size_t(allowed));
}

}  // namespace
