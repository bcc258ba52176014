#include "platform/sdl/alpha_bleed.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Eight flags (bytes of 0 or 1) at a time: the dilation below is all ors.
uint64_t load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
void store8(uint8_t* p, uint64_t v) {
    std::memcpy(p, &v, 8);
}
constexpr uint64_t kOnes = 0x0101010101010101ull;

// Marks the pixels that are not known but have a known pixel among their
// eight neighbours: a box dilation of the known ones, rows first, less the
// known ones. Most transparent pixels of a picture are far from anything
// visible; this lets a pass skip them eight at a time.
void toFill(const std::vector<uint8_t>& known, int w, int h, std::vector<uint8_t>& rows,
            std::vector<uint8_t>& out) {
    rows.resize(known.size());
    for (int y = 0; y < h; ++y) {
        const uint8_t* k = &known[static_cast<size_t>(y) * w];
        uint8_t* r = &rows[static_cast<size_t>(y) * w];
        r[0] = k[0] | (w > 1 ? k[1] : 0);
        int x = 1;
        for (; x + 9 <= w; x += 8)
            store8(r + x, load8(k + x - 1) | load8(k + x) | load8(k + x + 1));
        for (; x + 1 < w; ++x)
            r[x] = k[x - 1] | k[x] | k[x + 1];
        if (w > 1) r[w - 1] = k[w - 2] | k[w - 1];
    }
    out.resize(known.size());
    for (int y = 0; y < h; ++y) {
        const size_t row = static_cast<size_t>(y) * w;
        const uint8_t* mid = &rows[row];
        const uint8_t* above = y > 0 ? mid - w : mid;
        const uint8_t* below = y + 1 < h ? mid + w : mid;
        const uint8_t* k = &known[row];
        uint8_t* o = &out[row];
        int x = 0;
        for (; x + 8 <= w; x += 8)
            store8(o + x, (load8(mid + x) | load8(above + x) | load8(below + x)) &
                              (load8(k + x) ^ kOnes));
        for (; x < w; ++x)
            o[x] = (mid[x] | above[x] | below[x]) & (k[x] ^ 1);
    }
}

}  // namespace

void bleedIntoTransparent(Bitmap& bitmap, int passes) {
    const int w = bitmap.width(), h = bitmap.height();
    if (w == 0 || h == 0) return;
    const size_t count = static_cast<size_t>(w) * h;
    Rgba8* px = bitmap.data();
    // Pixels that hold a colour worth spreading: visible ones at first,
    // then those filled by the previous pass.
    std::vector<uint8_t> known(count);
    for (size_t i = 0; i < count; ++i)
        known[i] = px[i].a > 0;

    std::vector<uint8_t> next, rows, fill;
    for (int pass = 0; pass < passes; ++pass) {
        toFill(known, w, h, rows, fill);
        next = known;
        bool changed = false;
        for (size_t i = 0; i < count; ++i) {
            if (i + 8 <= count) {
                uint64_t eight;
                std::memcpy(&eight, &fill[i], 8);
                if (eight == 0) {
                    i += 7;
                    continue;
                }
            }
            if (!fill[i]) continue;
            // The mean colour of the known neighbours as they were when the
            // pass began: pixels filled in this pass are not known yet, so
            // the order of the pixels does not matter.
            const int x = static_cast<int>(i % static_cast<size_t>(w));
            const int y = static_cast<int>(i / static_cast<size_t>(w));
            int r = 0, g = 0, b = 0, n = 0;
            for (int ny = y > 0 ? y - 1 : 0; ny <= y + 1 && ny < h; ++ny)
                for (int nx = x > 0 ? x - 1 : 0; nx <= x + 1 && nx < w; ++nx) {
                    const size_t j = static_cast<size_t>(ny) * w + nx;
                    if (!known[j]) continue;
                    r += px[j].r;
                    g += px[j].g;
                    b += px[j].b;
                    ++n;
                }
            px[i].r = static_cast<uint8_t>(r / n);
            px[i].g = static_cast<uint8_t>(g / n);
            px[i].b = static_cast<uint8_t>(b / n);
            next[i] = 1;
            changed = true;
        }
        known.swap(next);
        if (!changed) break;
    }
}

}  // namespace platform
