#include "content/art/app_icon.h"

#include <algorithm>

#include "content/art/spinner_design.h"
#include "content/paint/color.h"
#include "content/paint/painter.h"
#include "content/paint/sdf.h"

namespace content {

namespace {

// A bright, many-coloured design reads best at the small sizes of a menu or
// task bar.
constexpr int kIconDesign = 6;

}  // namespace

Bitmap paintAppIcon(int sizePx) {
    Bitmap icon(sizePx, sizePx);
    if (sizePx <= 0) return icon;
    Painter px = Painter::centred(icon);
    // The tile leaves a small margin, as icon themes expect, and its corners
    // are rounded like the game's own panels.
    const Vec2 centre{0, 0};
    px.fill(
        Bounds::around(centre, 1),
        [&](Vec2 p) {
            return sdf::roundedBox(p, centre, {0.92f, 0.92f}, 0.36f);
        },
        [](Vec2 p, float) { return mix(hex(0x3A5090), hex(0x1C2850), (p.y + 1) / 2); });

    const Bitmap spinner = paintSpinnerDesign(kIconDesign, std::max(1, sizePx * 4 / 5));
    const int offset = (sizePx - spinner.width()) / 2;
    for (int y = 0; y < spinner.height(); ++y)
        for (int x = 0; x < spinner.width(); ++x) {
            platform::Rgba8 s = spinner.at(x, y);
            if (s.a) icon.blend(x + offset, y + offset, s.toColor());
        }
    return icon;
}

}  // namespace content
