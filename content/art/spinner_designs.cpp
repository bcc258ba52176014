// The design table. Neighbouring cards differ in shape as well as colour, and
// the later cards get the richer finishes, so the shop rewards scrolling.
#include "content/art/spinner_design.h"

#include "content/paint/color.h"

namespace content {

namespace {

using A = SpinnerArms;
using F = SpinnerFinish;
using C = SpinnerCutout;
using B = SpinnerBearing;
using E = SpinnerEmblem;

// The order of the rows is the index that paintSpinnerDesign takes, so a new design goes at the
// end or the later cards change picture. Lobe counts stay within 2 to 6, the range geometryOf
// clamps to. What a colour does depends on the choices beside it: the first row, Plain with Steel
// and Dome, takes its look from primary alone. Accent shows through Caps, Gem and an Alternate
// finish with an odd lobe count; the 3-lobed Alternate row paints its third lobe with it, while
// the 4-lobed one alternates primary and secondary. Gem rows show the stone whatever their emblem
// says.
constexpr std::array<SpinnerDesign, kSpinnerDesignCount> kDesigns = {{
    {3, A::Blob, F::Plain, C::None, B::Steel, E::Dome, hex(0x2F8CFF), hex(0x1C5FD6), hex(0xFFFFFF)},
    {3, A::Blob, F::Linear, C::None, B::Steel, E::Star, hex(0xFF8A1F), hex(0xFF2E7E),
     hex(0xFFE14D)},
    {2, A::Bars, F::Plain, C::Windows, B::Caps, E::Dome, hex(0x5BD23C), hex(0x2F9E2A),
     hex(0xFFD82E)},
    {4, A::Blob, F::Metal, C::None, B::Steel, E::Rings, hex(0x7FB8E8), hex(0x3F6E9E),
     hex(0xE8F4FF)},
    {3, A::Petal, F::Radial, C::None, B::Caps, E::Star, hex(0xFFE03A), hex(0xFF7A1A),
     hex(0xE8243C)},
    {6, A::Wheel, F::Plain, C::None, B::Gold, E::Dome, hex(0x9B4DFF), hex(0x6A2BD1), hex(0xFFD36B)},
    {5, A::Blob, F::Rainbow, C::None, B::Steel, E::Dots, hex(0xFF4D4D), hex(0xFFFFFF),
     hex(0xFFFFFF)},
    {3, A::Bars, F::Stripes, C::None, B::Caps, E::Dome, hex(0xFF3B4E), hex(0xFFF4F4),
     hex(0x2FC7FF)},
    {4, A::Wheel, F::Linear, C::Gaps, B::Steel, E::Star, hex(0x19D3C5), hex(0x2D6BFF),
     hex(0xFFFFFF)},
    {3, A::Blob, F::Metal, C::None, B::Gem, E::Star, hex(0xFFC83A), hex(0xB07A10), hex(0xFF2450)},
    {2, A::Blob, F::Rings, C::None, B::Steel, E::Rings, hex(0xFF4FB8), hex(0xFFB3E1),
     hex(0xFFFFFF)},
    {5, A::Petal, F::Alternate, C::None, B::Caps, E::Dome, hex(0xFFD12E), hex(0x2EC8FF),
     hex(0xFF5FA8)},
    {4, A::Bars, F::Glitter, C::None, B::Gem, E::Star, hex(0x1B2A6B), hex(0x6FE3FF), hex(0x34E0FF)},
    {6, A::Blob, F::Radial, C::None, B::Gold, E::Dots, hex(0x8CF5B8), hex(0x17B06A), hex(0xFFD36B)},
    {3, A::Wheel, F::Swirl, C::None, B::Steel, E::Dome, hex(0xFF8C1A), hex(0xFFD93D),
     hex(0xFFFFFF)},
    {4, A::Petal, F::Plain, C::Windows, B::Steel, E::Rings, hex(0xFF6F61), hex(0xD6453A),
     hex(0xFFFFFF)},
    {3, A::Blob, F::Alternate, C::None, B::Steel, E::Star, hex(0xFF3B3B), hex(0x2ED158),
     hex(0x2F7BFF)},
    {5, A::Wheel, F::Metal, C::None, B::Gold, E::Star, hex(0xE8864A), hex(0x9A4A1E), hex(0xFFD36B)},
    {2, A::Petal, F::Linear, C::Gaps, B::Gem, E::Dome, hex(0xA04DFF), hex(0x2EE6FF), hex(0x5CFFB0)},
    {6, A::Bars, F::Rings, C::None, B::Caps, E::Rings, hex(0x2F7BFF), hex(0xE6F0FF), hex(0xFFFFFF)},
    {4, A::Blob, F::Swirl, C::None, B::Gem, E::Dots, hex(0xFF5FC8), hex(0x8A3BFF), hex(0xFFE14D)},
    {3, A::Petal, F::Glitter, C::None, B::Gold, E::Star, hex(0x4A1A8C), hex(0xFFB8F0),
     hex(0xFFD36B)},
    {5, A::Bars, F::Plain, C::Windows, B::Steel, E::Dome, hex(0xFFD400), hex(0xE0A800),
     hex(0xFFFFFF)},
    {4, A::Wheel, F::Rainbow, C::None, B::Caps, E::Rings, hex(0x3DA5FF), hex(0xFFFFFF),
     hex(0xFFFFFF)},
    {3, A::Blob, F::Rings, C::Gaps, B::Gold, E::Dome, hex(0x3CCB5A), hex(0xE8FF6B), hex(0xFFD36B)},
    {6, A::Petal, F::Metal, C::None, B::Gem, E::Star, hex(0xD5DCE6), hex(0x7E8896), hex(0x2F8CFF)},
    {2, A::Bars, F::Swirl, C::None, B::Gold, E::Dots, hex(0x18C8FF), hex(0x2050E0), hex(0xFFD36B)},
    {5, A::Blob, F::Stripes, C::None, B::Gem, E::Rings, hex(0x2FE0B0), hex(0x0E8F8A),
     hex(0xFF4FB8)},
    {4, A::Bars, F::Alternate, C::Gaps, B::Steel, E::Star, hex(0xFF7A1A), hex(0x243B8F),
     hex(0xFFFFFF)},
    {6, A::Wheel, F::Glitter, C::None, B::Gem, E::Star, hex(0x14141F), hex(0xFFD36B),
     hex(0xFF2450)},
}};

}  // namespace

// The table is a compile-time constant with static storage, so the reference stays valid for the
// whole run, nothing is copied, and it can be read even while other globals are being initialised.
// Indexing the array does no range check: callers that take an index from outside must clamp it to
// 0 to 29 first, as paintSpinnerDesign does.
const std::array<SpinnerDesign, kSpinnerDesignCount>& spinnerDesigns() {
    return kDesigns;
}

}  // namespace content
