#include "content/content_library.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <unordered_map>

#include "content/art/arena.h"
#include "content/art/pickups.h"
#include "content/art/spinner_design.h"
#include "content/art/ui_art.h"
#include "content/paint/color.h"
#include "content/sound/sound_clips.h"
#include "platform/core/log.h"

namespace content {

using platform::Bitmap;
using platform::Sprite;

struct ContentLibrary::Assets {
    std::array<Sprite, static_cast<size_t>(Art::Count)> art;
    std::array<Sprite, kSpinnerDesignCount> spinners;  // invalid until first asked for
    std::vector<Sprite> food, dropped;
    std::vector<platform::Color> bgColors;
    SoundSet sounds;
    std::vector<platform::AudioClipPtr> menuSounds, matchSounds;
    FontPaths fonts;
    std::unordered_map<std::string, Sprite> byName;
    double milliseconds = 0;
};

namespace {

constexpr float kUiPixelsPerUnit = 100;

struct Painted {
    Art art;
    const char* name;
    Bitmap bitmap;
    float pixelsPerUnit;
    float border = 0;  // nine-slice border on all four sides, in pixels
};

std::vector<Painted> paintArt() {
    const float world = ContentLibrary::kWorldPixelsPerUnit;
    const Color darkPanel{0.05f, 0.07f, 0.16f, 0.55f};
    std::vector<Painted> out;
    out.push_back({Art::Coin, "coin", paintCoin(96), world});
    out.push_back({Art::SpeedBooster1, "booster1", paintSpeedBooster(1, 96), world});
    out.push_back({Art::SpeedBooster2, "booster2", paintSpeedBooster(2, 96), world});
    out.push_back({Art::SpeedBooster3, "booster3", paintSpeedBooster(3, 96), world});
    out.push_back(
        {Art::BodyHalo, "body_halo", paintBodyHalo(ContentLibrary::kSpinnerPixels), world});
    out.push_back({Art::PlayerMarker, "player_marker", paintPlayerMarker(128), world});
    out.push_back({Art::GridTile, "grid_tile", paintGridTile(64), 64});
    out.push_back({Art::JoystickBase, "joystick_base", paintJoystickBase(256), kUiPixelsPerUnit});
    out.push_back({Art::JoystickKnob, "joystick_knob", paintJoystickKnob(128), kUiPixelsPerUnit});
    // Corners of 28 px inside 32 px borders: the middle 32 px stretch.
    out.push_back(
        {Art::PanelDark, "panel_dark", paintPanel(96, 96, 28, darkPanel), kUiPixelsPerUnit, 32});
    out.push_back({Art::PanelLight, "panel_light", paintPanel(96, 96, 28, {1, 1, 1, 1}),
                   kUiPixelsPerUnit, 32});
    const std::pair<Art, std::pair<const char*, uint32_t>> buttons[] = {
        {Art::ButtonGreen, {"button_green", 0x2ECC55}},
        {Art::ButtonBlue, {"button_blue", 0x2F8CFF}},
        {Art::ButtonOrange, {"button_orange", 0xFF8A1F}},
        {Art::ButtonPink, {"button_pink", 0xFF4FA0}},
    };
    // 72 px tall faces with 30 px corners; 34 px borders keep the lip whole.
    for (const auto& [art, look] : buttons)
        out.push_back(
            {art, look.first, paintButton(160, 72, hex(look.second)), kUiPixelsPerUnit, 34});
    const std::pair<Art, std::pair<const char*, Icon>> icons[] = {
        {Art::ArrowLeft, {"arrow_left", Icon::ArrowLeft}},
        {Art::ArrowRight, {"arrow_right", Icon::ArrowRight}},
        {Art::Tick, {"tick", Icon::Tick}},
        {Art::SoundOn, {"sound_on", Icon::SoundOn}},
        {Art::SoundOff, {"sound_off", Icon::SoundOff}},
        {Art::Pause, {"pause", Icon::Pause}},
        {Art::Lock, {"lock", Icon::Lock}},
    };
    for (const auto& [art, look] : icons)
        out.push_back({art, look.first, paintIcon(look.second, 128), kUiPixelsPerUnit});
    out.push_back({Art::CoinIcon, "coin_icon", paintCoin(64), kUiPixelsPerUnit});
    return out;
}

Sprite add(ContentLibrary::Assets& a, Bitmap bitmap, const std::string& name, float ppu,
           float border = 0) {
    Sprite s = platform::registerSprite(std::move(bitmap), name, ppu);
    s.borderL = s.borderB = s.borderR = s.borderT = border;
    a.byName[name] = s;
    return s;
}

std::string spinnerName(int index0) {
    return "spinner" + std::to_string(index0 + 1);
}

// The design index of a name like "spinner12", or -1.
int spinnerIndexOf(const std::string& name) {
    for (int i = 0; i < kSpinnerDesignCount; ++i)
        if (name == spinnerName(i)) return i;
    return -1;
}

const Sprite& spinnerOf(ContentLibrary::Assets& a, int index0) {
    Sprite& s = a.spinners[static_cast<size_t>(std::clamp(index0, 0, kSpinnerDesignCount - 1))];
    if (!s.valid()) {
        const int i = static_cast<int>(&s - a.spinners.data());
        s = add(a, paintSpinnerDesign(i, ContentLibrary::kSpinnerPixels), spinnerName(i),
                ContentLibrary::kWorldPixelsPerUnit);
    }
    return s;
}

ContentLibrary::Assets& sharedAssets() {
    static ContentLibrary::Assets assets = [] {
        auto start = std::chrono::steady_clock::now();
        ContentLibrary::Assets a;
        const float world = ContentLibrary::kWorldPixelsPerUnit;
        for (Painted& p : paintArt())
            a.art[static_cast<size_t>(p.art)] =
                add(a, std::move(p.bitmap), p.name, p.pixelsPerUnit, p.border);
        for (size_t i = 0; i < foodDotColors().size(); ++i)
            a.food.push_back(
                add(a, paintFoodDot(foodDotColors()[i], 64), "food" + std::to_string(i), world));
        for (size_t i = 0; i < droppedDotColors().size(); ++i)
            a.dropped.push_back(add(a, paintDroppedDot(droppedDotColors()[i], 64),
                                    "dot" + std::to_string(i), world));
        a.bgColors.assign(arenaBackgroundColors().begin(), arenaBackgroundColors().end());
        a.fonts = findFonts();
        a.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        platform::log::game("content painted in {:.1f} ms", a.milliseconds);
        return a;
    }();
    return assets;
}

}  // namespace

ContentLibrary::ContentLibrary() : assets_(sharedAssets()) {}

const Sprite& ContentLibrary::sprite(Art art) const {
    size_t i = static_cast<size_t>(art);
    return assets_.art[i < assets_.art.size() ? i : 0];
}

const Sprite* ContentLibrary::find(const std::string& name) const {
    auto it = assets_.byName.find(name);
    if (it != assets_.byName.end()) return &it->second;
    const int design = spinnerIndexOf(name);
    return design < 0 ? nullptr : &spinnerOf(assets_, design);
}

const Sprite& ContentLibrary::spinnerDesign(int index0) const {
    return spinnerOf(assets_, index0);
}

const std::vector<Sprite>& ContentLibrary::foodDots() const {
    return assets_.food;
}
const std::vector<Sprite>& ContentLibrary::dotSprites() const {
    return assets_.dropped;
}
const std::vector<platform::Color>& ContentLibrary::bgColors() const {
    return assets_.bgColors;
}

platform::AudioClipPtr ContentLibrary::clip(Sound sound) const {
    SoundSet& s = assets_.sounds;
    auto made = [](platform::AudioClipPtr& slot, platform::AudioClipPtr (*synthesize)()) {
        if (!slot) slot = synthesize();
        return slot;
    };
    switch (sound) {
        case Sound::Music:
            return made(s.music, synthesizeMusic);
        case Sound::Button:
            return made(s.button, synthesizeButton);
        case Sound::NextArrow:
            return made(s.nextArrow, synthesizeNextArrow);
        case Sound::Eat:
            return made(s.eat, synthesizeEat);
        case Sound::MatchEnd:
            return made(s.matchEnd, synthesizeMatchEnd);
    }
    return nullptr;
}

namespace {

const SoundSet& allSounds(const ContentLibrary& library) {
    for (Sound s : {Sound::Music, Sound::Button, Sound::NextArrow, Sound::Eat, Sound::MatchEnd})
        library.clip(s);
    return sharedAssets().sounds;
}

}  // namespace

// The cue tables pick their clips from a whole set, so both make all five
// first; beside the music the other four are cheap.
const std::vector<platform::AudioClipPtr>& ContentLibrary::menuSounds() const {
    if (assets_.menuSounds.empty()) assets_.menuSounds = menuCueTable(allSounds(*this));
    return assets_.menuSounds;
}
const std::vector<platform::AudioClipPtr>& ContentLibrary::matchSounds() const {
    if (assets_.matchSounds.empty()) assets_.matchSounds = matchCueTable(allSounds(*this));
    return assets_.matchSounds;
}

const FontPaths& ContentLibrary::fonts() const {
    return assets_.fonts;
}
double ContentLibrary::startupMilliseconds() const {
    return assets_.milliseconds;
}

}  // namespace content
