// The start page, the main menu and the settings page of the menu scene.
#include "content/text/font_coverage.h"
#include "game/frontend/menu_page_handler.h"
#include "game/frontend/settings_page.h"
#include "game/frontend/share_game.h"
#include "game/frontend/start_page.h"
#include "game/frontend/tween_loop.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/progress/player_name.h"
#include "game/progress/progress_store.h"
#include "game/progress/store_manager.h"
#include "game/rewards/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "scenes/menu_art.h"
#include "scenes/menu_build.h"
#include "scenes/menu_layout.h"

namespace game::menu {

using platform::FontFace;
using platform::GameObject;
using platform::World;

namespace {

// One line of the introduction: a panel with an icon and a sentence.
GameObject& introRow(World& world, GameObject& page, const std::string& name, float y,
                     const platform::Sprite& icon, const platform::Sprite* second,
                     const std::string& line) {
    const MenuArt& art = menuArt(world);
    // Rows are 150 high and the start page sets them 175 apart, which leaves 25 units between
    // neighbours.
    GameObject& row = imageAt(world, name, page, at(0, y, 1360, 150), art.rowPanel);
    if (second) {
        // The big icon spans x -655 to -525 and the small one -540 to -470, so they overlap by 15
        // units. The small one is created second and therefore lies on top.
        imageAt(world, "IconBig", row, at(-590, 6, 130, 130), icon);
        imageAt(world, "IconSmall", row, at(-505, -30, 70, 70), *second);
    } else {
        imageAt(world, "Icon", row, at(-570, 0, 110, 110), icon);
    }
    // The box starts at 95 - 540 = -445, to the right of both icon arrangements. With left
    // alignment the sentences of all rows begin in one column, whether a row has one icon or two.
    auto* text = textAt(world, "Line", row, at(95, 0, 1080, 100), line, 46, FontFace::BodyBold);
    text->alignment = platform::TextAlign::Left;
    return row;
}

}  // namespace

// The component is added before the elements so that the button's callback can hold a pointer to
// it. The rows and the button are then stored in its fields, which is how the page reaches them
// later.
startPage& buildStartPage(World& world, GameObject& canvas) {
    const MenuArt& art = menuArt(world);
    GameObject& page = uikit::uiFill(world, "StartPage", canvas);
    // A background over the whole page, since the main menu is already built underneath and would
    // show through between the rows.
    uikit::addImage(page, art.white, kBackground);
    auto* start = page.addComponent<startPage>();

    textAt(world, "Heading", page, at(0, 400, 1400, 140), "HOW TO PLAY", 96, FontFace::Display,
           kAccentYellow);
    start->eatObj = &introRow(world, page, "Eat", 215, art.food, nullptr,
                              "Eat the glowing dots to grow bigger");
    // Design numbers are 0-based here: 9 and 3 are the pictures on shop cards 10 and 4.
    start->bigObj = &introRow(world, page, "Big", 40, designSprite(world, 9),
                              &designSprite(world, 3), "Spin into smaller spinners to eat them");
    start->smallObj = &introRow(world, page, "Small", -135, designSprite(world, 15), nullptr,
                                "Stay clear of bigger ones. Split to catch prey!");
    // The callback copies the component pointer. The button is a child of the page that carries
    // the component, so the two belong to the same object tree.
    GameObject& conquer = buttonAt(world, "Conquer", page, at(0, -355, 620, 150), art.buttonGreen,
                                   "LET'S SPIN!", 64, [start] { start->conquerClick(); });
    start->conquerBtn = &conquer;
    return *start;
}

// Builds the page from top to bottom and hands the component the elements it works with. A field
// added to menuPageHandler for a new element has to be filled here too, as the page's elements are
// created nowhere else in this builder.
menuPageHandler& buildMainMenu(World& world, GameObject& canvas) {
    const MenuArt& art = menuArt(world);
    GameObject& page = uikit::uiFill(world, "MainMenu", canvas);
    auto* menu = page.addComponent<menuPageHandler>();

    GameObject& title = uikit::uiRect(world, "Title", page, at(0, 375, 1300, 220));
    textAt(world, "Name", title, at(0, 10, 1100, 200), "SPIN ARENA", 150, FontFace::Display,
           kAccentYellow);
    // The side gives both the position and the picture: -1 puts design 0 at x -600, and 1 puts
    // design 5 at x 600. As children of the title, the logos move with it.
    for (int side : {-1, 1}) {
        GameObject& logo =
            imageAt(world, side < 0 ? "LogoLeft" : "LogoRight", title,
                    at(side * 600.0f, 10, 150, 150), designSprite(world, side < 0 ? 0 : 5));
        logo.addComponent<TweenLoop>();
    }
    menu->title = &title;

    textAt(world, "NameLabel", page, at(0, 250, 700, 50), "YOUR NAME", 34, FontFace::Display,
           kTextSoft);
    // The field is 720 wide and its text boxes 660, which leaves 30 units free at either end.
    GameObject& field = imageAt(world, "NameField", page, at(0, 180, 720, 104), art.fieldPanel);
    auto* input = field.addComponent<platform::InputField>();
    // The limit comes from the player-name code, so the field and the rest of the game agree on
    // how long a name may be.
    input->characterLimit = static_cast<int>(kNameCharacterLimit);
    // Passed as a function, for the field to ask about characters as they are entered.
    input->keepCharacter = content::nameCanShow;
    input->textComponent =
        textAt(world, "Text", field, at(0, 0, 660, 90), "", 48, FontFace::BodyBold, kTextDark);
    // Dark letters on a light field need no outline.
    input->textComponent->outline = false;
    // A long name (wide letters, or spaces a wrap would break at) shrinks to
    // stay on the field's one line.
    input->textComponent->overflow = platform::TextOverflow::Shrink;
    // The hint has the same box as the typed text, so both stand in the same place. Its 45 percent
    // opacity sets it apart from a real name.
    input->placeholder =
        textAt(world, "Placeholder", field, at(0, 0, 660, 90), "Type a name (3+ letters)", 40,
               FontFace::Body, kTextDark.withAlpha(0.45f));
    input->placeholder->outline = false;
    menu->nameEntryObj = input;

    // The callbacks capture the component pointer and not the local references, because they run
    // long after this function has returned.
    menu->playOnlineBtn = &buttonAt(world, "PlayOnline", page, at(0, 25, 640, 150), art.buttonGreen,
                                    "PLAY ONLINE", 62, [menu] { menu->playOnline(); });
    menu->playAIBtn = &buttonAt(world, "PlayAI", page, at(0, -140, 640, 130), art.buttonBlue,
                                "PLAY VS AI", 54, [menu] { menu->playAgainstAI(); });

    // The panel's top is at -305 and the bottom of the AI button at -205. The toast, 84 high
    // around y -255, fills -297 to -213 in that gap, so moving either element means checking the
    // toast as well.
    GameObject& details = imageAt(world, "Details", page, at(0, -380, 980, 150), art.rowPanel);
    // Both score lines begin with a zero text and are handed to the component, which can then put
    // the real numbers in.
    menu->finalScore = textAt(world, "FinalScore", details, at(0, 32, 920, 56),
                              "Your final size was: 0", 40, FontFace::BodyBold);
    menu->bestScore = textAt(world, "BestScore", details, at(0, -32, 920, 56),
                             "Your best size ever was: 0", 40, FontFace::BodyBold, kAccentYellow);
    menu->details = &details;

    // The glyph is left empty because a picture of the spinner is laid over the button instead.
    GameObject& shop =
        roundButtonAt(world, "ChangeFidget", page, at(770, 150, 190, 190), art.roundOrange, "",
                      "SHOP", [menu] { menu->changeFidgetClick(); });
    // The design is read from the match session when the scene is built, as a 0-based index into
    // the designs.
    imageAt(world, "Spinner", shop, at(0, 4, 150, 150),
            designSprite(world, MatchSession::of(world).selectedFidgetIndex));
    menu->changeFidget = &shop;
    menu->settings = &roundButtonAt(world, "Settings", page, at(770, -120, 170, 170), art.roundBlue,
                                    "\u2699", "SETTINGS", [menu] { menu->settingsClick(); });
    menu->rate = &roundButtonAt(world, "Rate", page, at(-770, 150, 170, 170), art.roundPurple,
                                "\u2605", "RATE", [menu] {
                                    // The page handles the press first, then the rewards manager
                                    // is told. The manager is looked up at the time of the click
                                    // and skipped when there is none.
                                    menu->rateClick();
                                    if (AdManager* ads = AdManager::Instance()) ads->RateUS();
                                });
    menu->share = &roundButtonAt(world, "Share", page, at(-770, -120, 170, 170), art.roundGreen,
                                 "\u2197", "SHARE", [menu] {
                                     menu->shareClick();
                                     // The world is taken from the component, so the callback
                                     // needs to capture nothing but the menu pointer.
                                     shareTheGame(menu->world());
                                 });
    // Anchored to the bottom right corner and not to the centre, so the button keeps 36 units from
    // the right edge and 30 from the bottom on wider or narrower screens.
    Place corner{{1, 0}, {1, 0}, {-36, 30}, {300, 78}};
    GameObject& more = uikit::uiRect(world, "MoreGames", page, corner);
    uikit::addButton(world, more, art.buttonGrey, "MORE GAMES", 30, [] {
        if (AdManager* ads = AdManager::Instance()) ads->ShowMoregames();
    });
    return *menu;
}

// The popup template has already made the dimming layer and the panel and given the panel to the
// component. What follows hangs from the panel, so it is shown, hidden and moved along with it.
settingsPage& buildSettingsPage(World& world, GameObject& canvas) {
    const MenuArt& art = menuArt(world);
    auto [page, component, panel] =
        buildPopup<settingsPage>(world, canvas, "Settings", at(0, 0, 1040, 780), art.panel);
    // A plain pointer for the callbacks to copy, as lambdas cannot capture a structured binding
    // before C++20.
    settingsPage* settings = &component;
    GameObject& title = uikit::uiRect(world, "Title", panel, at(0, 305, 700, 120));
    uikit::addText(title, "SETTINGS", 88, FontFace::Display)->tint = kAccentYellow;
    settings->title = &title;
    // The panel's corner is at (520, 390) and the button reaches (530, 400), so it overhangs the
    // corner by 10 units each way.
    settings->CloseBtn = &roundButtonAt(world, "Close", panel, at(470, 340, 120, 120), art.roundRed,
                                        "\u2715", "", [settings] { settings->close(); });

    GameObject& soundRow = imageAt(world, "SoundRow", panel, at(0, 145, 900, 150), art.rowPanel);
    auto* soundLabel = textAt(world, "Label", soundRow, at(-170, 0, 500, 80), "Music & sounds", 48,
                              FontFace::BodyBold);
    soundLabel->alignment = platform::TextAlign::Left;
    GameObject& soundBtn = buttonAt(world, "SoundButton", soundRow, at(310, 0, 124, 124),
                                    art.roundBlue, "", 0, [settings] { settings->SoundOnOff(); });
    // The two icons lie in the same spot and are both left active here. Which of them shows is up
    // to the component that receives them.
    settings->soundOn = &imageAt(world, "SoundOn", soundBtn, at(0, 0, 84, 84), art.iconSoundOn);
    settings->soundOff = &imageAt(world, "SoundOff", soundBtn, at(0, 0, 84, 84), art.iconSoundOff);

    textAt(world, "JoystickLabel", panel, at(0, 10, 900, 70), "Joystick", 48, FontFace::BodyBold);
    // The ticks start on the stored layout, so the page shows the real
    // choice from its first opening.
    const int stored = progressStore().getInt(StoreManager::joyStickType, 2);
    // Describes one joystick layout: the button's name and caption, the page method a press runs,
    // and the page field that receives the tick. The member pointers let one loop build all three
    // buttons.
    struct Choice {
        const char* name;
        const char* caption;
        void (settingsPage::*click)();
        platform::Ref<GameObject> settingsPage::*tick;
    };
    // The position in this table is the stored value: 0 is left, 1 right and 2 floating.
    // Reordering the rows would tick the wrong button for players with a saved choice. With
    // nothing stored the default of 2 selects FLOATING.
    const Choice choices[3] = {
        {"LeftHand", "LEFT", &settingsPage::leftHandToggleClick, &settingsPage::leftHandTickMark},
        {"RightHand", "RIGHT", &settingsPage::rightHandToggleClick,
         &settingsPage::rightHandTickMark},
        {"Floating", "FLOATING", &settingsPage::floatHandToggleClick,
         &settingsPage::floatingHandTickMark}};
    for (int i = 0; i < 3; ++i) {
        const Choice& c = choices[i];
        // The buttons stand at x -310, 0 and 310; at 280 wide they are 30 units apart. The
        // callback copies the method pointer out of the table, because the table is gone by the
        // time of a click.
        GameObject& btn = buttonAt(world, c.name, panel, at(-310.0f + 310.0f * i, -100, 280, 110),
                                   art.buttonPurple, c.caption, 40,
                                   [settings, click = c.click] { (settings->*click)(); });
        // Centred close to the button's top right corner, which lies at (140, 55), so the badge
        // hangs half outside.
        GameObject& tick = imageAt(world, "Tick", btn, at(136, 58, 62, 62), art.roundGreen);
        imageAt(world, "Mark", tick, at(0, 0, 42, 42), art.iconTick);
        // A stored value from 0 to 2 leaves exactly one tick showing; any other value leaves none.
        tick.setActive(i == stored);
        // Inactive ticks are handed over as well, so the page can switch them on when the choice
        // changes.
        settings->*c.tick = &tick;
    }
    buttonAt(world, "PromoCode", panel, at(0, -275, 420, 96), art.buttonGrey, "PROMO CODE", 38,
             [settings] { settings->promoCodeClick(); });
    return *settings;
}

}  // namespace game::menu
