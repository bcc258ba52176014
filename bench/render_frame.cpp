// One rendered frame of the window backend, with 500, 2,000 and 10,000
// sprites and 60 world labels whose numbers change every frame, against a
// bare SDL program drawing the same sprite list in one SDL_RenderGeometry
// call. Both wait for the renderer to finish before the clock stops (Mesa's
// rasterizer works long after the calls return).
//
// Runs on SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise
// (x11 under Xvfb). The allocs_per_frame counter counts heap allocations of
// a warm frame: the render path should add none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/sdl/baseline_renderer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include "content/text/fonts.h"

namespace {
std::atomic<int64_t> gAllocations{0};
}  // namespace

// Kept out of line: inlined, GCC pairs the malloc and free across them and
// warns of a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace platform;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kLabels = 60;
constexpr float kOrthographicSize = 10;
constexpr int kCell = 128;  // one design per cell of a 2 x 2 atlas

// Four shaded discs in one texture, so that every sprite can share it.
const Bitmap& atlasBitmap() {
    static const Bitmap atlas = [] {
        Bitmap b(2 * kCell, 2 * kCell);
        const Color colours[4] = {Color::rgb(255, 90, 90), Color::rgb(90, 200, 255),
                                  Color::rgb(255, 210, 60), Color::rgb(130, 230, 120)};
        for (int cell = 0; cell < 4; ++cell) {
            const int ox = (cell % 2) * kCell, oy = (cell / 2) * kCell;
            const float r = kCell / 2.0f - 2;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    const float dx = x + 0.5f - kCell / 2.0f, dy = y + 0.5f - kCell / 2.0f;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    const Color c = colours[cell];
                    const float light = 1.1f - 0.4f * d / r;
                    b.blend(ox + x, oy + y, Color{c.r * light, c.g * light, c.b * light, 1},
                            clamp01(r - d));
                }
        }
        return b;
    }();
    return atlas;
}

TextureId atlasTexture() {
    static const TextureId id = registerTexture(atlasBitmap(), "bench-atlas");
    return id;
}

// The same pseudo-random scene for both renderers.
struct Placed {
    float x, y, size, degrees;
    int cell;
    Color tint;
};
std::vector<Placed> scene(int count) {
    std::vector<Placed> out;
    uint32_t s = 12345;
    auto next = [&] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / float(1 << 24);
    };
    const float halfW = kOrthographicSize * kWidth / kHeight, halfH = kOrthographicSize;
    for (int i = 0; i < count; ++i)
        out.push_back({(next() * 2 - 1) * halfW, (next() * 2 - 1) * halfH, 0.3f + next() * 0.9f,
                       next() * 360, i % 4,
                       Color{0.6f + 0.4f * next(), 0.6f + 0.4f * next(), 1, 1}});
    return out;
}

