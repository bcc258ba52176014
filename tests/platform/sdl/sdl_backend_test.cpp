// The window backend drawing real frames with SDL's offscreen driver (ctest
// sets SDL_VIDEODRIVER=offscreen; the same runs under Xvfb). Each test
// builds a small world, renders it and reads the frame back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gui.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/sdl/sdl_fixture.h"

namespace {

using namespace platform;

using SdlBackendTest = spintest::SdlBackendFixture;
using spintest::kBackground;

::testing::AssertionResult near(Rgba8 actual, Rgba8 expected, int tolerance = 6) {
    // A channel passes when it is off by at most the tolerance, so 249 still matches 255 by
    // default. Alpha takes no part.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << "), wanted (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

const Rgba8 kBackground8 = Rgba8::from(kBackground);

TEST_F(SdlBackendTest, WorldSpritesAreDrawnInPlaceOrderedTintedRotatedAndBatched) {
    const Sprite red = solidSprite({255, 0, 0, 255}, "test-red");
    const Sprite white = whiteSprite();
    // A few hundred small sprites in the lower-left quarter, sharing one texture.
    for (int i = 0; i < 300; ++i)
        addSprite(white, {-8.5f + (i % 20) * 0.2f, -4.5f + (i / 20) * 0.2f},
                  Color{0.2f + (i % 5) * 0.15f, 0.5f, 0.9f, 1}, 0)
            .transform()
            .setLocalScale(0.15f);
    addSprite(red, {3, 2});
    // Higher sorting order wins although it was made first; at equal
    // orders the later one is on top.
    addSprite(white, {-3, 2}, Color{0, 0, 1, 1}, 5);
    addSprite(white, {-3, 2}, Color{0, 1, 0, 1}, 1);
    addSprite(white, {-1, 2}, Color{1, 1, 0, 1}, 2);
    addSprite(white, {-1, 2}, Color{1, 0, 1, 1}, 2);
    // A bar two units by a fifth, turned upright by its parent's rotation
    // and doubled in length by its parent's scale.
    GameObject& pivot = world.createObject("pivot");
    // The parent's scale makes the bar 2 by 0.2 units, then its rotation stands it up: centred on
    // (3, -2), it covers y from -3 to -1 and x from 2.9 to 3.1. The samples at y -1.1 and at x 3.5
    // therefore tell a turned bar from a lying one, which would cover the second point and miss
    // the first.
    pivot.transform().setLocalPosition({3, -2, 0});
    pivot.transform().setLocalEulerAngles({0, 0, 90});
    pivot.transform().setLocalScale(Vec3{2, 1, 1});
    SpriteRenderer& bar = addSprite(white, {0, 0}, Color{1, 0.5f, 0, 1}, 0, &pivot);
    bar.transform().setLocalScale(Vec3{1, 0.2f, 1});

    frame();
    // pixel counts rows from the bottom, so row 715 of 720 is near the top.
    EXPECT_TRUE(near(pixel(5, 715), kBackground8)) << "top-left corner shows the camera colour";
    EXPECT_TRUE(near(pixel(worldX(3), worldY(2)), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(worldX(-3), worldY(2)), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(worldX(-1), worldY(2)), {255, 0, 255, 255}));
    // Upright and two units long: drawn 0.9 units above the centre, not beside it.
    EXPECT_TRUE(near(pixel(worldX(3), worldY(-2 + 0.9f)), {255, 128, 0, 255}));
    EXPECT_TRUE(near(pixel(worldX(3 + 0.5f), worldY(-2)), kBackground8));
    // A tinted small sprite of the grid: the tint multiplies the white texture.
    EXPECT_TRUE(near(pixel(worldX(-8.5f), worldY(-4.5f)), Rgba8::from(Color{0.2f, 0.5f, 0.9f, 1})));

    const SdlBackend::FrameStats& stats = backend->lastFrameStats();
    // 300 in the grid, the red one, four stacked in two pairs, and the bar.
    EXPECT_EQ(stats.sprites, 306);
    // Two pictures, interleaved by sorting order, share a texture page: one
    // draw call for all of them.
    EXPECT_EQ(stats.geometryCalls, 1);
}

// The world pass keeps its sorted list while nothing changes; a new order,
// a new sprite and a destroyed one must each show in the very next frame.
TEST_F(SdlBackendTest, TheDrawOrderFollowsEveryChangeFromOneFrameToTheNext) {
    const Sprite white = whiteSprite();
    addSprite(white, {0, 0}, Color{0, 0, 1, 1}, 2);
    SpriteRenderer& green = addSprite(white, {0, 0}, Color{0, 1, 0, 1}, 1);
    const Rgba8 blue8{0, 0, 255, 255}, green8{0, 255, 0, 255}, red8{255, 0, 0, 255};
    frame();
    EXPECT_TRUE(near(pixel(worldX(0), worldY(0)), blue8));
    // Nothing changed since the last frame, so this one can be drawn from the kept list.
    frame();
    EXPECT_TRUE(near(pixel(worldX(0), worldY(0)), blue8)) << "an unchanged frame";
    // Assigned straight to the field with no call to announce it, so the backend has to notice the
    // new order while drawing.
    green.sortingOrder = 3;
    frame();
    EXPECT_TRUE(near(pixel(worldX(0), worldY(0)), green8)) << "raised above blue";
    // Shares order 3 with green, so the later creation decides.
    SpriteRenderer& red = addSprite(white, {0, 0}, Color{1, 0, 0, 1}, 3);
    frame();
    EXPECT_TRUE(near(pixel(worldX(0), worldY(0)), red8)) << "later at the same order";
    world.destroy(red.gameObject());
    frame();
    frame();
    EXPECT_TRUE(near(pixel(worldX(0), worldY(0)), green8)) << "red is gone";
}

TEST_F(SdlBackendTest, TransparentSpriteEdgesDoNotDarkenWhenScaled) {
    // A white disc on transparent pixels, drawn at 2.3 times its size so that
    // filtering mixes its edge with the transparent pixels around it.
    Bitmap disc(32, 32);
    // The middle of 32 pixels is 15.5. A radius of 14 leaves two clear pixels on each side: pixel
    // 1 is 14.5 away, pixel 2 is 13.5.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) < 14 * 14)
                disc.at(x, y) = {255, 255, 255, 255};
    // On a white background the clear pixels' black colour, if filtered into the edge, shows up as
    // grey.
    camera()->backgroundColor = Color{1, 1, 1, 1};
    addSprite(registerSprite(disc, "test-disc", 32), {0, 0}).transform().setLocalScale(2.3f);
    frame();
    int darkest = 255;
    // The disc is 28 of 32 pixels wide and the sprite about 166 on screen (72 x 2.3), so the disc
    // spans roughly x 568 to 712 and the scan crosses both edges.
    for (int x = 560; x < 720; ++x)
        darkest = std::min<int>(darkest, pixel(x, 360).r);
    EXPECT_GE(darkest, 250) << "a white sprite on white shows a dark fringe";
}

TEST_F(SdlBackendTest, PackedPicturesKeepTheirOwnEdgeColours) {
    // Packed side by side; drawn nine times their size, filtering at the
    // red square's edge must not reach into its neighbour.
    const Sprite red = registerSprite(Bitmap(16, 16, {255, 0, 0, 255}), "test-red-16", 16);
    registerSprite(Bitmap(16, 16, {0, 0, 255, 255}), "test-blue-16", 16);
    const Sprite blue = registerSprite(Bitmap(16, 16, {0, 0, 255, 255}), "test-blue-16b", 16);
    addSprite(blue, {-4, 0});  // uploads the neighbour too
    // One unit is 72 pixels, so the doubled sprite covers 144 and one texel nine. Samples one or
    // two pixels inside the edge lie within half a texel of it, where linear filtering also reads
    // the texel outside.
    addSprite(red, {0, 0}).transform().setLocalScale(2);
    frame();
    // The red square spans 144 pixels from 568 to 712.
    for (int x : {569, 570, 640, 710, 711})
        EXPECT_TRUE(near(pixel(x, 360), {255, 0, 0, 255}, 12)) << "at x " << x;
    for (int y : {289, 431})
        EXPECT_TRUE(near(pixel(640, y), {255, 0, 0, 255}, 12)) << "at y " << y;
}

TEST_F(SdlBackendTest, WorldLabelsAreSizedByLineHeightWithAnOutline) {
    GameObject& body = world.createObject("body");
    body.transform().setLocalPosition({0, 0, 0});
    auto* label = body.addComponent<TextLabel>();
    label->text = "HHHH";
    label->lineHeight = 0.5f;  // 36 pixels a line at this zoom
    // Grey lies between the two thresholds below, so background pixels count neither as the white
    // letters nor as the dark outline.
    camera()->backgroundColor = Color::rgb(128, 128, 128);
    frame();
    int top = 720, bottom = -1, dark = 0;
    for (int y = 300; y < 420; ++y)
        for (int x = 500; x < 780; ++x) {
            Rgba8 p = pixel(x, y);
            // Tracks the first and last row with letter pixels; bottom stays -1 when none is
            // found, which the assertion below catches.
            if (p.r > 240) top = std::min(top, y), bottom = std::max(bottom, y);
            if (p.r < 60) ++dark;
        }
    ASSERT_GE(bottom, 0) << "no text was drawn";
    // Capital letters stand about 0.63 of a line high in DejaVu Sans.
    EXPECT_NEAR(bottom - top + 1, 36 * 0.63, 4);
    EXPECT_NEAR((top + bottom) / 2.0, 360, 6) << "the label is centred on its object";
    EXPECT_GT(dark, 50) << "the outline is missing";
    // The label counts once, although its outline is drawn too.
    EXPECT_EQ(backend->lastFrameStats().labels, 1);
}

TEST_F(SdlBackendTest, CanvasImagesTextAndPressedButtons) {
    GameObject& canvas = addCanvas();
    // 1920 x 1080 reference on 1280 x 720: two screen pixels for three units.
    GameObject& panel = addElement(canvas, {-600, 0}, {300, 300});
    panel.addComponent<Image>()->tint = Color::rgb(200, 40, 40);

    // At 300 units right of the centre this lands at 640 + 200 = 840, where the pointer and the
    // colour checks look.
    GameObject& buttonObject = addElement(canvas, {300, 0}, {300, 150});
    auto* buttonImage = buttonObject.addComponent<Image>();
    buttonImage->sprite = whiteSprite();
    buttonImage->tint = Color::rgb(40, 200, 80);
    buttonObject.addComponent<Button>();

    GameObject& half = addElement(canvas, {0, 300}, {300, 100});
    auto* bar = half.addComponent<Image>();
    bar->tint = Color{1, 1, 1, 1};
    // The bar is 200 pixels wide, from x 540 to 740, and half of it ends at 640; the samples lie
    // 50 pixels to either side of that cut.
    bar->fillAmount = 0.5f;

    GameObject& hidden = addElement(canvas, {-600, 300}, {200, 100});
    hidden.addComponent<Image>()->tint = Color{1, 1, 0, 1};
    hidden.setActive(false);

    GameObject& caption = addElement(canvas, {0, -300}, {900, 150});
    // A black backing fills exactly the area scanned below, 340 to 940 by 110 to 210, so that
    // bright pixels there come from the letters.
    caption.addComponent<Image>()->tint = Color{0, 0, 0, 1};
    GameObject& words = addElement(caption, {0, 0}, {900, 150});
    auto* text = words.addComponent<Text>();
    text->text = "HELLO";
    text->fontSize = 60;  // 40 pixels
    text->outline = false;

    frame();
    // Canvas (x, y) from the centre lands at 640 + x * 2/3, 360 + y * 2/3.
    EXPECT_TRUE(near(pixel(240, 360), {200, 40, 40, 255}));
    EXPECT_TRUE(near(pixel(840, 360), {40, 200, 80, 255}));
    EXPECT_TRUE(near(pixel(640 - 50, 560), {255, 255, 255, 255})) << "filled half";
    EXPECT_TRUE(near(pixel(640 + 50, 560), kBackground8)) << "unfilled half";
    EXPECT_TRUE(near(pixel(240, 560), kBackground8)) << "a hidden element was drawn";

    int top = 720, bottom = -1;
    for (int y = 110; y < 210; ++y)
        for (int x = 340; x < 940; ++x)
            if (pixel(x, y).r > 200) top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GE(bottom, 0) << "no text was drawn";
    EXPECT_NEAR(bottom - top + 1, 40 * 0.73, 4) << "capitals of a 40-pixel font";
    EXPECT_NEAR((top + bottom) / 2.0, 160, 6) << "the text is centred in its rectangle";

    EventSystem& events = eventSystemOf(world);
    events.pointerDown(world, 0, {840, 360});
    // Asserted because the darkening checked next depends on the press having reached the button.
    ASSERT_TRUE(buttonObject.getComponent<Button>()->pressed());
    frame();
    const Rgba8 pressed = pixel(840, 360);
    EXPECT_TRUE(near(pressed, Rgba8::from(Color::rgb(40, 200, 80)), 200));
    // Full brightness is 200; it has to drop by more than 20 to count as darker.
    EXPECT_LT(pressed.g, 200 - 20) << "a pressed button looks darker";
    EXPECT_TRUE(near(pixel(240, 360), {200, 40, 40, 255})) << "only the button darkens";
    events.pointerUp(world, 0, {840, 360});
    frame();
    EXPECT_TRUE(near(pixel(840, 360), {40, 200, 80, 255}));
}

TEST_F(SdlBackendTest, TextWrapsAtSpacesInsideItsRectangleAndFollowsItsAlignment) {
    camera()->backgroundColor = Color{0, 0, 0, 1};
    GameObject& canvas = addCanvas();
    // 450 x 300 units: 300 x 200 pixels centred on the screen, x 490..790.
    GameObject& box = addElement(canvas, {0, 0}, {450, 300});
    auto* text = box.addComponent<Text>();
    text->text = "HHHH HHHH HHHH";  // two words fit a line, not three
    text->fontSize = 60;
    text->outline = false;
    text->alignment = TextAlign::Left;
    frame();
    // One entry for each unbroken run of lit rows, holding the last row of that run. Rows 330 to
    // 360 and 380 to 410 would give 360 and 410, so the size is the number of text lines. This
    // works because a capital H has no empty row inside it.
    std::vector<int> litRows;
    int left = 1280, right = -1;
    for (int y = 0; y < 720; ++y) {
        bool lit = false;
        for (int x = 0; x < 1280; ++x)
            if (pixel(x, y).r > 128)
                lit = true, left = std::min(left, x), right = std::max(right, x);
        if (lit && (litRows.empty() || litRows.back() != y - 1)) litRows.push_back(y);
        if (lit) litRows.back() = y;
    }
    EXPECT_EQ(litRows.size(), 2u) << "lines of text";
    EXPECT_GE(left, 490);
    // The six pixels leave room for the blank space a glyph carries at its left side.
    EXPECT_LE(left, 496) << "left-aligned text starts at the rectangle's left edge";
    EXPECT_LE(right, 790) << "a line ran past the rectangle";
}

// A label that must keep to one line (a name field, a leaderboard row)
// either shrinks its text or cuts it with dots; either way nothing leaves
// its rectangle.
TEST_F(SdlBackendTest, TextKeptToOneLineShrinksOrEndsInDotsInsideItsRectangle) {
    camera()->backgroundColor = Color{0, 0, 0, 1};
    GameObject& canvas = addCanvas();
    // 450 x 300 units: 300 x 200 pixels centred on the screen, x 490..790.
    GameObject& box = addElement(canvas, {0, 0}, {450, 300});
    auto* text = box.addComponent<Text>();
    text->text = "HHHH HHHH HHHH";  // wider than the box
    text->fontSize = 60;
    text->outline = false;
    text->alignment = TextAlign::Left;
    struct Ink {
        int lines = 0, left = 1280, right = -1, tallest = 0;
    };
    auto ink = [&] {
        frame();
        Ink k;
        int run = 0;
        for (int y = 0; y < 720; ++y) {
            bool lit = false;
            for (int x = 0; x < 1280; ++x)
                if (pixel(x, y).r > 128) lit = true, k.left = std::min(k.left, x), k.right = std::max(k.right, x);
            if (lit && run == 0) ++k.lines;
            run = lit ? run + 1 : 0;
            k.tallest = std::max(k.tallest, run);
        }
        return k;
    };
    text->overflow = TextOverflow::Wrap;
    const Ink wrapped = ink();
    ASSERT_EQ(wrapped.lines, 2);

    text->overflow = TextOverflow::Shrink;
    const Ink shrunk = ink();
    EXPECT_EQ(shrunk.lines, 1);
    EXPECT_GE(shrunk.left, 490);
    EXPECT_LE(shrunk.right, 790);
    EXPECT_GT(shrunk.right - shrunk.left, 250) << "shrunk just enough to fill the line";
    EXPECT_LT(shrunk.tallest, wrapped.tallest);

    text->overflow = TextOverflow::Ellipsis;
    const Ink cut = ink();
    EXPECT_EQ(cut.lines, 1);
    EXPECT_GE(cut.left, 490);
    EXPECT_LE(cut.right, 790);
    EXPECT_EQ(cut.tallest, wrapped.tallest) << "at its own size";

    // Text that fits is drawn as it is, whatever the mode.
    text->text = "HH";
    const Ink fits = ink();
    text->overflow = TextOverflow::Shrink;
    const Ink fitsShrink = ink();
    EXPECT_EQ(fits.right, fitsShrink.right);
    EXPECT_EQ(fits.tallest, wrapped.tallest);
}

TEST_F(SdlBackendTest, NineSliceImagesKeepTheirCornersAndStretchTheCentre) {
    // 30 x 30: a 10-pixel red frame round a blue centre.
    Bitmap framed(30, 30, {255, 0, 0, 255});
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            framed.at(x, y) = {0, 0, 255, 255};
    Sprite s = registerSprite(framed, "test-framed", 100);
    // Borders are in picture pixels and match the red frame, which leaves the blue centre as the
    // slice that stretches both ways.
    s.borderL = s.borderB = s.borderR = s.borderT = 10;

    GameObject& canvas = addCanvas();
    GameObject& panel = addElement(canvas, {0, 0}, {900, 450});  // 600 x 300 pixels
    panel.addComponent<Image>()->sprite = s;
    frame();
    // Borders of 10 canvas units are under 7 pixels wide at this scale.
    EXPECT_TRUE(near(pixel(340 + 2, 210 + 2), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(640, 360), {0, 0, 255, 255}));
    // The image starts at x 340. Stretched as a single quad, the frame would be a third of 600
    // pixels wide and x 360 would be red.
    EXPECT_TRUE(near(pixel(340 + 20, 360), {0, 0, 255, 255}))
        << "the frame was stretched with the image";
}

// A shaded disc with a soft edge, quickly painted: enough to tell sprites apart.
Sprite discSprite(World& world, Color color, const char* name) {
    const int size = 96;
    Bitmap b(size, size);
    const float r = size / 2.0f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float light = 1.1f - 0.4f * (d / r) - 0.2f * (dy / r);
            b.blend(x, y, Color{color.r * light, color.g * light, color.b * light, 1},
                    clamp01(r - d));
            if (d < r * 0.25f) b.blend(x, y, Color{1, 1, 1, 0.8f}, clamp01(r * 0.25f - d));
        }
    return texturesOf(world).registerSprite(std::move(b), name, 96);
}

TEST_F(SdlBackendTest, AFullFrameGoesToTheScreenshotAndTheGuiQueueIsCleared) {
    const Color colours[] = {Color::rgb(255, 90, 90), Color::rgb(90, 200, 255),
                             Color::rgb(255, 210, 60), Color::rgb(130, 230, 120)};
    Sprite discs[4];
    for (int i = 0; i < 4; ++i)
        discs[i] = discSprite(world, colours[i], "test-disc-shaded");
    for (int i = 0; i < 400; ++i) {
        SpriteRenderer& dot =
            addSprite(discs[i % 4], {-8.6f + (i % 40) * 0.44f, -4.6f + (i / 40) * 0.4f});
        dot.transform().setLocalScale(0.25f);
    }
    const char* names[] = {"Nova", "Kite", "Mango", "Zed"};
    for (int i = 0; i < 4; ++i) {
        GameObject& body = world.createObject(names[i]);
        body.transform().setLocalPosition({-5.0f + i * 3.3f, 1.0f, 0});
        auto* r = body.addComponent<SpriteRenderer>();
        r->sprite = discs[(i + 1) % 4];
        r->sortingOrder = 10;
        body.transform().setLocalScale(1.5f + i * 0.3f);
        GameObject& name = world.createObject("name", &body);
        name.transform().setLocalPosition({0, 0.12f, 0});
        auto* nameLabel = name.addComponent<TextLabel>();
        nameLabel->text = names[i];
        nameLabel->lineHeight = 0.22f;
        GameObject& mass = world.createObject("mass", &body);
        mass.transform().setLocalPosition({0, -0.12f, 0});
        auto* massLabel = mass.addComponent<TextLabel>();
        massLabel->text = std::to_string(10 + i * 17);
        massLabel->lineHeight = 0.18f;
        massLabel->face = FontFace::Body;
    }
    GameObject& canvas = addCanvas();
    GameObject& panel = addElement(canvas, {0, 400}, {900, 160});
    panel.addComponent<Image>()->tint = Color{0, 0, 0, 0.45f};
    GameObject& title = addElement(panel, {0, 0}, {900, 160});
    auto* titleText = title.addComponent<Text>();
    titleText->text = "Spin Arena";
    titleText->fontSize = 90;
    titleText->face = FontFace::Display;
    GameObject& play = addElement(canvas, {0, -420}, {420, 140});
    play.addComponent<Image>()->tint = Color::rgb(60, 200, 90);
    play.addComponent<Button>();
    GameObject& playLabel = addElement(play, {0, 0}, {420, 140});
    auto* playText = playLabel.addComponent<Text>();
    playText->text = "PLAY";
    playText->fontSize = 64;
    playText->face = FontFace::BodyBold;
    guiOf(world).label(12, 12, 400, 40, "FPS 60", 28);

    frame();
    EXPECT_TRUE(guiOf(world).labels().empty()) << "the label queue is cleared every frame";
    int bright = 0;
    for (int y = 720 - 52; y < 720 - 12; ++y)
        for (int x = 12; x < 160; ++x)
            bright += pixel(x, y).r > 200 && pixel(x, y).b > 200;
    EXPECT_GT(bright, 60) << "the immediate-mode label was not drawn";
    EXPECT_EQ(backend->lastFrameStats().labels, 8);

    const std::string path = ::testing::TempDir() + "sdl_backend_frame.png";
    std::remove(path.c_str());
    ASSERT_TRUE(backend->saveScreenshot(path));
    std::ifstream png(path, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    png.seekg(0, std::ios::end);
    EXPECT_GT(png.tellg(), 10000) << "a frame this busy compresses to more than a few bytes";

    frame();  // no label queued this time
    bright = 0;
    for (int y = 720 - 52; y < 720 - 12; ++y)
        for (int x = 12; x < 160; ++x)
            bright += pixel(x, y).r > 200 && pixel(x, y).b > 200;
    EXPECT_EQ(bright, 0) << "a label queued once was drawn twice";
}

TEST_F(SdlBackendTest, NoScreenshotWithoutAKeptFrame) {
    // Set before the frame is drawn, so there is no frame in memory to save; the call must then
    // fail and leave no file behind.
    backend->setKeepLastFrame(false);
    frame();
    const std::string path = ::testing::TempDir() + "sdl_backend_none.png";
    std::remove(path.c_str());
    EXPECT_FALSE(backend->saveScreenshot(path));
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(SdlBackendTest, TextDrawnBeforeTheGlyphAtlasFillsUpStaysIntact) {
    // Copies the 290 by 70 pixel area of the small label, so frames can be compared pixel by pixel
    // with no tolerance.
    auto region = [&] {
        std::vector<Rgba8> out;
        for (int y = 720 - 80; y < 720 - 10; ++y)
            for (int x = 10; x < 300; ++x)
                out.push_back(pixel(x, y));
        return out;
    };
    guiOf(world).label(10, 10, 400, 70, "HEHE 42", 48);
    frame();
    // The reference: the label drawn with nothing else competing for the atlas.
    const std::vector<Rgba8> alone = region();

    // Hundreds of large glyphs, drawn off the screen after the first label:
    // more than the atlas holds, so it is emptied in the middle of the frame.
    std::string many;
    for (uint32_t cp = 0x21; cp < 0x7F; ++cp)
        many += char(cp);
    // Builds two-byte UTF-8 by hand, valid for 0x80 to 0x7FF: the top five bits go into 0xC0 and
    // the low six into 0x80, so 0x391 becomes CE 91.
    for (uint32_t cp = 0x391; cp < 0x3C9; ++cp)  // Greek
        many += std::string{char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
    for (uint32_t cp = 0x410; cp < 0x44F; ++cp)  // Cyrillic
        many += std::string{char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
    // Queued ahead of the large text, so its glyphs are already in use when the atlas is emptied
    // for the others.
    guiOf(world).label(10, 10, 400, 70, "HEHE 42", 48);
    // An x of 3000 lies beyond the 1280-pixel frame: the glyphs take atlas room without touching
    // the compared area.
    guiOf(world).label(3000, 10, 0, 200, many, 190);
    frame();
    EXPECT_EQ(region(), alone);
    guiOf(world).label(10, 10, 400, 70, "HEHE 42", 48);
    frame();
    EXPECT_EQ(region(), alone) << "glyphs placed again after the atlas was emptied differ";
}

TEST(SdlBackendWithoutFonts, DrawsNoTextAndSaysSoOnce) {
    int lines = 0;
    log::setTap([&](const std::string& channel, log::Level, const std::string& line) {
        if (channel == "system" && line.find("font") != std::string::npos) ++lines;
    });
    World world;
    SdlBackendConfig config;
    // Needed because the frame is read back at the end.
    config.keepLastFrame = true;
    SdlBackend backend(world, config);
    ASSERT_TRUE(backend.ok()) << backend.error();
    world.createObject("camera").addComponent<Camera>()->backgroundColor = Color{0, 0, 0, 1};
    auto* label = world.createObject("label").addComponent<TextLabel>();
    label->text = "HHHH";
    label->lineHeight = 2;
    // Both a world label and a queued one need a font, and two frames are drawn, yet a single
    // message is expected.
    guiOf(world).label(10, 10, 300, 60, "FPS 60", 40);
    world.runFrame(1.0 / 60.0);
    world.runFrame(1.0 / 60.0);
    // Removed before lines goes out of scope, because the tap holds a reference to it.
    log::setTap(nullptr);
    EXPECT_EQ(lines, 1);
    const Bitmap& f = backend.lastFrame();
    // The background is black, so a pixel with red in it would be part of a drawn letter.
    int lit = 0;
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x)
            lit += f.at(x, y).r > 0;
    EXPECT_EQ(lit, 0);
}

}  // namespace
