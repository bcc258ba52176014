// The 30 spinner designs of the shop and the painter that turns a design into
// a top-down sprite. Design 1 on the shop's cards is index 0 here and is the
// starter every player owns.
//
// A design is a few choices, not a picture: the lobe count and how the lobes
// join the hub, the colours and finish of the body, the cut-outs, the bearing
// caps in the lobes and the emblem on the centre cap. A sprite is painted
// from that when its pixels are first needed, at whatever size is asked for.
#pragma once

#include <array>

#include "platform/render/bitmap.h"

namespace content {

enum class SpinnerArms {
    Blob,   // lobes melt into the hub with curved waists
    Bars,   // straight rounded arms from hub to lobe
    Wheel,  // an outer rim through the lobes, open between the spokes
    Petal,  // teardrop lobes that narrow towards the hub
};

enum class SpinnerFinish {
    Plain,      // one colour, softly lit
    Linear,     // primary to secondary across the body
    Radial,     // primary at the hub to secondary at the tips
    Rings,      // concentric bands
    Metal,      // brushed metal with a sheen
    Rainbow,    // the hue turns once around the spinner
    Stripes,    // diagonal candy stripes
    Alternate,  // each lobe in its own colour
    Swirl,      // spiral bands
    Glitter,    // sparkles on a deep base colour
};

enum class SpinnerCutout { None, Windows, Gaps };
enum class SpinnerBearing { Steel, Gold, Caps, Gem };
enum class SpinnerEmblem { Dome, Star, Rings, Dots };

struct SpinnerDesign {
    int lobes;
    SpinnerArms arms;
    SpinnerFinish finish;
    SpinnerCutout cutout;
    SpinnerBearing bearing;
    SpinnerEmblem emblem;
    platform::Color primary, secondary, accent;
};

constexpr int kSpinnerDesignCount = 30;
// The spinner's outline stays inside this fraction of half the sprite's
// width; the rest is room for the soft shadow.
constexpr float kSpinnerOutlineRadius = 0.88f;

const std::array<SpinnerDesign, kSpinnerDesignCount>& spinnerDesigns();

// A square sprite of the design at `index0` (0-based; clamped into range).
platform::Bitmap paintSpinnerDesign(int index0, int sizePx);
platform::Bitmap paintSpinner(const SpinnerDesign& design, int sizePx);

// The second sprite of a bot's body, drawn under its spinner: a soft white
// halo (tintable) that fades with the spinner.
platform::Bitmap paintBodyHalo(int sizePx);
// The mark under each of the player's own bodies: a soft glow inside a
// bold ring, white, for tinting in the player's colour. Bolder than a bot's
// halo, so the player's bodies stand out among them.
platform::Bitmap paintPlayerMarker(int sizePx);

}  // namespace content
