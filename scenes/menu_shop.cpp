// The spinner shop, the reward-video offer and the rewards manager's video
// card of the menu scene.
#include <string>

#include "game/frontend/shop_strip_view.h"
#include "game/frontend/spinner_unlock_check.h"
#include "game/frontend/tween_loop.h"
#include "game/frontend/upgrade_page.h"
#include "game/frontend/watch_video_pop2.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/rewards/ad_manager.h"
#include "game/rewards/video_card_player.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "scenes/fit_canvas.h"
#include "scenes/menu_art.h"
#include "scenes/menu_build.h"
#include "scenes/menu_layout.h"

namespace game::menu {

using platform::FontFace;
using platform::GameObject;
using platform::World;

namespace {

// Builds one shop card. The index counts from 1, as in the number shown on the card, and the same
// index goes to the component that handles buying and selecting.
GameObject& buildCard(World& world, GameObject& strip, int index) {
    const MenuArt& art = menuArt(world);
    // Card 1 sits at the strip's origin and the others follow to the right, card 3 at twice the
    // spacing. Moving the strip left by (index - 1) spacings therefore centres that card in the
    // view.
    GameObject& card =
        imageAt(world, "Card" + std::to_string(index), strip,
                at((index - 1) * upgradePage::kCardSpacing, 0, 560, 620), art.panelLight);
    auto* check = card.addComponent<spinnerUnlockCheck>();
    check->index = index;
    textAt(world, "Number", card, at(0, 250, 400, 70), "No. " + std::to_string(index), 46);
    // Designs are 0-based, so card 1 shows design 0.
    imageAt(world, "Design", card, at(0, 35, 340, 340), designSprite(world, index - 1));

    // The button gets no caption of its own, since its content is the price label and coin added
    // below.
    GameObject& buy = buttonAt(world, "BuyBtn", card, at(0, -225, 380, 110), art.buttonOrange, "",
                               0, [check] { check->buySpinner(); });
    // The price label comes first among the buy button's children: the card
    // writes the price into the first text label it finds there.
    textAt(world, "Price", buy, at(28, 2, 260, 90), "", 52);
    imageAt(world, "Coin", buy, at(-120, 2, 64, 64), art.coin);
    // On the buy button, so the lock shows exactly while the design is for sale.
    GameObject& lock = imageAt(world, "Lock", buy, at(205, 450, 86, 86), art.roundRed);
    imageAt(world, "Icon", lock, at(0, 0, 56, 56), art.iconLock);
    check->BuyBtn = &buy;
    // Takes exactly the same place as the buy button. Both are handed to the card's component,
    // which has to show the one that fits.
    check->SelectBtn = &buttonAt(world, "SelectBtn", card, at(0, -225, 380, 110), art.buttonGreen,
                                 "SELECT", 52, [check] { check->selectSpinner(); });
    return card;
}

}  // namespace

// Does not use the popup template: the shop makes its own dimming layer and panel. Its elements
// hang from the page and not from the panel, so their places are measured from the page's centre,
// 10 units above the panel's.
upgradePage& buildShop(World& world, GameObject& canvas) {
    const MenuArt& art = menuArt(world);
    GameObject& page = uikit::uiFill(world, "Shop", canvas);
    auto* shop = page.addComponent<upgradePage>();
    // Copies the price table into the component, card 1 first. The table's length and kDesignCount
    // must be changed together so that each card has a price.
    shop->spinnerPrices.assign(kSpinnerPrices.begin(), kSpinnerPrices.end());
    dimBehind(world, page);
    imageAt(world, "Panel", page, at(0, -10, 1560, 1000), art.panel);

    GameObject& title = uikit::uiRect(world, "Title", page, at(0, 420, 800, 120));
    uikit::addText(title, "SPINNER SHOP", 84, FontFace::Display)->tint = kAccentYellow;
    shop->title = &title;

    // Coin and count are children of this box, so they move with it. The component receives the
    // box and the label separately, as it needs the label to write the amount.
    GameObject& coins = imageAt(world, "TotalCoins", page, at(-560, 420, 320, 96), art.rowPanel);
    imageAt(world, "Coin", coins, at(-110, 0, 70, 70), art.coin);
    shop->coinsTxt = textAt(world, "Count", coins, at(40, 0, 220, 80), "0", 50);
    shop->totalCoins = &coins;

    shop->backBtn = &roundButtonAt(world, "Back", page, at(700, 420, 120, 120), art.roundRed,
                                   "\u2715", "", [shop] { shop->close(); });

    // The view stays in place and is as large as one card, while the strip inside it is what gets
    // moved.
    GameObject& view = uikit::uiRect(world, "StripView", page, at(0, 10, 560, 620));
    GameObject& strip = uikit::uiRect(world, "Scroller", view, at(0, 0, 560, 620));
    // Both ends are included because cards count from 1. The whole row is built here, so scrolling
    // has no cards to create.
    for (int i = 1; i <= upgradePage::kDesignCount; ++i)
        buildCard(world, strip, i);
    shop->scroller = &strip;
    // Works on the same strip as the page component. Its spacing must be the constant the cards
    // were laid out with, or its idea of a card's position would drift further off with each card.
    auto* stripView = page.addComponent<ShopStripView>();
    stripView->scroller = &strip;
    stripView->spacing = upgradePage::kCardSpacing;

    // The method pointer lets both arrows share this code. The return type is spelled out because
    // a deduced one would drop the reference and try to copy the object.
    auto arrow = [&](const char* name, float x, void (upgradePage::*click)()) -> GameObject& {
        GameObject& btn = buttonAt(world, name, page, at(x, 10, 150, 150), art.roundBlue, "", 0,
                                   [shop, click] { (shop->*click)(); });
        // The picture is a child set 6 units towards the arrow's tip, so mirroring the button
        // flips both the picture and this offset.
        imageAt(world, "Arrow", btn, at(6, 0, 96, 96), art.iconArrowRight);
        return btn;
    };
    // The previous arrow is the next arrow mirrored: the page scales it to x = -1.
    shop->prevBtn = &arrow("Prev", -640, &upgradePage::prevClick);
    // The pivot is in the middle, so the flip leaves the button where it is at x -640.
    shop->prevBtn->transform().setLocalScale({-1, 1, 1});
    shop->nextBtn = &arrow("Next", 640, &upgradePage::nextClick);

    // The button is made without a caption and filled with four pieces from left to right: play
    // sign, words, coin and amount. The amount is a label of its own so that the component can
    // change it without touching the rest.
    GameObject& watch = buttonAt(world, "WatchVideo", page, at(0, -405, 600, 120), art.buttonGreen,
                                 "", 0, [shop] { shop->watchVideoBtnClick(); });
    textAt(world, "Play", watch, at(-220, 2, 80, 80), "\u25B6", 52, FontFace::BodyBold);
    textAt(world, "Caption", watch, at(-30, 2, 300, 80), "FREE COINS", 44);
    imageAt(world, "Coin", watch, at(160, 2, 56, 56), art.coin);
    // The text is a starting value until the component writes another.
    shop->videoEarnCoinsTxt = textAt(world, "Amount", watch, at(235, 2, 120, 80), "1.0 k", 44);
    shop->watchVideoBtn = &watch;
    return *shop;
}

watchVideoPop2& buildOfferPopup(World& world, GameObject& canvas) {
    const MenuArt& art = menuArt(world);
    auto [page, component, panel] =
        buildPopup<watchVideoPop2>(world, canvas, "VideoOffer", at(0, 0, 1060, 760), art.panel);
    // Copied by the callbacks below, which outlive the structured binding.
    watchVideoPop2* offer = &component;
    textAt(world, "Title", panel, at(0, 290, 900, 120), "START BIG!", 92, FontFace::Display,
           kAccentYellow);
    // Created before the spinner and therefore drawn behind it. They share a centre, and 360
    // against 250 units leaves a glowing rim of 55. The white halo takes its yellow from the tint.
    GameObject& glow = imageAt(world, "Glow", panel, at(0, 75, 360, 360), art.halo,
                               kAccentYellow.withAlpha(0.55f));
    glow.addComponent<TweenLoop>()->Val = 1.15f;
    // Shows the design that is selected when the scene is built, the same one as on the main
    // menu's shop button.
    GameObject& spinner = imageAt(world, "Spinner", panel, at(0, 75, 250, 250),
                                  designSprite(world, MatchSession::of(world).selectedFidgetIndex));
    spinner.addComponent<TweenLoop>();
    textAt(world, "Line1", panel, at(0, -105, 960, 60), "Watch a short video and start", 44,
           FontFace::BodyBold);
    textAt(world, "Line2", panel, at(0, -160, 960, 60), "your next match at size 25!", 44,
           FontFace::BodyBold, kAccentYellow);
    // The two answers are 410 wide and centred 225 to either side, which leaves 40 units between
    // them.
    offer->yesBtn = &buttonAt(world, "Yes", panel, at(-225, -275, 410, 120), art.buttonGreen,
                              "WATCH VIDEO", 46, [offer] { offer->yesClick(); });
    offer->noBtn = &buttonAt(world, "No", panel, at(225, -275, 410, 120), art.buttonGrey,
                             "NO, THANKS", 46, [offer] { offer->noClick(); });
    // A third way out beside the two answers. It runs the page's close and not noClick, so code
    // that must follow a refusal cannot rely on noClick alone.
    roundButtonAt(world, "Close", panel, at(490, 340, 110, 110), art.roundRed, "\u2715", "",
                  [offer] { offer->close(); });
    return *offer;
}

// The video card gets a canvas of its own on the manager's root, so it does not hang from the
// menu's canvas and can be shown over another scene. The caller checks that no manager exists yet.
AdManager& buildRewards(World& world) {
    const MenuArt& art = menuArt(world);
    GameObject& root = world.createObject("AdManager");
    auto* ads = root.addComponent<AdManager>();
    uikit::addFittedCanvas(root, kCanvasReference).sortingOrder =
        50;  // over every page of every scene
    // The player sits on the same object as the manager, so the two share a lifetime. Its length
    // is set before it is handed over as the video service.
    auto* player = root.addComponent<VideoCardPlayer>();
    player->videoLength = kVideoSeconds;
    ads->setVideoService(player);

    // Fills the canvas with a dark image that hides the page underneath. Everything the video
    // shows is a child of this card, so the player can treat it as one object.
    GameObject& card = uikit::uiFill(world, "VideoCard", root);
    uikit::addImage(card, art.white, platform::Color::rgb(12, 10, 36));
    player->card = &card;
    // Added before the spinner so that it lies behind it, with the same centre at y 20.
    GameObject& halo = imageAt(world, "Halo", card, at(0, 20, 640, 640), art.halo,
                               platform::Color::rgb(180, 110, 255, 160));
    halo.addComponent<TweenLoop>()->Val = 1.2f;
    // Always design 20, the picture on shop card 21, whatever the player has selected.
    player->spinnerArt =
        &imageAt(world, "Spinner", card, at(0, 20, 440, 440), designSprite(world, 20));
    textAt(world, "Brand", card, at(0, 395, 1200, 150), "SPIN ARENA", 110, FontFace::Display,
           kAccentYellow);
    textAt(world, "Tagline", card, at(0, -300, 1400, 80), "Eat. Grow. Rule the arena!", 60);

    // Anchored to the top left corner, so the countdown stays 40 units from the left and 36 from
    // the top at other screen shapes.
    Place topLeft{{0, 1}, {0, 1}, {40, -36}, {380, 84}};
    GameObject& pill = uikit::uiRect(world, "Countdown", card, topLeft);
    uikit::addImage(pill, art.rowPanel);
    // The starting text repeats kVideoSeconds, which is 6, and should be changed along with it.
    player->countdownTxt =
        textAt(world, "Text", pill, at(0, 0, 360, 70), "Reward in 6 s", 40, FontFace::BodyBold);
    Place topRight{{1, 1}, {1, 1}, {-40, -30}, {96, 96}};
    GameObject& close = uikit::uiRect(world, "Close", card, topRight);
    // Leaving through this button goes to closeEarly, which keeps it apart from a video that runs
    // to its end.
    uikit::addButton(world, close, art.roundRed, "", 0, [player] { player->closeEarly(); });
    textAt(world, "Glyph", close, at(0, 3, 96, 96), "\u2715", 48, FontFace::BodyBold);

    // Anchored to the bottom centre, 60 units above the edge.
    Place bar{{0.5f, 0}, {0.5f, 0}, {0, 60}, {1600, 22}};
    GameObject& track = uikit::uiRect(world, "Progress", card, bar);
    uikit::addImage(track, art.white, {1, 1, 1, 0.18f});
    // The fill covers the whole track, and its fill amount decides how much of it is drawn, from 0
    // for nothing to 1 for the full width.
    GameObject& fill = uikit::uiFill(world, "Fill", track);
    player->progressFill = uikit::addImage(fill, art.white, kAccentYellow);
    // Starts empty, so no full bar shows before the player first updates it.
    player->progressFill->fillAmount = 0;
    return *ads;
}

}  // namespace game::menu
