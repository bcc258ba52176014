// Every piece of the game's content, made once per process and handed out by
// name: the sprites (painted and registered as textures the first time any
// library is made), the sound clips with the two cue tables, the arena's
// background colours and the font paths. Scenes reach it as a World service.
//
// World sprites share one texel density, kWorldPixelsPerUnit: a spinner
// sprite is 2 units across (its outline about 1.76), a food dot half a unit,
// a coin or booster three quarters. UI sprites are sized in canvas pixels.
// Panels and buttons carry nine-slice borders, so they stretch to any size
// with round corners intact.
#pragma once

#include <string>
#include <vector>

#include "content/text/fonts.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/service.h"
#include "platform/render/sprite.h"

namespace content {

enum class Art {
    Coin,
    SpeedBooster1,
    SpeedBooster2,
    SpeedBooster3,
    BodyHalo,  // a bot body's second sprite (child 1), under its spinner
    GridTile,  // one cell of the arena floor's grid, 1 unit square
    JoystickBase,
    JoystickKnob,
    PanelDark,   // the HUD's see-through panel
    PanelLight,  // white, for popups; tint it
    ButtonGreen,
    ButtonBlue,
    ButtonOrange,
    ButtonPink,
    ArrowLeft,
    ArrowRight,
    Tick,
    SoundOn,
    SoundOff,
    Pause,
    Lock,
    CoinIcon,
    Count
};

enum class Sound { Music, Button, NextArrow, Eat, MatchEnd };

class ContentLibrary : public platform::Service {
  public:
    static constexpr float kWorldPixelsPerUnit = 128;
    static constexpr int kSpinnerPixels = 256;

    // Paints everything on the first construction in the process; later
    // libraries share what was made then.
    ContentLibrary();

    const platform::Sprite& sprite(Art art) const;
    // By sprite name ("coin", "spinner7", "food3", "button_green"...); nullptr if unknown.
    const platform::Sprite* find(const std::string& name) const;
    // 0-based, clamped into 0..29: design N of the shop is spinnerDesign(N - 1).
    const platform::Sprite& spinnerDesign(int index0) const;
    const std::vector<platform::Sprite>& foodDots() const;
    // The dropped-dot sprites an eaten body scatters.
    const std::vector<platform::Sprite>& dotSprites() const;
    const std::vector<platform::Color>& bgColors() const;

    platform::AudioClipPtr clip(Sound sound) const;
    // The sound dispatcher's tables, indexed by the menu's and the match's cue numbers.
    const std::vector<platform::AudioClipPtr>& menuSounds() const;
    const std::vector<platform::AudioClipPtr>& matchSounds() const;

    const FontPaths& fonts() const;
    // Wall time the first construction spent painting and synthesizing.
    double startupMilliseconds() const;

    struct Assets;

  private:
    const Assets& assets_;
};

}  // namespace content
