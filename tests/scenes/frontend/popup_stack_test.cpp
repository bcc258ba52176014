// The popup stack: only the popup on top closes, a popup on top is not
// pushed twice, the back event closes one popup per press, and a scene load
// empties the stack.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/frontend/back_button.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "tests/scenes/frontend/menu_fixture.h"

namespace {

using game::BackButton;

// A popup that uses the stack the way every page does.
struct TestPopup {
    platform::GameObject* obj = nullptr;
    int closes = 0;
    void open() {
        BackButton::pushPopup(*obj, this, [this] { close(); });
    }
    void close() {
        if (BackButton::blocksClose(*obj)) return;
        ++closes;
        BackButton::popPopup(this);
    }
};

class PopupStackTest : public spintest::MenuFixture {
  protected:
    void SetUp() override {
        addAndLoadScene("Popups", [this](platform::World& w) {
            w.createObject("BackButton").addComponent<BackButton>();
            for (const char* name : {"A", "B"})
                popups[name].obj = &w.createObject(name);
        });
    }

    // The stack as letters, oldest first.
    std::string stack() const {
        std::string out;
        for (auto& ref : BackButton::Instance()->CurrentlyOpenedPopups)
            out += ref ? ref->name : "?";
        return out;
    }
    std::string top() const {
        return BackButton::Instance()->CurrentPopup ? BackButton::Instance()->CurrentPopup->name
                                                    : "";
    }

    std::map<std::string, TestPopup> popups;
};

struct Step {
    const char* op;  // "A+" opens A, "A-" asks A to close
    const char* stackAfter;
    const char* topAfter;
};

TEST_F(PopupStackTest, OnlyThePopupOnTopCloses) {
    const std::vector<std::vector<Step>> cases = {
        // A then B: A's close is ignored until B has gone.
        {{"A+", "A", "A"}, {"B+", "AB", "B"}, {"A-", "AB", "B"}, {"B-", "A", "A"}, {"A-", "", ""}},
        // Opening the popup that is already on top pushes nothing.
        {{"A+", "A", "A"}, {"A+", "A", "A"}, {"A-", "", ""}},
        // A, B, A: closing A takes out the first A; A is on top again, so B still waits.
        {{"A+", "A", "A"},
         {"B+", "AB", "B"},
         {"A+", "ABA", "A"},
         {"A-", "BA", "A"},
         {"B-", "BA", "A"},
         {"A-", "B", "B"},
         {"B-", "", ""}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        BackButton::Instance()->clearStack();
        for (const Step& step : cases[c]) {
            TestPopup& p = popups[std::string(1, step.op[0])];
            if (step.op[1] == '+')
                p.open();
            else
                p.close();
            EXPECT_EQ(stack(), step.stackAfter) << "case " << c << " after " << step.op;
            EXPECT_EQ(top(), step.topAfter) << "case " << c << " after " << step.op;
        }
        EXPECT_EQ(BackButton::Instance()->subscriberCount(), 0u) << "case " << c;
    }
}

TEST_F(PopupStackTest, RemoveOnAnEmptyStackLeavesItEmpty) {
    BackButton::Instance()->Remove();
    EXPECT_EQ(stack(), "");
    EXPECT_FALSE(BackButton::Instance()->CurrentPopup);
}

TEST_F(PopupStackTest, BackKeyClosesOnePopupPerPressOnceReady) {
    auto& input = platform::inputOf(world);
    popups["A"].open();
    popups["B"].open();
    popups["A"].open();  // A, B, A: A is subscribed twice
    ASSERT_EQ(stack(), "ABA");

    input.setBackPressed(true);
    runFrames(1);
    EXPECT_EQ(stack(), "ABA") << "the back key waits 0.5 s after the latest push";

    input.setBackPressed(false);
    runSeconds(0.6);
    EXPECT_TRUE(BackButton::Instance()->SetBackClick());
    input.setBackPressed(true);
    runFrames(1);
    input.setBackPressed(false);
    EXPECT_EQ(stack(), "BA") << "one press closes the top popup once, not twice";
    EXPECT_EQ(popups["A"].closes, 1);
}

TEST_F(PopupStackTest, SceneLoadEmptiesTheStackAndTheCloseEvent) {
    popups["A"].open();
    popups["B"].open();
    ASSERT_EQ(BackButton::Instance()->subscriberCount(), 2u);
    addAndLoadScene("Next", [](platform::World&) {});
    EXPECT_EQ(stack(), "");
    EXPECT_FALSE(BackButton::Instance()->CurrentPopup);
    EXPECT_EQ(BackButton::Instance()->subscriberCount(), 0u);
    ASSERT_NE(BackButton::Instance(), nullptr) << "the stack object survives scene loads";
    EXPECT_TRUE(BackButton::Instance()->SetBackClick());
}

}  // namespace
