/*
 * Composes one tall sheet: a grid of numbered spinner cards, then three floor bands that each
 * repeat the same row of pickups and row of UI pieces. The painters are called directly at sizes
 * chosen for the sheet, not through the registered sprites. Later drawing covers earlier drawing,
 * so the order of calls is the stacking order.
 */
#include "content/gallery.h"

#include "content/art/arena.h"
#include "content/art/pickups.h"
#include "content/art/spinner_design.h"
#include "content/art/ui_art.h"
#include "content/paint/color.h"
#include "content/paint/digits.h"
#include "content/paint/painter.h"
#include "content/paint/sdf.h"

namespace content {

namespace {

constexpr int kCell = 200;
constexpr int kColumns = 6;
constexpr int kMargin = 24;
// 2 * 24 + 6 * 200 = 1248 pixels.
constexpr int kWidth = kMargin * 2 + kColumns * kCell;
constexpr int kBand = 250;

void drawOver(Bitmap& sheet, const Bitmap& sprite, int x, int y) {
    for (int sy = 0; sy < sprite.height(); ++sy)
        for (int sx = 0; sx < sprite.width(); ++sx) {
            platform::Rgba8 s = sprite.at(sx, sy);
            if (s.a) sheet.blend(x + sx, y + sy, s.toColor());
        }
}

// Takes the centre, where drawOver takes the top-left corner: a 44 px dot centred at x = 44 starts
// at 22.
void drawCentred(Bitmap& sheet, const Bitmap& sprite, int cx, int cy) {
    drawOver(sheet, sprite, cx - sprite.width() / 2, cy - sprite.height() / 2);
}

void paintSpinnerCards(Bitmap& sheet, Painter& px) {
    for (int i = 0; i < kSpinnerDesignCount; ++i) {
        // Fills row by row: i = 7 is column 1 of row 1, so its cell starts at (224, 224).
        int cx = kMargin + (i % kColumns) * kCell, cy = kMargin + (i / kColumns) * kCell;
        Vec2 centre{cx + kCell / 2.0f, cy + kCell / 2.0f};
        px.fill(
            {float(cx), float(cy), float(cx + kCell), float(cy + kCell)},
            [&](Vec2 p) {
                return sdf::roundedBox(p, centre, {kCell / 2.0f - 8, kCell / 2.0f - 8}, 18);
            },
            [&](Vec2 p, float) { return mix(hex(0x34477A), hex(0x26345C), (p.y - cy) / kCell); });
        // 16 px on the left centres the 168 px design in the 200 px cell. The number goes on last
        // so that the design cannot hide it.
        drawOver(sheet, paintSpinnerDesign(i, 168), cx + 16, cy + 12);
        paintNumber(px, i + 1, {cx + 32.0f, cy + 30.0f}, 22, Color{1, 1, 1, 1}, hex(0x10182E));
    }
}

// One band of the arena floor with everything that is drawn on it.
void paintBand(Bitmap& sheet, int top, Color floor) {
    Bitmap tile = paintGridTile(50);
    for (int y = top; y < top + kBand; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Writes the floor colour outright, then blends the grid over it. Counting rows from
            // the band's top starts each band on a whole tile, and 250 px holds exactly five.
            sheet.at(x, y) = platform::Rgba8::from(floor);
            platform::Rgba8 t = tile.at(x % 50, (y - top) % 50);
            if (t.a) sheet.blend(x, y, t.toColor());
        }
    // A cursor moving right, advanced by hand after each piece. It is a centre for drawCentred but
    // a left edge for the buttons and the panel, which subtract half their height to sit centred
    // on the row.
    int x = kMargin + 20;
    const int row1 = top + 60, row2 = top + 180;
    for (Color c : foodDotColors()) {
        drawCentred(sheet, paintFoodDot(c, 44), x, row1);
        x += 46;
    }
    x += 20;
    for (Color c : droppedDotColors()) {
        drawCentred(sheet, paintDroppedDot(c, 44), x, row1);
        x += 48;
    }
    x += 30;
    drawCentred(sheet, paintCoin(64), x, row1);
    x += 90;
    for (int kind = 1; kind <= 3; ++kind) {
        drawCentred(sheet, paintSpeedBooster(kind, 80), x, row1);
        x += 92;
    }
    x += 40;
    // The halo goes first; the 96 px design over it leaves a 7 px ring showing.
    drawCentred(sheet, paintBodyHalo(110), x, row1);
    drawCentred(sheet, paintSpinnerDesign(6, 96), x, row1);
    x += 120;
    drawCentred(sheet, paintJoystickBase(110), x, row1);
    drawCentred(sheet, paintJoystickKnob(52), x + 14, row1 - 14);

    x = kMargin + 30;
    for (Icon icon : {Icon::ArrowLeft, Icon::ArrowRight, Icon::Tick, Icon::SoundOn, Icon::SoundOff,
                      Icon::Pause, Icon::Lock}) {
        drawCentred(sheet, paintIcon(icon, 72), x, row2);
        x += 78;
    }
    for (Color c : {hex(0x2ECC55), hex(0x2F8CFF), hex(0xFF8A1F)}) {
        drawOver(sheet, paintButton(120, 56, c), x, row2 - 28);
        x += 132;
    }
    drawOver(sheet, paintPanel(150, 90, 22, Color{0.05f, 0.07f, 0.16f, 0.55f}), x, row2 - 45);
}

}  // namespace

Bitmap paintGallery() {
    // Rounds up so a part-filled last row gets its space: 30 designs need 5 rows, 31 would need 6.
    const int rows = (kSpinnerDesignCount + kColumns - 1) / kColumns;
    const int cardsHeight = kMargin * 2 + rows * kCell;
    const auto& floors = arenaBackgroundColors();
    // Reads index 4, so the palette must keep at least five colours.
    const Color bandFloors[] = {floors[0], floors[1], floors[4]};
    Bitmap sheet(kWidth, cardsHeight + kBand * 3, platform::Rgba8::from(hex(0x1A2444)));
    Painter px = Painter::pixels(sheet);
    paintSpinnerCards(sheet, px);
    for (int i = 0; i < 3; ++i)
        paintBand(sheet, cardsHeight + i * kBand, bandFloors[i]);
    return sheet;
}

}  // namespace content