// A HUD like the match's: a panel with rows of text and a button.
void addHud(World& world) {
    GameObject& canvas = world.createObject("hud");
    canvas.addComponent<Canvas>();
    auto element = [&](GameObject& parent, Vec2 at, Vec2 size) -> GameObject& {
        GameObject& o = world.createObject("element", &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(at);
        return o;
    };
    GameObject& panel = element(canvas, {700, 300}, {400, 360});
    panel.addComponent<Image>()->tint = Color{0, 0, 0, 0.4f};
    for (int row = 0; row < 6; ++row) {
        GameObject& line = element(panel, {0, 140 - row * 56.0f}, {380, 50});
        auto* t = line.addComponent<Text>();
        t->text = "Player " + std::to_string(row) + "   " + std::to_string(100 + row);
        t->fontSize = 34;
    }
    GameObject& button = element(canvas, {-800, 420}, {120, 120});
    button.addComponent<Image>()->tint = Color::rgb(60, 140, 255);
    button.addComponent<Button>();
}

void frameBenchmark(benchmark::State& state, bool hud) {
    const int count = static_cast<int>(state.range(0));
    const int labels = static_cast<int>(state.range(1));
    World world;
    const content::FontPaths fonts = content::findFonts();
    SdlBackendConfig config;
    config.width = kWidth, config.height = kHeight;
    config.bodyFont = fonts.body, config.bodyBoldFont = fonts.bodyBold;
    config.displayFont = fonts.display;
    SdlBackend backend(world, config);
    if (!backend.ok()) {
        state.SkipWithError(backend.error().c_str());
        return;
    }
    applicationOf(world).vSyncCount = 0;
    Camera* camera = world.createObject("camera").addComponent<Camera>();
    camera->orthographicSize = kOrthographicSize;
    for (const Placed& p : scene(count)) {
        GameObject& o = world.createObject("sprite");
        o.transform().setLocalPosition({p.x, p.y, 0});
        o.transform().setLocalEulerAngles({0, 0, p.degrees});
        o.transform().setLocalScale(p.size);
        auto* r = o.addComponent<SpriteRenderer>();
        r->sprite.texture = atlasTexture();
        r->sprite.x = (p.cell % 2) * kCell, r->sprite.y = (p.cell / 2) * kCell;
        r->sprite.w = r->sprite.h = kCell;
        r->sprite.pixelsPerUnit = kCell;
        r->tint = p.tint;
        r->sortingOrder = p.cell;
    }
    std::vector<TextLabel*> masses;
    const std::vector<Placed> spots = scene(labels);
    for (int i = 0; i < labels; ++i) {
        GameObject& o = world.createObject("label");
        o.transform().setLocalPosition({spots[i].x, spots[i].y, 0});
        auto* l = o.addComponent<TextLabel>();
        l->lineHeight = 0.6f;
        if (i % 2 == 0) {
            l->text = "Player " + std::to_string(i);
        } else {
            masses.push_back(l);
        }
    }
    if (hud) addHud(world);
    auto frame = [&](int n) {
        for (size_t i = 0; i < masses.size(); ++i)
            masses[i]->text = std::to_string(100 + (n * 7 + i * 13) % 900);
        world.runFrame(1.0 / 60.0);
        backend.waitForRenderer();
    };
    for (int i = 0; i < 5; ++i)
        frame(i);  // uploads, glyphs, buffers

    int n = 5;
    int64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const int64_t before = gAllocations.load();
        frame(n++);
        allocations += gAllocations.load() - before;
        ++frames;
    }
    const SdlBackend::FrameStats& stats = backend.lastFrameStats();
    state.counters["sprites"] = stats.sprites;
    state.counters["labels"] = stats.labels;
    state.counters["ui_elements"] = stats.uiElements;
    state.counters["geometry_calls"] = stats.geometryCalls;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / frames : 0;
    state.SetLabel(backend.rendererName());
}

void BM_BackendFrame(benchmark::State& state) {
    frameBenchmark(state, false);
}
BENCHMARK(BM_BackendFrame)
    ->ArgsProduct({{500, 2000, 10000}, {kLabels, 0}})
    ->ArgNames({"sprites", "labels"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same with the match's HUD over it: canvases, images, text.
void BM_BackendFrameWithHud(benchmark::State& state) {
    frameBenchmark(state, true);
}
BENCHMARK(BM_BackendFrameWithHud)
    ->Args({2000, kLabels})
    ->ArgNames({"sprites", "labels"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_BareSdlFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BaselineRenderer bare(kWidth, kHeight, atlasBitmap());
    if (!bare.ok()) {
        state.SkipWithError(bare.error().c_str());
        return;
    }
    // The list as the backend would draw it: screen pixels, 72 / 2 pixels a unit.
    const float ppu = kHeight / (2 * kOrthographicSize);
    // In the order the backend draws them (by sorting order, which is the
    // cell, then creation): the order changes what the rasterizer costs.
    std::vector<Placed> placed = scene(count);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.cell < b.cell; });
    std::vector<BaselineSprite> sprites;
    for (const Placed& p : placed) {
        const float u0 = (p.cell % 2) * 0.5f, v0 = (p.cell / 2) * 0.5f;
        sprites.push_back({kWidth / 2 + p.x * ppu, kHeight / 2 - p.y * ppu, p.size * ppu,
                           p.size * ppu, p.degrees, u0, v0, u0 + 0.5f, v0 + 0.5f, p.tint});
    }
    const Color background = Camera().backgroundColor;
    for (int i = 0; i < 5; ++i)
        bare.drawFrame(sprites, background);
    for (auto _ : state)
        bare.drawFrame(sprites, background);
    state.counters["sprites"] = count;
    state.SetLabel(bare.rendererName());
}
BENCHMARK(BM_BareSdlFrame)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(10000)
    ->ArgName("sprites")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Without a display the offscreen driver still gives an OpenGL renderer.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
