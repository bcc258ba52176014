/*
 * Assembles the match screen's widget tree under one fitted canvas. buildHud runs the part
 * builders in a fixed order, and since later siblings lie over earlier ones, that order is also
 * the stacking order, from the joystick's press area up to the loading cover. The parts the match
 * manager needs are returned through HudRefs, while the result page keeps references to its own
 * widgets in its ResultPage component. Presses travel the other way, through closures that hold a
 * handle to the manager or the page and call its methods.
 */
#include "scenes/ingame_hud.h"

#include "game/frontend/result_page.h"
#include "game/frontend/share_game.h"
#include "game/input/joystick_press_area.h"
#include "game/input/virtualjoystick.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/replay/match_tape.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "scenes/fit_canvas.h"
#include "scenes/ingame_art.h"
#include "scenes/ingame_config.h"
#include "scenes/replay_controls.h"
#include "scenes/ui_kit.h"

namespace game::ingame {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::World;
using namespace uikit;

namespace {

// Used both as anchors and as pivots, with y running upwards: moving inwards from a top corner
// takes a negative y, and from a right-hand corner a negative x.
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0},
    kCentre{0.5f, 0.5f};
const Color kGold = Color::rgb(255, 214, 64);

// Button handlers reach the manager through a handle, so a click that
// arrives as the scene unloads finds nothing rather than a dangling pointer.
std::function<void()> onManager(GameManager& match, void (GameManager::*op)()) {
    platform::Ref<GameManager> ref(&match);
    return [ref, op] {
        // The handle is resolved at each press, not when the button is built. The closure owns its
        // copy of it, so it may outlive both this call and the manager.
        if (GameManager* m = ref.get()) (m->*op)();
    };
}

void buildCoinPanel(World& world, GameObject& hud, HudRefs& out) {
    const InGameArt& art = inGameArt(world);
    GameObject& panel =
        uiRect(world, "CoinPanel", hud, {kTopLeft, kTopLeft, {100, -18}, {180, 56}});
    // The coin count only shows: a press on it belongs to the joystick.
    addImage(panel, art.coinPanel)->raycastTarget = false;
    GameObject& icon = uiRect(world, "CoinIcon", panel, {{0, 0.5f}, {0, 0.5f}, {10, 0}, {40, 40}});
    addImage(icon, art.coinIcon)->raycastTarget = false;
    GameObject& label = uiRect(world, "Coins", panel, {{0, 0.5f}, {0, 0.5f}, {60, 0}, {110, 48}});
    out.coinsLabel =
        addText(label, "0", 30, platform::FontFace::Display, platform::TextAlign::Left);
    out.coinsLabel->tint = kGold;
}

void buildLeaderboard(World& world, GameObject& hud, HudRefs& out) {
    const InGameArt& art = inGameArt(world);
    // A row is the name's box and, right of it, the mass's: a name too long
    // for its box ends in "..." there, on its one line, and never runs into
    // the mass (five digits fit).
    const float rowHeight = 32, rowWidth = 264, rowFont = 19, massWidth = 64;
    // The first row's centre lies 46 below the panel's top, so rows cover 30 to 62, 62 to 94 and
    // so on. The last ends at 30 + 32 * kLeaderboardRows, and the 52 leaves 22 of panel under it.
    // A change of rowHeight also moves the first row's upper edge, since its centre is what is
    // fixed.
    const float height = 52 + rowHeight * kLeaderboardRows;
    GameObject& panel = uiRect(world, "Leaderboard", hud,
                               {kTopRight, kTopRight, {-16, -16}, {rowWidth + 28, height}});
    addImage(panel, art.leaderboardPanel);
    GameObject& title = uiRect(world, "Title", panel, {{0.5f, 1}, {0.5f, 1}, {0, -6}, {240, 36}});
    addText(title, "Leaderboard", 24, platform::FontFace::Display)->tint = kGold;
    for (int k = 0; k < kLeaderboardRows; ++k) {
        const float y = -46 - k * rowHeight;
        // The row's own box is the name's 200 units, starting 132 left of the panel's centre. The
        // mass box is a child hung on its right edge and covers the remaining 64.
        GameObject& row = uiRect(world, "Row", panel,
                                 {{0.5f, 1}, {0, 0.5f}, {-rowWidth / 2, y}, {rowWidth - massWidth, rowHeight}});
        addText(row, "", rowFont, platform::FontFace::BodyBold, platform::TextAlign::Left)->overflow =
            platform::TextOverflow::Ellipsis;
        GameObject& mass =
            uiRect(world, "Mass", row, {{1, 0.5f}, {1, 0.5f}, {massWidth, 0}, {massWidth, rowHeight}});
        addText(mass, "", rowFont, platform::FontFace::BodyBold, platform::TextAlign::Right)->tint =
            Color::rgb(255, 236, 140);
        // Hiding the row hides its mass child with it, so one switch per entry is enough. Rows are
        // pushed from the top down, so an index in the list is a place on the board counted from
        // 0.
        row.setActive(false);
        out.leaderboardRows.push_back(&row);
    }
}

void buildJoystick(World& world, GameObject& hud) {
    const InGameArt& art = inGameArt(world);
    // First, so that it lies under everything else of the HUD.
    GameObject& pressArea = uiFill(world, "JoystickPressArea", hud);
    // Fully transparent: the image is there to give presses something to land on, not to be seen.
    addImage(pressArea, art.white, {0, 0, 0, 0});
    pressArea.addComponent<JoystickPressArea>();
    // The stick's offset and box both follow from this number: at 210 the pivot lands at (105,
    // -105) and the ring spans -105 to 105 both ways.
    const float size = 210;
    // The layouts' fixed places are measured from the centre of a landscape
    // screen; on a taller one that centre is a frame at the bottom, so the
    // stick stays within reach of a thumb.
    GameObject& frame = uiRect(world, "JoystickFrame", hud,
                               {{0.5f, 0}, kCentre, {0, kHudReference.y / 2}, kHudReference});
    GameObject& container =
        uiRect(world, "JoystickContainer", frame, {kCentre, kCentre, {}, {0, 0}});
    // The standard mapping reads the rectangle with its pivot at the lower
    // right: offset by half a size so the ring is centred on the container.
    GameObject& stick = uiRect(world, "Joystick", container,
                               {kCentre, {1, 0}, {size / 2, -size / 2}, {size, size}});
    addImage(stick, art.joystickBase);
    GameObject& knob = uiRect(world, "Knob", stick, {kCentre, kCentre, {}, {96, 96}});
    addImage(knob, art.joystickKnob)->raycastTarget = false;
    stick.addComponent<Virtualjoystick>();
}

void buildButtons(World& world, GameObject& hud, GameManager& match, HudRefs& out) {
    const InGameArt& art = inGameArt(world);
    GameObject& pause =
        uiRect(world, "PauseButton", hud, {kTopLeft, kTopLeft, {16, -14}, {68, 68}});
    addButton(world, pause, art.roundButton, "", 0, onManager(match, &GameManager::pauseClick));
    GameObject& pauseIcon = uiRect(world, "Icon", pause, {kCentre, kCentre, {}, {40, 40}});
    addImage(pauseIcon, art.iconPause)->raycastTarget = false;

    // Opposite the joystick, so both thumbs have a control.
    const bool stickOnLeft = MatchSession::of(world).joyStickType == 0;
    const Vec2 corner = stickOnLeft ? kBottomRight : kBottomLeft;
    const Vec2 offset = stickOnLeft ? Vec2{-48, 44} : Vec2{48, 44};
    GameObject& split = uiRect(world, "SplitButton", hud, {corner, corner, offset, {128, 128}});
    // The button's press, not the split every match starts with, is the
    // player's: the tape notes it, and in a replay it reaches nothing.
    platform::Ref<GameManager> manager(&match);
    addButton(world, split, art.roundButton, "SPLIT", 28, [manager] {
        GameManager* m = manager.get();
        if (!m) return;
        MatchTape* tape = MatchTape::find(m->world());
        // Without a tape the split goes straight through; with one, allow decides, and a false
        // answer drops the press. This check is why the button has its own closure instead of one
        // from onManager.
        if (!tape || tape->allow(m->world(), ReplayPress::Split)) m->splitClick();
    });
    split.setActive(false);
    out.splitBtn = &split;
}

void buildPausePopup(World& world, GameObject& hud, GameManager& match, HudRefs& out) {
    const InGameArt& art = inGameArt(world);
    GameObject& pop = uiFill(world, "PausePopup", hud);
    addImage(pop, art.white, {0, 0, 0, 0.55f});
    GameObject& panel = uiRect(world, "Panel", pop, {kCentre, kCentre, {}, {480, 300}});
    addImage(panel, art.popupPanel);
    GameObject& title = uiRect(world, "Title", panel, {{0.5f, 1}, {0.5f, 1}, {0, -24}, {440, 60}});
    addText(title, "PAUSED", 48, platform::FontFace::Display)->tint = kGold;
    GameObject& question = uiRect(world, "Question", panel, {kCentre, kCentre, {0, 16}, {440, 44}});
    addText(question, "Leave this match?", 28);
    // Two buttons 190 wide, centred 105 to either side of the middle, cover -200 to -10 and 10 to
    // 200: a gap of 20, with 40 left to each edge of the panel.
    GameObject& yes = uiRect(world, "Yes", panel, {{0.5f, 0}, {0.5f, 0}, {-105, 30}, {190, 72}});
    addButton(world, yes, art.buttonRed, "QUIT", 30, onManager(match, &GameManager::pauseYesClick));
    GameObject& no = uiRect(world, "No", panel, {{0.5f, 0}, {0.5f, 0}, {105, 30}, {190, 72}});
    addButton(world, no, art.buttonGreen, "RESUME", 30,
              onManager(match, &GameManager::pauseNoClick));
    pop.setActive(false);
    out.pausePop = &pop;
}

void buildLoadingCover(World& world, GameObject& hud, HudRefs& out) {
    GameObject& cover = uiFill(world, "Loading", hud);
    addImage(cover, inGameArt(world).white, Color::rgb(24, 28, 70));
    GameObject& label = uiRect(world, "Label", cover, {kCentre, kCentre, {}, {600, 80}});
    addText(label, "Loading...", 48, platform::FontFace::Display);
    out.loadingCover = &cover;
}

// Caption and number share the row's full width, and their opposite alignment is all that keeps
// them apart, so captions must stay short. The number's text is handed back through value, which
// is one of the page's own fields.
void addResultRow(World& world, GameObject& panel, const char* caption, float y,
                  platform::Ref<platform::Text>& value) {
    GameObject& row = uiRect(world, "Row", panel, {{0.5f, 1}, {0.5f, 1}, {0, y}, {420, 50}});
    addText(row, caption, 30, platform::FontFace::BodyBold, platform::TextAlign::Left);
    GameObject& number = uiFill(world, "Value", row);
    platform::Text* text =
        addText(number, "0", 36, platform::FontFace::Display, platform::TextAlign::Right);
    text->tint = kGold;
    value = text;
}

void buildResultPage(World& world, GameObject& hud) {
    const InGameArt& art = inGameArt(world);
    GameObject& pageObj = uiFill(world, "ResultPage", hud);
    addImage(pageObj, art.white, {0, 0, 0, 0.5f});
    auto* page = pageObj.addComponent<ResultPage>();
    GameObject& panel = uiRect(world, "Panel", pageObj, {kCentre, kCentre, {0, 10}, {540, 440}});
    addImage(panel, art.resultPanel);
    page->popUp = &panel;
    GameObject& title = uiRect(world, "Title", panel, {{0.5f, 1}, {0.5f, 1}, {0, -22}, {500, 64}});
    addText(title, "MATCH OVER", 52, platform::FontFace::Display)->tint = kGold;
    addResultRow(world, panel, "Final size", -110, page->sizeCount);
    addResultRow(world, panel, "Bots eaten", -170, page->enemiesCollectedCount);
    addResultRow(world, panel, "Coins collected", -230, page->coinsTxt);
    GameObject& eaten =
        uiRect(world, "EatenBy", panel, {{0.5f, 1}, {0.5f, 1}, {0, -286}, {480, 38}});
    page->eatenByTxt = addText(eaten, "", 28, platform::FontFace::BodyBold);
    page->eatenByTxt->tint = Color::rgb(255, 150, 140);

    platform::Ref<ResultPage> ref(page);
    // Does for the page what onManager does for the manager. The inner closure copies ref, since
    // `call` itself is gone once this function returns.
    auto call = [ref](void (ResultPage::*op)()) {
        return [ref, op] {
            if (ResultPage* p = ref.get()) (p->*op)();
        };
    };
    // Along the panel's 540 units RATE covers 30 to 160, PLAY 165 to 375 and SHARE 380 to 510, so
    // widening one means moving its neighbours.
    GameObject& play = uiRect(world, "Play", panel, {{0.5f, 0}, {0.5f, 0}, {0, 36}, {210, 80}});
    addButton(world, play, art.buttonGreen, "PLAY", 36, call(&ResultPage::playClick));
    page->nextBtn = &play;
    GameObject& rate = uiRect(world, "Rate", panel, {{0, 0}, {0, 0}, {30, 46}, {130, 60}});
    addButton(world, rate, art.buttonOrange, "RATE", 26, call(&ResultPage::RateClick));
    page->rateBtn = &rate;
    GameObject& share = uiRect(world, "Share", panel, {{1, 0}, {1, 0}, {-30, 46}, {130, 60}});
    addButton(world, share, art.buttonBlue, "SHARE", 26, [ref] {
        if (ResultPage* p = ref.get()) {
            p->shareClick();
            shareTheGame(p->world());
        }
    });
    page->shareBtn = &share;
    // Under the panel, small, so the three buttons above keep their places.
    GameObject& watch = uiRect(world, "Watch", panel, {{0.5f, 0}, {0.5f, 0}, {0, -44}, {170, 54}});
    // Its box runs from 44 below the panel's lower edge to 10 above it, which stays 26 short of
    // PLAY, whose box starts at 36.
    addButton(world, watch, art.buttonBlue, "WATCH", 24, call(&ResultPage::watchClick));
    page->watchBtn = &watch;
}

}  // namespace

HudRefs buildHud(World& world, GameManager& match) {
    HudRefs out;
    GameObject& hud = world.createObject("HUD");
    addFittedCanvas(hud, kHudReference);
    // The press area fills the canvas, so built any later it would lie over the buttons and take
    // their presses.
    buildJoystick(world, hud);
    buildCoinPanel(world, hud, out);
    buildLeaderboard(world, hud, out);
    buildButtons(world, hud, match, out);
    buildPausePopup(world, hud, match, out);
    buildResultPage(world, hud);
    // Built after the result page, so in a replay the controls lie over it. With no tape, or with
    // one that is not showing a replay, nothing is added.
    if (const MatchTape* tape = MatchTape::find(world); tape && tape->showingReplay())
        buildReplayControls(world, hud, match);
    addToast(world, hud, {{0.5f, 0}, {0.5f, 0}, {0, 24}, {420, 56}}, inGameArt(world).coinPanel,
             24);
    // Last, so that the cover hides everything built before it, the toast included.
    buildLoadingCover(world, hud, out);
    return out;
}

}  // namespace game::ingame
