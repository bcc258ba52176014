/*
 * Supplies the menu's sprites and sounds, with each sprite registered once and then shared. Small
 * helpers wrap the content painters, and paintAll uses them to fill the fixed set on the first
 * call to menuArt. Spinner designs are kept apart in a cache and registered one at a time, as they
 * are asked for. Apart from two flat bitmaps, the sprites carry a painter instead of pixels, so
 * registering them costs little until they are drawn.
 */
#include "scenes/menu_art.h"

#include <array>
#include <string>

#include "content/art/arena.h"
#include "content/art/pickups.h"
#include "content/art/spinner_design.h"
#include "content/art/ui_art.h"
#include "content/content_library.h"

namespace game::menu {

namespace {

using platform::Color;

constexpr int kCardSpinnerPx = 320;

// 100 pixels per unit is one canvas unit per pixel, which is what the UI's
// nine-slice borders are measured in.
constexpr float kUiPixelsPerUnit = 100;

// Registered now, painted on the first draw (see registerSprite).
platform::Sprite ui(int w, int h, platform::TexturePainter paint, const std::string& name,
                    float border = 0) {
    platform::Sprite s = platform::registerSprite(w, h, std::move(paint), name, kUiPixelsPerUnit);
    // One width serves all four sides; zero leaves the sprite without fixed edges.
    s.borderL = s.borderB = s.borderR = s.borderT = border;
    return s;
}

platform::Sprite panel(int size, int corner, Color c, const std::string& name, float border) {
    // The captures must be copies, since the painter runs long after this call has returned.
    return ui(size, size, [=] { return content::paintPanel(size, size, corner, c); }, name, border);
}

// With the default border of 34, a 200 by 84 button keeps its corners and stretches only the
// middle 132 by 16.
platform::Sprite button(int w, int h, Color c, const std::string& name, float border = 34) {
    return ui(w, h, [=] { return content::paintButton(w, h, c); }, name, border);
}

platform::Sprite icon(content::Icon which, int size, const std::string& name) {
    return ui(size, size, [=] { return content::paintIcon(which, size); }, name);
}

MenuArt paintAll() {
    MenuArt art;
    // Four pixels at four per unit make a one-unit square, so scaling the sprite by a number gives
    // that size.
    art.white = platform::registerSprite(platform::Bitmap(4, 4, {255, 255, 255, 255}), "white", 4);
    // The border has to be wider than the corner radius, 46 against 40 here and 34 against 30 for
    // the row panels, or the curve would be stretched with the middle.
    art.panel = panel(128, 40, Color::rgb(44, 50, 128, 250), "menuPanel", 46);
    art.panelLight = panel(128, 40, Color::rgb(70, 80, 176, 250), "menuPanelLight", 46);
    art.rowPanel = panel(96, 30, Color::rgb(20, 24, 70, 190), "menuRowPanel", 34);
    art.fieldPanel = panel(96, 30, Color::rgb(250, 250, 255, 255), "menuField", 34);
    art.dim = platform::registerSprite(platform::Bitmap(4, 4, {8, 8, 24, 200}), "menuDim", 4);
    art.buttonGreen = button(200, 84, Color::rgb(76, 200, 92), "menuBtnGreen");
    art.buttonBlue = button(200, 84, Color::rgb(58, 140, 240), "menuBtnBlue");
    art.buttonOrange = button(200, 84, Color::rgb(255, 160, 40), "menuBtnOrange");
    art.buttonRed = button(200, 84, Color::rgb(236, 72, 88), "menuBtnRed");
    art.buttonPurple = button(200, 84, Color::rgb(156, 92, 236), "menuBtnPurple");
    art.buttonGrey = button(200, 84, Color::rgb(120, 128, 160), "menuBtnGrey");
    // The explicit zero overrides the default border: round buttons are scaled as a whole, because
    // slicing would distort the circle.
    auto round = [](Color c, const std::string& name) { return button(128, 128, c, name, 0); };
    art.roundOrange = round(Color::rgb(255, 160, 40), "menuRoundOrange");
    art.roundBlue = round(Color::rgb(58, 140, 240), "menuRoundBlue");
    art.roundRed = round(Color::rgb(236, 72, 88), "menuRoundRed");
    art.roundPurple = round(Color::rgb(156, 92, 236), "menuRoundPurple");
    art.roundGreen = round(Color::rgb(76, 200, 92), "menuRoundGreen");
    art.iconArrowRight = icon(content::Icon::ArrowRight, 96, "menuArrow");
    art.iconTick = icon(content::Icon::Tick, 64, "menuTick");
    art.iconSoundOn = icon(content::Icon::SoundOn, 96, "menuSoundOn");
    art.iconSoundOff = icon(content::Icon::SoundOff, 96, "menuSoundOff");
    art.iconLock = icon(content::Icon::Lock, 64, "menuLock");
    art.coin = ui(64, 64, [] { return content::paintCoin(64); }, "menuCoin");
    art.food = ui(48, 48, [] { return content::paintFoodDot(Color::rgb(255, 214, 64), 48); },
                  "menuFood");
    art.booster = ui(64, 64, [] { return content::paintSpeedBooster(2, 64); }, "menuBooster");
    art.halo = ui(256, 256, [] { return content::paintBodyHalo(256); }, "menuHalo");
    // Here 128 pixels at 32 per unit give a tile four world units wide.
    art.gridTile =
        platform::registerSprite(128, 128, [] { return content::paintGridTile(128); }, "menuGrid", 32);
    return art;
}

}  // namespace

const MenuArt& menuArt() {
    // A local static is initialised on the first call only, and the reference stays valid for the
    // rest of the program.
    static const MenuArt art = paintAll();
    return art;
}

const std::vector<platform::AudioClipPtr>& menuCues() {
    // The library's clips: synthesized once for the menu and the match alike.
    return content::ContentLibrary().menuSounds();
}

const platform::Sprite& designSprite(int design0) {
    static std::array<platform::Sprite, content::kSpinnerDesignCount> cache;
    // An index out of range falls back to the first design, so -1 gives design 0 and the array is
    // never read outside its bounds.
    if (design0 < 0 || design0 >= content::kSpinnerDesignCount) design0 = 0;
    platform::Sprite& s = cache[design0];
    // An invalid sprite marks a slot not yet filled. The painter captures the index after the
    // fallback, and the registered name counts from 1.
    if (!s.valid())
        s = ui(kCardSpinnerPx, kCardSpinnerPx,
               [design0] { return content::paintSpinnerDesign(design0, kCardSpinnerPx); },
               "menuDesign" + std::to_string(design0 + 1));
    return s;
}

platform::Sprite worldDesignSprite(int design0, float units) {
    // Works on a copy, so the cached sprite keeps its UI scale. A 320-pixel design asked for at 2
    // units gets 160 pixels per unit; units must be above zero.
    platform::Sprite s = designSprite(design0);
    s.pixelsPerUnit = float(s.w) / units;
    return s;
}

}  // namespace game::menu
