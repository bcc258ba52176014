/*
 * Registers a painter for each of the game's pictures with a texture registry and hands out the
 * resulting sprites, alongside sounds, colours and fonts kept once per process. The constructor
 * runs registerAll, which walks the table from artToPaint and then the spinner and dot palettes,
 * filing each sprite by position and by name. From then on the sprite getters only read. The sound
 * getters are const too, yet they fill empty slots in the static Assets object, so what one
 * library makes the next one finds ready.
 */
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
#include "platform/core/world.h"
#include "platform/render/texture_registry.h"

namespace content {

using platform::Bitmap;
using platform::Sprite;

// A library's pictures, registered in its world's registry.
struct ContentLibrary::Sprites {
    // Indexed by the Art value itself, with Count giving the size.
    std::array<Sprite, static_cast<size_t>(Art::Count)> art;
    std::array<Sprite, kSpinnerDesignCount> spinners;
    // In palette order: element i is painted in colour i of foodDotColors() or droppedDotColors().
    std::vector<Sprite> food, dropped;
    // Holds copies of the same sprites, borders included, keyed by registered name.
    std::unordered_map<std::string, Sprite> byName;
};

namespace {

// Size in units is pixels over this density: the 256 px joystick base spans 2.56 units.
constexpr float kUiPixelsPerUnit = 100;

// A picture of the library, painted when it is first drawn: most runs show
// a few of the thirty designs, and a headless run shows none of anything.
struct Painted {
    Art art;
    const char* name;
    // The registry is told this size before anything is painted, so each entry repeats the numbers
    // its painter uses; change both together.
    int width, height;
    // Runs long after the table is gone, so it captures by value. registerAll moves it out, which
    // leaves the entry spent.
    platform::TexturePainter paint;
    float pixelsPerUnit;
    float border = 0;  // nine-slice border on all four sides, in pixels
};

// Gives one entry for each Art value below Count. Their order here is free, since registerAll
// places each by its `art`, but a value without an entry would leave a default Sprite in its slot.
std::vector<Painted> artToPaint() {
    const float world = ContentLibrary::kWorldPixelsPerUnit;
    const int spinner = ContentLibrary::kSpinnerPixels;
    const Color darkPanel{0.05f, 0.07f, 0.16f, 0.55f};
    std::vector<Painted> out;
    out.push_back({Art::Coin, "coin", 96, 96, [] { return paintCoin(96); }, world});
    for (int kind = 1; kind <= 3; ++kind) {
        static const char* const names[] = {"booster1", "booster2", "booster3"};
        // Relies on the three booster enumerators being consecutive: kind 2 gives SpeedBooster1 +
        // 1, which is SpeedBooster2.
        const Art art = static_cast<Art>(static_cast<int>(Art::SpeedBooster1) + kind - 1);
        out.push_back(
            {art, names[kind - 1], 96, 96, [kind] { return paintSpeedBooster(kind, 96); }, world});
    }
    // The constant itself, not a copy: clang warns about capturing a constant.
    out.push_back({Art::BodyHalo, "body_halo", spinner, spinner,
                   [] { return paintBodyHalo(ContentLibrary::kSpinnerPixels); }, world});
    out.push_back({Art::PlayerMarker, "player_marker", 128, 128,
                   [] { return paintPlayerMarker(128); }, world});
    // 64 px at 64 px per unit makes the tile exactly one unit square, at half the density of the
    // other world sprites.
    out.push_back({Art::GridTile, "grid_tile", 64, 64, [] { return paintGridTile(64); }, 64});
    out.push_back({Art::JoystickBase, "joystick_base", 256, 256,
                   [] { return paintJoystickBase(256); }, kUiPixelsPerUnit});
    out.push_back({Art::JoystickKnob, "joystick_knob", 128, 128,
                   [] { return paintJoystickKnob(128); }, kUiPixelsPerUnit});
    // Corners of 28 px inside 32 px borders: the middle 32 px stretch.
    out.push_back({Art::PanelDark, "panel_dark", 96, 96,
                   [darkPanel] { return paintPanel(96, 96, 28, darkPanel); }, kUiPixelsPerUnit,
                   32});
    out.push_back({Art::PanelLight, "panel_light", 96, 96,
                   [] {
                       return paintPanel(96, 96, 28, {1, 1, 1, 1});
                   },
                   kUiPixelsPerUnit, 32});
    const std::pair<Art, std::pair<const char*, uint32_t>> buttons[] = {
        {Art::ButtonGreen, {"button_green", 0x2ECC55}},
        {Art::ButtonBlue, {"button_blue", 0x2F8CFF}},
        {Art::ButtonOrange, {"button_orange", 0xFF8A1F}},
        {Art::ButtonPink, {"button_pink", 0xFF4FA0}},
    };
    // 72 px tall faces with 30 px corners; 34 px borders keep the lip whole.
    for (const auto& [art, look] : buttons) {
        // A plain local, because C++17 lambdas can't capture a structured binding, and `look`
        // refers to a table that ends with this function.
        const uint32_t colour = look.second;
        // The borders leave a middle of 160 - 68 = 92 px by 72 - 68 = 4 px to stretch.
        out.push_back({art, look.first, 160, 72,
                       [colour] { return paintButton(160, 72, hex(colour)); }, kUiPixelsPerUnit,
                       34});
    }
    const std::pair<Art, std::pair<const char*, Icon>> icons[] = {
        {Art::ArrowLeft, {"arrow_left", Icon::ArrowLeft}},
        {Art::ArrowRight, {"arrow_right", Icon::ArrowRight}},
        {Art::Tick, {"tick", Icon::Tick}},
        {Art::SoundOn, {"sound_on", Icon::SoundOn}},
        {Art::SoundOff, {"sound_off", Icon::SoundOff}},
        {Art::Pause, {"pause", Icon::Pause}},
        {Art::Lock, {"lock", Icon::Lock}},
    };
    for (const auto& [art, look] : icons) {
        const Icon icon = look.second;
        out.push_back(
            {art, look.first, 128, 128, [icon] { return paintIcon(icon, 128); }, kUiPixelsPerUnit});
    }
    // The same painter as Art::Coin, but 64 px at the UI density: 0.64 units across instead of
    // 0.75.
    out.push_back(
        {Art::CoinIcon, "coin_icon", 64, 64, [] { return paintCoin(64); }, kUiPixelsPerUnit});
    return out;
}

// What every library of the process shares: none of it depends on a world,
// and the sounds are costly to make twice.
struct Assets {
    std::vector<platform::Color> bgColors;
    // Each slot stays null until clip() first needs it.
    SoundSet sounds;
    // Empty means not built yet; menuSounds() and matchSounds() test for that.
    std::vector<platform::AudioClipPtr> menuSounds, matchSounds;
    FontPaths fonts;
};

// The static is initialized once, on the first call, and lives until the process ends, so
// references into it outlast any library.
Assets& sharedAssets() {
    static Assets assets = [] {
        Assets a;
        a.bgColors.assign(arenaBackgroundColors().begin(), arenaBackgroundColors().end());
        a.fonts = findFonts();
        return a;
    }();
    return assets;
}

ContentLibrary::Sprites registerAll(platform::TextureRegistry& textures) {
    ContentLibrary::Sprites a;
    auto add = [&](int width, int height, platform::TexturePainter paint, const std::string& name,
                   float ppu, float border = 0) {
        Sprite s = textures.registerSprite(width, height, std::move(paint), name, ppu);
        // Set before the copy into byName below, so that lookups by name carry the border too.
        s.borderL = s.borderB = s.borderR = s.borderT = border;
        // Names need to be unique: a repeated one would replace the earlier entry here.
        a.byName[name] = s;
        return s;
    };
    const float world = ContentLibrary::kWorldPixelsPerUnit;
    for (Painted& p : artToPaint())
        a.art[static_cast<size_t>(p.art)] =
            add(p.width, p.height, std::move(p.paint), p.name, p.pixelsPerUnit, p.border);
    const int spinner = ContentLibrary::kSpinnerPixels;
    // Names count from 1 while the array counts from 0: index 6 is "spinner7".
    for (int i = 0; i < kSpinnerDesignCount; ++i)
        a.spinners[static_cast<size_t>(i)] = add(
            spinner, spinner, [i] { return paintSpinnerDesign(i, ContentLibrary::kSpinnerPixels); },
            "spinner" + std::to_string(i + 1), world);
    constexpr int kDot = 64;
    // Unlike the spinners, the dots are named from 0: "food0" is the first colour.
    for (size_t i = 0; i < foodDotColors().size(); ++i) {
        const Color c = foodDotColors()[i];
        a.food.push_back(add(
            kDot, kDot, [c] { return paintFoodDot(c, kDot); }, "food" + std::to_string(i), world));
    }
    for (size_t i = 0; i < droppedDotColors().size(); ++i) {
        const Color c = droppedDotColors()[i];
        a.dropped.push_back(add(
            kDot, kDot, [c] { return paintDroppedDot(c, kDot); }, "dot" + std::to_string(i),
            world));
    }
    return a;
}

}  // namespace

ContentLibrary::ContentLibrary(platform::TextureRegistry& textures) {
    const auto start = std::chrono::steady_clock::now();
    sprites_ = std::make_unique<Sprites>(registerAll(textures));
    // Called for its effect: the process's first library looks up the fonts here, inside the timed
    // stretch, and later ones return at once.
    sharedAssets();
    milliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    platform::log::game("content registered in {:.1f} ms", milliseconds_);
}

// Defined here because unique_ptr needs the complete Sprites type to delete it.
ContentLibrary::~ContentLibrary() = default;

ContentLibrary& ContentLibrary::of(platform::World& world) {
    if (auto* library = world.findService<ContentLibrary>()) return *library;
    return world.addService<ContentLibrary>(platform::texturesOf(world));
}

// Art::Count or any other value out of range falls back to slot 0, the coin.
const Sprite& ContentLibrary::sprite(Art art) const {
    size_t i = static_cast<size_t>(art);
    return sprites_->art[i < sprites_->art.size() ? i : 0];
}

// The pointer stays valid as long as the library, as nothing is added to the map after
// construction.
const Sprite* ContentLibrary::find(const std::string& name) const {
    auto it = sprites_->byName.find(name);
    return it == sprites_->byName.end() ? nullptr : &it->second;
}

// Index -1 gives the first design and 30 the last.
const Sprite& ContentLibrary::spinnerDesign(int index0) const {
    return sprites_->spinners[static_cast<size_t>(std::clamp(index0, 0, kSpinnerDesignCount - 1))];
}

const std::vector<Sprite>& ContentLibrary::foodDots() const {
    return sprites_->food;
}
const std::vector<Sprite>& ContentLibrary::dotSprites() const {
    return sprites_->dropped;
}
const std::vector<platform::Color>& ContentLibrary::bgColors() const {
    return sharedAssets().bgColors;
}

platform::AudioClipPtr ContentLibrary::clip(Sound sound) const {
    SoundSet& s = sharedAssets().sounds;
    // Takes the slot by reference, so the clip lands in the shared set and later requests return
    // the same one.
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
    // Reached only by a value outside the enumerators.
    return nullptr;
}

namespace {

// Calls clip() just to fill the slots. A new Sound has to join this list as well as the switch, or
// the cue tables may receive a null clip.
const SoundSet& allSounds(const ContentLibrary& library) {
    for (Sound s : {Sound::Music, Sound::Button, Sound::NextArrow, Sound::Eat, Sound::MatchEnd})
        library.clip(s);
    return sharedAssets().sounds;
}

}  // namespace

// The cue tables pick their clips from a whole set, so both make all five
// first: cheap, as none is synthesized before it is played.
const std::vector<platform::AudioClipPtr>& ContentLibrary::menuSounds() const {
    Assets& shared = sharedAssets();
    // Built once from the full set; later calls, from any library, return the same vector.
    if (shared.menuSounds.empty()) shared.menuSounds = menuCueTable(allSounds(*this));
    return shared.menuSounds;
}
const std::vector<platform::AudioClipPtr>& ContentLibrary::matchSounds() const {
    Assets& shared = sharedAssets();
    if (shared.matchSounds.empty()) shared.matchSounds = matchCueTable(allSounds(*this));
    return shared.matchSounds;
}

const FontPaths& ContentLibrary::fonts() const {
    return sharedAssets().fonts;
}
double ContentLibrary::startupMilliseconds() const {
    return milliseconds_;
}

}  // namespace content
