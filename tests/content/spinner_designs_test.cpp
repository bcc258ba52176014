/*
 * Paints the spinner designs at a small size and judges the pixels: how much of the square is
 * covered, whether corners are clear, and how far designs differ from each other. The distance
 * measure is shared by the comparison of designs and by the index test, where zero means the same
 * picture. The threshold for "different" is itself tested against deliberate near copies.
 */
#include "content/art/spinner_design.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Bitmap;

constexpr int kSize = 64;

// Only pixels with alpha above 200 count, so soft edges and faint shading do not add to the
// covered area.
double coveredFraction(const Bitmap& b) {
    int covered = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            covered += b.at(x, y).a > 200;
    return covered / double(b.width() * b.height());
}

// Mean difference per pixel and channel, colour weighted by alpha, in 0..255.
double difference(const Bitmap& a, const Bitmap& b) {
    // Both bitmaps must have the same size, since the loops take their bounds from the first
    // alone.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            auto p = a.at(x, y), q = b.at(x, y);
            // Weighting makes the colour of a fully transparent pixel irrelevant: with alpha 0
            // each channel becomes 0.
            auto w = [](uint8_t c, uint8_t alpha) { return c * alpha / 255.0; };
            sum += std::abs(w(p.r, p.a) - w(q.r, q.a)) + std::abs(w(p.g, p.a) - w(q.g, q.a)) +
                   std::abs(w(p.b, p.a) - w(q.b, q.a)) + std::abs(p.a - q.a);
        }
    // Four terms per pixel, three colours and alpha. Opaque black against full transparency
    // differs in alpha only and scores 255 / 4 = 63.75.
    return sum / (a.width() * a.height() * 4.0);
}

TEST(SpinnerDesigns, EveryDesignPaintsASpinnerShapedSprite) {
    for (int i = 0; i < content::kSpinnerDesignCount; ++i) {
        SCOPED_TRACE(i + 1);
        const auto& d = content::spinnerDesigns()[i];
        EXPECT_GE(d.lobes, 2);
        EXPECT_LE(d.lobes, 6);
        Bitmap b = content::paintSpinnerDesign(i, kSize);
        ASSERT_EQ(b.width(), kSize);
        ASSERT_EQ(b.height(), kSize);
        double covered = coveredFraction(b);
        EXPECT_GT(covered, 0.15);
        EXPECT_LT(covered, 0.75) << "a spinner has gaps between its lobes";
        // The outline stays inside its circle: the corners are clear.
        EXPECT_EQ(b.at(0, 0).a, 0);
        EXPECT_EQ(b.at(kSize - 1, kSize - 1).a, 0);
    }
}

TEST(SpinnerDesigns, NoTwoDesignsLookAlike) {
    std::vector<Bitmap> sprites;
    for (int i = 0; i < content::kSpinnerDesignCount; ++i)
        sprites.push_back(content::paintSpinnerDesign(i, kSize));
    // Above any possible score, which cannot exceed 255, so the first pair replaces it.
    double closest = 1e9;
    int closestA = 0, closestB = 0;
    // Starting b after a visits each pair once and never compares a design with itself, which
    // would score 0. Thirty designs make 435 pairs.
    for (int a = 0; a < content::kSpinnerDesignCount; ++a)
        for (int b = a + 1; b < content::kSpinnerDesignCount; ++b) {
            double d = difference(sprites[a], sprites[b]);
            if (d < closest) closest = d, closestA = a + 1, closestB = b + 1;
        }
    // The bar sits above what a near copy scores (the same design with other
    // bearings, or its colours nudged), so it tells designs apart for real.
    content::SpinnerDesign variant = content::spinnerDesigns()[0];
    variant.bearing = content::SpinnerBearing::Gold;
    content::SpinnerDesign nudged = content::spinnerDesigns()[0];
    nudged.primary.g += 0.15f;
    // The larger of the two near-copy scores is kept, so both variants must stay under the bar.
    const double nearCopy = std::max(difference(sprites[0], content::paintSpinner(variant, kSize)),
                                     difference(sprites[0], content::paintSpinner(nudged, kSize)));
    // Has to lie between the near-copy score and the closest pair. A new design that fails the
    // second check is too similar to an existing one; raising or lowering the bar has to keep both
    // checks true.
    const double bar = 8.0;
    EXPECT_LT(nearCopy, bar) << nearCopy;
    EXPECT_GT(closest, bar) << "designs " << closestA << " and " << closestB;
}

TEST(SpinnerDesigns, OutOfRangeIndicesPaintTheNearestDesign) {
    // Indices clamp: -3 paints design 0 and 99 paints design 29.
    EXPECT_EQ(difference(content::paintSpinnerDesign(-3, 32), content::paintSpinnerDesign(0, 32)),
              0);
    EXPECT_EQ(difference(content::paintSpinnerDesign(99, 32), content::paintSpinnerDesign(29, 32)),
              0);
}

}  // namespace
