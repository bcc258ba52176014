/*
 * Puts a strip of buttons on the HUD that steers a replay by writing to the world's MatchTape:
 * `viewSpeed` for pausing and pace, `skipToEnd` for the skip. The pause and speed handlers share
 * one Strip, which remembers the speed to resume at and refers to the widgets to repaint. After
 * changing the tape they call show() to bring those widgets in line. The finished bar is handed to
 * the match's ReplayDriver when there is one.
 */
#include "scenes/replay_controls.h"

#include <array>
#include <memory>

#include "game/match/game_manager.h"
#include "game/replay/match_tape.h"
#include "game/replay/replay_driver.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"
#include "scenes/ingame_art.h"
#include "scenes/ui_kit.h"

namespace game::ingame {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::World;
using namespace uikit;

// The index ties this to Strip::speedFaces and to the positions, names and captions in
// buildReplayControls, so a change in the number of speeds has to be made in all of them.
constexpr int kSpeeds[] = {1, 2, 4};
const Color kChosen = Color::rgb(255, 214, 90);
const Color kOther = {1, 1, 1, 1};

// The strip's buttons, to show which speed is on; the controls work
// between frames too (a paused replay runs none), so each press updates
// them itself.
struct Strip {
    platform::Ref<platform::Text> pauseCaption;
    std::array<platform::Ref<platform::Image>, 3> speedFaces;
    int speed = 1;  // the speed to go back to after a pause
};

// addButton puts the caption on a child and returns only the Button, so the Text is looked for
// among the children. Null for a button built without a caption.
platform::Text* captionOf(GameObject& button) {
    for (size_t i = 0; i < button.childCount(); ++i)
        if (GameObject* c = button.child(i))
            if (auto* t = c->getComponent<platform::Text>()) return t;
    return nullptr;
}

// The highlight follows the remembered speed, not the tape's: paused from 2x, `viewSpeed` is 0 and
// the caption reads PLAY, yet the 2x face stays gold.
void show(const Strip& strip, const MatchTape& tape) {
    if (platform::Text* t = strip.pauseCaption.get()) t->text = tape.viewSpeed == 0 ? "PLAY" : "PAUSE";
    for (size_t i = 0; i < strip.speedFaces.size(); ++i)
        if (platform::Image* face = strip.speedFaces[i].get())
            face->tint = kSpeeds[i] == strip.speed ? kChosen : kOther;
}

}  // namespace

void buildReplayControls(World& world, GameObject& hud, GameManager& match) {
    const InGameArt& art = inGameArt(world);
    GameObject& bar = uiRect(world, "ReplayControls", hud, {{0.5f, 1}, {0.5f, 1}, {0, -12}, {560, 112}});
    GameObject& mark = uiRect(world, "Mark", bar, {{0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 36}});
    addText(mark, "REPLAY", 30, platform::FontFace::Display)->tint = kChosen;

    auto strip = std::make_shared<Strip>();
    // The handlers outlive this call, so they hold copies of this lambda and of the shared
    // pointer, and look the tape up afresh at each press.
    auto tapeOf = [&world]() -> MatchTape& { return MatchTape::of(world); };
    auto place = [&](const char* name, float x, float width) -> GameObject& {
        return uiRect(world, name, bar, {{0.5f, 0}, {0.5f, 0}, {x, 0}, {width, 64}});
    };

    GameObject& pause = place("Pause", -200, 140);
    addButton(world, pause, art.roundButton, "PAUSE", 22, [strip, tapeOf] {
        MatchTape& tape = tapeOf();
        // From 4x, one press stores 0 and the next brings back 4, because pausing leaves
        // `strip->speed` alone.
        tape.viewSpeed = tape.viewSpeed == 0 ? strip->speed : 0;
        show(*strip, tape);
    });
    strip->pauseCaption = captionOf(pause);

    const float speedX[] = {-80, 0, 80};
    const char* names[] = {"Speed1", "Speed2", "Speed4"};
    const char* captions[] = {"1\u00d7", "2\u00d7", "4\u00d7"};
    for (int i = 0; i < 3; ++i) {
        GameObject& b = place(names[i], speedX[i], 72);
        const int speed = kSpeeds[i];
        addButton(world, b, art.roundButton, captions[i], 24, [strip, tapeOf, speed] {
            MatchTape& tape = tapeOf();
            // Both are set, so choosing a speed during a pause also resumes the replay.
            strip->speed = speed;
            tape.viewSpeed = speed;
            show(*strip, tape);
        });
        // The face's Image sits on the button object itself and exists only once addButton has
        // run.
        strip->speedFaces[i] = b.getComponent<platform::Image>();
    }

    GameObject& skip = place("SkipToEnd", 200, 140);
    addButton(world, skip, art.roundButton, "SKIP TO END", 18, [tapeOf] { tapeOf().skipToEnd = true; });
    show(*strip, tapeOf());
    if (auto* driver = match.gameObject().getComponent<ReplayDriver>()) driver->controls = &bar;
}

}  // namespace game::ingame
