// Every piece of the game's content, handed out by name: the sprites, the
// sound clips with the two cue tables, the arena's background colours and
// the font paths. Scenes reach it as a World service (ContentLibrary::of).
//
// A library registers every picture in its world's texture registry without
// painting it: each is painted when its pixels are first asked for (the
// renderer's first draw of it), so a run paints only what it shows and a
// headless run paints nothing. Sound clips are shared by every library of
// the process: each is made on its first request (a clip or a cue table)
// and kept for the run, but its samples are synthesized only when the
// window's mixer first plays it, so a headless run makes none. Painting and
// synthesis are pure, so the order of requests changes no pixel and no
// sample.
//
// World sprites share one texel density, kWorldPixelsPerUnit: a spinner
// sprite is 2 units across (its outline about 1.76), a food dot half a unit,
// a coin or booster three quarters. UI sprites are sized in canvas pixels.
// Panels and buttons carry nine-slice borders, so they stretch to any size
// with round corners intact.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/text/fonts.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/service.h"
#include "platform/render/sprite.h"

namespace platform {
class TextureRegistry;
class World;
}  // namespace platform

namespace content {

enum class Art {
    Coin,
    SpeedBooster1,
    SpeedBooster2,
    SpeedBooster3,
    BodyHalo,      // a bot body's second sprite (child 1), under its spinner
    PlayerMarker,  // under each of the player's bodies; tint it
    GridTile,      // one cell of the arena floor's grid, 1 unit square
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

// The version of the game's pictures, one of the keys of the picture cache
// (platform/render/picture_cache.h) a window keeps in the data folder. Raise
// it when a picture changes: a painter, or what the library or a scene asks
// of one. (The cache also keys on the program that wrote it, so a rebuilt
// game paints afresh anyway; this covers a copied cache folder.)
inline constexpr uint64_t kPicturesVersion = 1;

class ContentLibrary : public platform::Service {
  public:
    static constexpr float kWorldPixelsPerUnit = 128;
    static constexpr int kSpinnerPixels = 256;

    // Registers the pictures in `textures`, which must outlive the library.
    explicit ContentLibrary(platform::TextureRegistry& textures);
    ~ContentLibrary() override;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;
    // The world's library, made on first use with the world's registry.
    static ContentLibrary& of(platform::World& world);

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
    // Wall time the construction took (pictures are painted later, on their
    // first draw, and sounds on their first play: neither is in it; the
    // process's first library also looked the fonts up).
    double startupMilliseconds() const;

    struct Sprites;

  private:
    std::unique_ptr<Sprites> sprites_;
    double milliseconds_ = 0;
};

}  // namespace content
