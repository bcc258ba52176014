/*
 * Builds the match scene's art in one pass and hands out references to it. Most sprites are copies
 * of the content library's, some rescaled to world units, while the panels and the round button
 * are registered here with a painter. The result sits on the world's ArtShelf, and spinner designs
 * fill their own slots there one by one, without needing the rest to be built.
 */
#include "scenes/ingame_art.h"

#include <string>

#include "content/art/spinner_design.h"
#include "content/art/ui_art.h"
#include "content/content_library.h"
#include "platform/core/world.h"
#include "platform/render/texture_registry.h"
#include "scenes/art_shelf.h"
#include "scenes/ingame_config.h"

namespace game::ingame {

namespace {

// HUD art painted at its shown size: drawn whole, never nine-sliced.
// Registered now, painted on the first draw, so a headless match paints none.
platform::Sprite ui(platform::TextureRegistry& textures, int w, int h,
                    platform::TexturePainter paint, const std::string& name) {
    return textures.registerSprite(w, h, std::move(paint), name, 1);
}

platform::Sprite panel(platform::TextureRegistry& textures, int w, int h, int corner,
                       platform::Color fill, const std::string& name) {
    // The painter runs after this call has returned, so it must hold copies of the sizes and the
    // colour; captured references would dangle.
    return ui(
        textures, w, h, [=] { return content::paintPanel(w, h, corner, fill); }, name);
}

// A world sprite of the library drawn `worldSize` units wide.
platform::Sprite resized(platform::Sprite s, float worldSize) {
    // The sprite came by value, so the library's keeps its own scale. Only the width is fitted and
    // the height follows in proportion: a picture 128 pixels wide shown at 0.5 units gets 256
    // pixels per unit.
    s.pixelsPerUnit = static_cast<float>(s.w) / worldSize;
    return s;
}

InGameArt paintAll(platform::World& world) {
    const content::ContentLibrary& library = content::ContentLibrary::of(world);
    platform::TextureRegistry& textures = platform::texturesOf(world);
    using content::Art;
    InGameArt art;
    art.white = textures.registerSprite(platform::Bitmap(4, 4, {255, 255, 255, 255}), "white", 4);
    art.gridTile = resized(library.sprite(Art::GridTile), kGridTileWorld);
    // 5 * 1.15 makes the halo 5.75 units wide, so it reaches 0.375 past a centred body sprite on
    // each side.
    art.halo = resized(library.sprite(Art::BodyHalo), kBodyDiameter * 1.15f);
    art.playerMarker = resized(library.sprite(Art::PlayerMarker), 1);
    for (const platform::Sprite& dot : library.foodDots())
        art.food.push_back(resized(dot, kFoodDiameter));
    for (const platform::Sprite& dot : library.dotSprites())
        art.dropped.push_back(resized(dot, kDroppedDotDiameter));
    art.coin = resized(library.sprite(Art::Coin), kCoinDiameter);
    // Index 0 holds kind 1, the same order as kBoosterSpinBonus.
    art.boosters = {resized(library.sprite(Art::SpeedBooster1), kBoosterDiameter),
                    resized(library.sprite(Art::SpeedBooster2), kBoosterDiameter),
                    resized(library.sprite(Art::SpeedBooster3), kBoosterDiameter)};
    art.joystickBase = library.sprite(Art::JoystickBase);
    art.joystickKnob = library.sprite(Art::JoystickKnob);
    // Panels are painted at the size they are shown, one pixel per canvas
    // unit, so their rounded corners keep their exact shape.
    const platform::Color hud = platform::Color::rgb(10, 14, 40, 150);
    art.coinPanel = panel(textures, 180, 56, 28, hud, "coinPanel");
    art.leaderboardPanel = panel(textures, 260, 212, 26, hud, "leaderboardPanel");
    art.popupPanel =
        panel(textures, 480, 300, 40, platform::Color::rgb(40, 46, 110, 245), "popupPanel");
    art.resultPanel =
        panel(textures, 540, 440, 44, platform::Color::rgb(32, 38, 96, 240), "resultPanel");
    art.buttonGreen = library.sprite(Art::ButtonGreen);
    art.buttonBlue = library.sprite(Art::ButtonBlue);
    art.buttonOrange = library.sprite(Art::ButtonOrange);
    // The red button shows the library's pink picture.
    art.buttonRed = library.sprite(Art::ButtonPink);
    art.roundButton = ui(
        textures, 96, 96,
        [] { return content::paintButton(96, 96, platform::Color::rgb(58, 140, 240)); },
        "btnRound");
    art.iconPause = library.sprite(Art::Pause);
    art.iconTick = library.sprite(Art::Tick);
    art.coinIcon = library.sprite(Art::CoinIcon);
    art.matchCues = library.matchSounds();
    return art;
}

}  // namespace

const InGameArt& inGameArt(platform::World& world) {
    // The lambda runs inside get(), and only while the shelf is empty, so capturing the world by
    // reference is sound.
    return ArtShelf<InGameArt>::of(world).get([&] { return paintAll(world); });
}

const platform::Sprite& spinnerSprite(platform::World& world, int design0) {
    // The shelf passes on an index already brought into range, so the lambda must use its own
    // parameter: for a design0 of -1 it receives 0.
    return ArtShelf<InGameArt>::of(world).design(design0, [&](int design) {
        return resized(content::ContentLibrary::of(world).spinnerDesign(design), kBodyDiameter);
    });
}

}  // namespace game::ingame
