#include "platform/sdl/alpha_bleed.h"

#include <vector>

namespace platform {

void bleedIntoTransparent(Bitmap& bitmap, int passes) {
    const int w = bitmap.width(), h = bitmap.height();
    if (w == 0 || h == 0) return;
    // Pixels that hold a colour worth spreading: visible ones at first,
    // then those filled by the previous pass.
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            known[static_cast<size_t>(y) * w + x] = bitmap.at(x, y).a > 0;

    std::vector<uint8_t> next;
    for (int pass = 0; pass < passes; ++pass) {
        next = known;
        bool changed = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (!known[static_cast<size_t>(ny) * w + nx]) continue;
                        const Rgba8& p = bitmap.at(nx, ny);
                        r += p.r;
                        g += p.g;
                        b += p.b;
                        ++n;
                    }
                if (n == 0) continue;
                Rgba8& d = bitmap.at(x, y);
                d.r = static_cast<uint8_t>(r / n);
                d.g = static_cast<uint8_t>(g / n);
                d.b = static_cast<uint8_t>(b / n);
                next[static_cast<size_t>(y) * w + x] = 1;
                changed = true;
            }
        known.swap(next);
        if (!changed) break;
    }
}

}  // namespace platform
