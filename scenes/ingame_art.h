// The sprites and sounds of the match scene: the content library's, sized
// for this scene's world, plus the HUD panels painted at their shown size.
// Made the first time a world builds a match and kept with that world's
// texture registry, so a second match registers no texture twice.
#pragma once

#include <array>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"

namespace platform {
class World;
}

namespace game::ingame {

struct InGameArt {
    platform::Sprite white;  // a plain square for tinted fills
    platform::Sprite gridTile;
    platform::Sprite halo;
    platform::Sprite playerMarker;  // one unit across
    std::vector<platform::Sprite> food;
    std::vector<platform::Sprite> dropped;
    platform::Sprite coin;
    std::array<platform::Sprite, 3> boosters;
    platform::Sprite joystickBase, joystickKnob;
    platform::Sprite coinPanel, leaderboardPanel, popupPanel, resultPanel;
    platform::Sprite buttonGreen, buttonBlue, buttonOrange, buttonRed, roundButton;
    platform::Sprite iconPause, iconTick, coinIcon;
    std::vector<platform::AudioClipPtr> matchCues;
};

const InGameArt& inGameArt(platform::World& world);
// The spinner sprite of a design (0-based; out of range gives design 1),
// painted on its first request: a match shows only a few of the designs.
const platform::Sprite& spinnerSprite(platform::World& world, int design0);

}  // namespace game::ingame
