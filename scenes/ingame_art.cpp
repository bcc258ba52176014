#include "scenes/ingame_art.h"

#include <memory>
#include <string>

#include "content/art/arena.h"
#include "content/art/pickups.h"
#include "content/art/spinner_design.h"
#include "content/art/ui_art.h"
#include "content/sound/sound_clips.h"
#include "scenes/ingame_config.h"

namespace game::ingame {

namespace {

constexpr int kSpinnerPx = 256;

// Pixels per unit so that a sprite of `px` pixels is `worldSize` units wide.
platform::Sprite sized(platform::Bitmap bitmap, const std::string& name, float worldSize) {
    const float ppu = static_cast<float>(bitmap.width()) / worldSize;
    return platform::registerSprite(std::move(bitmap), name, ppu);
}

platform::Sprite ui(platform::Bitmap bitmap, const std::string& name, float border = 0) {
    platform::Sprite s = platform::registerSprite(std::move(bitmap), name, 1);
    s.borderL = s.borderB = s.borderR = s.borderT = border;
    return s;
}

InGameArt paintAll() {
    InGameArt art;
    art.white = platform::registerSprite(platform::Bitmap(4, 4, {255, 255, 255, 255}), "white", 4);
    art.gridTile = sized(content::paintGridTile(128), "grid", kGridTileWorld);
    art.halo = sized(content::paintBodyHalo(128), "halo", kBodyDiameter * 1.15f);
    for (int i = 0; i < content::kFoodColorCount; ++i)
        art.food.push_back(sized(content::paintFoodDot(content::foodDotColors()[i], 48),
                                 "food" + std::to_string(i), kFoodDiameter));
    for (int i = 0; i < content::kDroppedDotColorCount; ++i)
        art.dropped.push_back(sized(content::paintDroppedDot(content::droppedDotColors()[i], 48),
                                    "dropped" + std::to_string(i), kDroppedDotDiameter));
    art.coin = sized(content::paintCoin(64), "coin", kCoinDiameter);
    for (int k = 0; k < 3; ++k)
        art.boosters[k] = sized(content::paintSpeedBooster(k + 1, 64),
                                "booster" + std::to_string(k + 1), kBoosterDiameter);
    art.joystickBase = ui(content::paintJoystickBase(256), "joystickBase");
    art.joystickKnob = ui(content::paintJoystickKnob(128), "joystickKnob");
    // Panels are painted at the size they are shown, one pixel per canvas
    // unit, so their rounded corners keep their shape.
    const platform::Color hud = platform::Color::rgb(10, 14, 40, 150);
    art.coinPanel = ui(content::paintPanel(180, 56, 28, hud), "coinPanel");
    art.leaderboardPanel = ui(content::paintPanel(260, 212, 26, hud), "leaderboardPanel");
    art.popupPanel =
        ui(content::paintPanel(480, 300, 40, platform::Color::rgb(40, 46, 110, 245)), "popupPanel");
    art.resultPanel =
        ui(content::paintPanel(540, 440, 44, platform::Color::rgb(32, 38, 96, 240)), "resultPanel");
    art.buttonGreen =
        ui(content::paintButton(160, 72, platform::Color::rgb(76, 200, 92)), "btnGreen", 30);
    art.buttonBlue =
        ui(content::paintButton(160, 72, platform::Color::rgb(58, 140, 240)), "btnBlue", 30);
    art.buttonOrange =
        ui(content::paintButton(160, 72, platform::Color::rgb(255, 160, 40)), "btnOrange", 30);
    art.buttonRed =
        ui(content::paintButton(160, 72, platform::Color::rgb(236, 72, 88)), "btnRed", 30);
    art.roundButton =
        ui(content::paintButton(96, 96, platform::Color::rgb(58, 140, 240)), "btnRound", 0);
    art.iconPause = ui(content::paintIcon(content::Icon::Pause, 64), "iconPause");
    art.iconTick = ui(content::paintIcon(content::Icon::Tick, 64), "iconTick");
    art.coinIcon = ui(content::paintCoin(64), "coinIcon");
    art.matchCues = content::matchCueTable(content::synthesizeSounds());
    return art;
}

}  // namespace

const InGameArt& inGameArt() {
    static const InGameArt art = paintAll();
    return art;
}

const platform::Sprite& spinnerSprite(int design0) {
    static std::array<platform::Sprite, content::kSpinnerDesignCount> cache;
    if (design0 < 0 || design0 >= content::kSpinnerDesignCount) design0 = 0;
    platform::Sprite& s = cache[design0];
    if (!s.valid())
        s = sized(content::paintSpinnerDesign(design0, kSpinnerPx),
                  "spinner" + std::to_string(design0 + 1), kBodyDiameter);
    return s;
}

}  // namespace game::ingame
