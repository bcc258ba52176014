/*
 * Supplies the menu's pictures and sounds, kept per world. menuArt asks the world's ArtShelf for
 * the finished MenuArt and passes paintAll as the way to make it, while designSprite asks the same
 * shelf for one spinner picture at a time. Both register through Registrar, which fixes the scale
 * and nine-slice border of UI sprites. worldDesignSprite then rescales a copy of a UI sprite for
 * use outside the canvas, and menuCues takes its clips from the content library instead of the
 * shelf.
 */
#include "scenes/menu_art.h"

#include <array>
#include <string>

#include "content/art/arena.h"
#include "content/art/pickups.h"
#include "content/art/spinner_design.h"
#include "content/art/ui_art.h"
#include "content/content_library.h"
#include "platform/core/world.h"
#include "platform/render/texture_registry.h"
#include "scenes/art_shelf.h"

namespace game::menu {

namespace {

using platform::Color;

// One size serves all uses of a design, so the shop card at 340 units and a logo at 150 share a
// single picture.
constexpr int kCardSpinnerPx = 320;

// 100 pixels per unit is one canvas unit per pixel, which is what the UI's
// nine-slice borders are measured in.
constexpr float kUiPixelsPerUnit = 100;

// Registers the menu's pictures in one world's registry: now, to be painted
// on their first draw.
struct Registrar {
    // Held by reference, so a Registrar must not outlive the registry. Here it lives only as a
    // local in paintAll or a temporary in designSprite.
    platform::TextureRegistry& textures;

