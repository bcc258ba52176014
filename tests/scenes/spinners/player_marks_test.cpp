// The player's bodies read at a glance: each half carries a mark under its
// spinner, never smaller than a least size on screen, and the halves' labels
// do not run into each other.
#include <gtest/gtest.h>

#include "game/spinners/player_marker.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "testkit/game_match_fixture.h"

namespace {

using platform::GameObject;
using platform::Vec3;

class PlayerMarks : public spintest::MatchFixture {
  protected:
    // Looks through the body's direct children only and gives null when none is a mark; the caller
    // asserts on that.
    static GameObject* markerOf(GameObject& body) {
        for (GameObject* c : body.children())
            if (c->getComponent<game::PlayerMarker>()) return c;
        return nullptr;
    }
    // Judges by the text component's switch, not by whether the label's object is active.
    static bool shown(const platform::Ref<GameObject>& label) {
        return label->getComponent<platform::TextLabel>()->enabled();
    }
    // Index 0 is the main body and 1 the half split from it.
    game::playerController& half(size_t i) {
        return *match().myPlayerList.at(i)->getComponent<game::playerController>();
    }
};

TEST_F(PlayerMarks, EveryHalfHasAMarkUnderItsSpinnerThatNeverShrinksBelowItsLeastSize) {
    loadMatch();
    runFrames(2);
    ASSERT_EQ(match().myPlayerList.size(), 2u) << "the match starts split";
    for (auto& body : match().myPlayerList) {
        GameObject* marker = markerOf(*body);
        ASSERT_NE(marker, nullptr);
        const auto* mark = marker->getComponent<platform::SpriteRenderer>();
        const auto* spinner = body->child(0)->getComponent<platform::SpriteRenderer>();
        EXPECT_LT(mark->sortingOrder, spinner->sortingOrder) << "drawn under the sprite";
        // The lossy scale includes the parents' scale, so this is the width the mark really has in
        // the world, not its size within the body.
        const float across = mark->sprite.worldSize().x * marker->transform().lossyScale().x;
        const float least = marker->getComponent<game::PlayerMarker>()->minDiameter;
        EXPECT_GT(across, least * 0.9f);
        EXPECT_LT(across, least * 1.1f) << "a mass-0 body wears the least mark";
    }

    game::PlayerMarker marker;
    marker.minDiameter = 2;
    marker.bodyDiameters = 1.5f;
    marker.bodyDiameter = 4;
    struct Case {
        float bodyScale, diameter;
    };
    // The body's width is scale times 4 and the mark is 1.5 times that, but at least 2. Scale 0.1
    // gives 0.6 and is raised to 2, 1/3 lands exactly on 2, 0.5 gives 3 and 2 gives 12.
    const Case cases[] = {{0.1f, 2}, {1.0f / 3, 2}, {0.5f, 3}, {2, 12}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(game::markerDiameter(marker, c.bodyScale), c.diameter) << c.bodyScale;
}

TEST_F(PlayerMarks, AHalfsLabelsGiveWayWhileTheyWouldOverlapTheMainBodysLabels) {
    loadMatch();
    runSeconds(1.5);  // the split half has glided out and now only follows
    ASSERT_EQ(match().myPlayerList.size(), 2u);
    struct Case {
        const char* what;
        Vec3 offset;  // of the split half from the main body
        bool nameShown, massShown;
    };
    // The order matters: the second case hides both labels and the third wants the mass back, so a
    // hidden label must return once there is room.
    const Case cases[] = {
        {"far apart", {6, 0, 0}, true, true},
        {"on top of each other", {0, 0, 0}, false, false},
        {"side by side: names touch, masses do not", {0.8f, 0, 0}, false, true},
        {"one name's height below", {0, -0.7f, 0}, false, true},
    };
    for (const Case& c : cases) {
        // Read again for each case, since the main body may move during the frames.
        const Vec3 at = mainBody().transform().position();
        match().myPlayerList[1]->transform().setPosition(at + c.offset);
        runFrames(1);
        // The main body keeps both its labels in every case; only the half gives way, and its name
        // and mass are judged separately.
        EXPECT_TRUE(shown(half(0).playerNameTxtObj)) << c.what << ": the main body's name";
        EXPECT_TRUE(shown(half(0).playerMassTxtObj)) << c.what;
        EXPECT_EQ(shown(half(1).playerNameTxtObj), c.nameShown) << c.what;
        EXPECT_EQ(shown(half(1).playerMassTxtObj), c.massShown) << c.what;
    }
}

}  // namespace
