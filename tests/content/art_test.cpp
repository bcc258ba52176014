/*
 * Paints sprites in memory and measures their pixels instead of comparing them with stored
 * pictures. One helper gives the share of opaque pixels, the other the mean colour distance
 * between two bitmaps; the tests hold these and a few single pixels against loose thresholds. This
 * leaves room to restyle the art while catching blank sprites, filled corners, pickups that look
 * alike and a broken grid tile.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/art/arena.h"
#include "content/art/pickups.h"
#include "content/art/spinner_design.h"
#include "content/art/ui_art.h"

namespace {

using platform::Bitmap;

// Returns 0 to 1. The bitmap must not be empty, or the division is 0 by 0.
double opaqueFraction(const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.at(x, y).a > 128;
    return n / double(b.width() * b.height());
}

// Mean difference per colour channel, from 0 to 255. The loops follow the size of a, so b must be
// at least as large.
double difference(const Bitmap& a, const Bitmap& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            auto p = a.at(x, y), q = b.at(x, y);
            // Weighting by alpha makes fully clear pixels equal whatever colour they carry. Opaque
            // white against a clear pixel gives 255 in each channel.
            sum += std::abs(p.r * p.a - q.r * q.a) / 255.0 +
                   std::abs(p.g * p.a - q.g * q.a) / 255.0 +
                   std::abs(p.b * p.a - q.b * q.a) / 255.0;
        }
    return sum / (a.width() * a.height() * 3.0);
}

// Round sprites leave their corners clear; every sprite shows something.
TEST(Art, EverySpritePaintsInsideItsBounds) {
    using content::Icon;
    struct Case {
        std::string name;
        std::function<Bitmap()> paint;
        // Chooses the check: clear corners if true, a filled centre if false.
        bool round;
    };
    std::vector<Case> cases = {
        {"food", [] { return content::paintFoodDot(content::foodDotColors()[0], 48); }, true},
        {"dropped", [] { return content::paintDroppedDot(content::droppedDotColors()[0], 48); },
         true},
        {"coin", [] { return content::paintCoin(48); }, true},
        {"halo", [] { return content::paintBodyHalo(64); }, true},
        {"joystick", [] { return content::paintJoystickBase(96); }, true},
        {"knob", [] { return content::paintJoystickKnob(48); }, true},
        {"panel",
         [] {
             return content::paintPanel(120, 60, 16, {0, 0, 0, 0.5f});
         },
         false},
        {"button",
         [] {
             return content::paintButton(120, 48, {0.2f, 0.8f, 0.3f, 1});
         },
         false},
    };
    for (int kind = 1; kind <= 3; ++kind)
        cases.push_back({"booster" + std::to_string(kind),
                         [kind] { return content::paintSpeedBooster(kind, 48); }, true});
    for (Icon icon : {Icon::ArrowLeft, Icon::ArrowRight, Icon::Tick, Icon::SoundOn, Icon::SoundOff,
                      Icon::Pause, Icon::Lock})
        cases.push_back({"icon" + std::to_string(int(icon)),
                         [icon] { return content::paintIcon(icon, 48); }, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap b = c.paint();
        // Stops here on an empty bitmap, before any pixel is read.
        ASSERT_FALSE(b.empty());
        if (c.name != "halo") {
            EXPECT_GT(opaqueFraction(b), 0.05);
        }
        if (c.round) {
            EXPECT_LT(b.at(0, 0).a, 8);
            EXPECT_LT(b.at(b.width() - 1, b.height() - 1).a, 8);
        } else {
            // The panel is painted at half alpha, about 127, so the bound lies below that.
            EXPECT_GT(b.at(b.width() / 2, b.height() / 2).a, 100);
        }
    }
}

// The three boosters, a coin and a food dot must be told apart at a glance.
TEST(Art, PickupsDifferFromEachOther) {
    // All are painted at 48, as the pixel-by-pixel comparison needs.
    std::vector<Bitmap> pickups = {content::paintSpeedBooster(1, 48),
                                   content::paintSpeedBooster(2, 48),
                                   content::paintSpeedBooster(3, 48), content::paintCoin(48),
                                   content::paintFoodDot(content::foodDotColors()[2], 48)};
    // Starting b at a + 1 takes each pair once and never a sprite with itself: 10 pairs for 5
    // pickups.
    for (size_t a = 0; a < pickups.size(); ++a)
        for (size_t b = a + 1; b < pickups.size(); ++b)
            EXPECT_GT(difference(pickups[a], pickups[b]), 20.0) << a << " vs " << b;
}

TEST(Art, GridTileRepeatsWithoutASeam) {
    Bitmap t = content::paintGridTile(32);
    // The line sits on the tile's edges: the first and last rows match,
    // and the middle of the tile is clear.
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(t.at(x, 0), t.at(x, 31)) << x;
    EXPECT_EQ(t.at(16, 16).a, 0);
    // Without this a wholly clear tile would pass the checks above.
    EXPECT_GT(t.at(16, 0).a, 0);
}

}  // namespace