    // The size is passed beside the painter because the painter has not run yet; the two must
    // agree.
    platform::Sprite ui(int w, int h, platform::TexturePainter paint, const std::string& name,
                        float border = 0) const {
        platform::Sprite s =
            textures.registerSprite(w, h, std::move(paint), name, kUiPixelsPerUnit);
        // The same border on four sides, in pixels. A 128 px panel with border 46 keeps its
        // corners and leaves 128 - 2 * 46 = 36 px in the middle to stretch.
        s.borderL = s.borderB = s.borderR = s.borderT = border;
        return s;
    }
    // The border should exceed the corner, as 46 does 40 and 34 does 30, or stretching would reach
    // into the rounding.
    platform::Sprite panel(int size, int corner, Color c, const std::string& name,
                           float border) const {
        // Captured by value: the painter runs after this call has returned, when references to the
        // parameters would dangle.
        return ui(
            size, size, [=] { return content::paintPanel(size, size, corner, c); }, name, border);
    }
    // With the default border a 200 by 84 button keeps a stretchable middle of 132 by 16 px, so a
    // lower picture needs a smaller border.
    platform::Sprite button(int w, int h, Color c, const std::string& name,
                            float border = 34) const {
        return ui(
            w, h, [=] { return content::paintButton(w, h, c); }, name, border);
    }
    platform::Sprite icon(content::Icon which, int size, const std::string& name) const {
        return ui(
            size, size, [=] { return content::paintIcon(which, size); }, name);
    }
};

MenuArt paintAll(platform::TextureRegistry& textures) {
    const Registrar r{textures};
    MenuArt art;
    // Plain white, so the tint alone decides the colour. At 4 pixels per unit the 4 px square is
    // one unit wide.
    art.white = textures.registerSprite(platform::Bitmap(4, 4, {255, 255, 255, 255}), "white", 4);
    art.panel = r.panel(128, 40, Color::rgb(44, 50, 128, 250), "menuPanel", 46);
    art.panelLight = r.panel(128, 40, Color::rgb(70, 80, 176, 250), "menuPanelLight", 46);
    art.rowPanel = r.panel(96, 30, Color::rgb(20, 24, 70, 190), "menuRowPanel", 34);
    art.fieldPanel = r.panel(96, 30, Color::rgb(250, 250, 255, 255), "menuField", 34);
    art.dim = textures.registerSprite(platform::Bitmap(4, 4, {8, 8, 24, 200}), "menuDim", 4);
    art.buttonGreen = r.button(200, 84, Color::rgb(76, 200, 92), "menuBtnGreen");
    art.buttonBlue = r.button(200, 84, Color::rgb(58, 140, 240), "menuBtnBlue");
    art.buttonOrange = r.button(200, 84, Color::rgb(255, 160, 40), "menuBtnOrange");
    art.buttonRed = r.button(200, 84, Color::rgb(236, 72, 88), "menuBtnRed");
    art.buttonPurple = r.button(200, 84, Color::rgb(156, 92, 236), "menuBtnPurple");
    art.buttonGrey = r.button(200, 84, Color::rgb(120, 128, 160), "menuBtnGrey");
    // Border 0 scales the whole picture evenly. Fixed corners would spoil the circle at sizes
    // other than 128.
    auto round = [&r](Color c, const std::string& name) { return r.button(128, 128, c, name, 0); };
    art.roundOrange = round(Color::rgb(255, 160, 40), "menuRoundOrange");
    art.roundBlue = round(Color::rgb(58, 140, 240), "menuRoundBlue");
    art.roundRed = round(Color::rgb(236, 72, 88), "menuRoundRed");
    art.roundPurple = round(Color::rgb(156, 92, 236), "menuRoundPurple");
    art.roundGreen = round(Color::rgb(76, 200, 92), "menuRoundGreen");
    art.iconArrowRight = r.icon(content::Icon::ArrowRight, 96, "menuArrow");
    art.iconTick = r.icon(content::Icon::Tick, 64, "menuTick");
    art.iconSoundOn = r.icon(content::Icon::SoundOn, 96, "menuSoundOn");
    art.iconSoundOff = r.icon(content::Icon::SoundOff, 96, "menuSoundOff");
    art.iconLock = r.icon(content::Icon::Lock, 64, "menuLock");
    art.coin = r.ui(
        64, 64, [] { return content::paintCoin(64); }, "menuCoin");
    art.food = r.ui(
        48, 48, [] { return content::paintFoodDot(Color::rgb(255, 214, 64), 48); }, "menuFood");
    art.booster = r.ui(
        64, 64, [] { return content::paintSpeedBooster(2, 64); }, "menuBooster");
    art.halo = r.ui(
        256, 256, [] { return content::paintBodyHalo(256); }, "menuHalo");
    // Registered directly because it has a world scale, not the UI one: 128 px at 32 per unit
    // makes a tile 4 units wide.
    art.gridTile = textures.registerSprite(
        128, 128, [] { return content::paintGridTile(128); }, "menuGrid", 32);
    return art;
}

}  // namespace

const MenuArt& menuArt(platform::World& world) {
    return ArtShelf<MenuArt>::of(world).get([&] { return paintAll(platform::texturesOf(world)); });
}

const std::vector<platform::AudioClipPtr>& menuCues(platform::World& world) {
    // The library's clips: synthesized once for the menu and the match alike.
    return content::ContentLibrary::of(world).menuSounds();
}

const platform::Sprite& designSprite(platform::World& world, int design0) {
    // The index is 0-based but the name counts from 1, so design 0 is registered as "menuDesign1".
    return ArtShelf<MenuArt>::of(world).design(design0, [&](int design) {
        return Registrar{platform::texturesOf(world)}.ui(
            kCardSpinnerPx, kCardSpinnerPx,
            [design] { return content::paintSpinnerDesign(design, kCardSpinnerPx); },
            "menuDesign" + std::to_string(design + 1));
    });
}

platform::Sprite worldDesignSprite(platform::World& world, int design0, float units) {
    // A copy, so the rescaling below leaves the shelf's UI sprite at its own scale.
    platform::Sprite s = designSprite(world, design0);
    // For 1.8 units this gives 320 / 1.8, about 178 pixels per unit. The units must be above zero,
    // as they are the divisor.
    s.pixelsPerUnit = float(s.w) / units;
    return s;
}

}  // namespace game::menu
