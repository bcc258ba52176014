// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows
// top to bottom. Content code paints into bitmaps at start-up; the window
// backend uploads them as textures the first time they are drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 from(Color c) {
        auto q = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    Rgba8& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba8& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba8* data() const { return pixels_.data(); }
    Rgba8* data() { return pixels_.data(); }

    // Source-over blend of `c` with coverage `coverage` (0..1) onto a pixel;
    // outside the bitmap it does nothing.
    void blend(int x, int y, Color c, float coverage = 1.0f);
    // Copies `src` with its top-left corner at (x, y), clipped.
    void blit(const Bitmap& src, int x, int y);

  private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace platform
