// The sprites and sounds of the menu and splash scenes, painted by the
// content code the first time a world builds a menu and kept with that
// world's texture registry, so the menu scene loaded after every match
// registers no texture twice.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"

namespace platform {
class World;
}

namespace game::menu {

struct MenuArt {
    platform::Sprite white;
    platform::Sprite panel, panelLight, rowPanel, fieldPanel, dim;
    platform::Sprite buttonGreen, buttonBlue, buttonOrange, buttonRed, buttonPurple, buttonGrey;
    platform::Sprite roundOrange, roundBlue, roundRed, roundPurple, roundGreen;
    platform::Sprite iconArrowRight, iconTick, iconSoundOn, iconSoundOff, iconLock;
    platform::Sprite coin, food, booster, gridTile;
    platform::Sprite halo;  // a soft round glow, white, for tinting
};

const MenuArt& menuArt(platform::World& world);
// The menu's sound cues, by cue number. Apart from the art because the
// splash, which plays nothing, should not wait for the music to be made.
const std::vector<platform::AudioClipPtr>& menuCues(platform::World& world);
// A UI sprite of the design (0-based), 1 canvas unit per pixel.
const platform::Sprite& designSprite(platform::World& world, int design0);
// The same design for the world (the wandering menu spinners), `units` wide.
platform::Sprite worldDesignSprite(platform::World& world, int design0, float units);

}  // namespace game::menu
