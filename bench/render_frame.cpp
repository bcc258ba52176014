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
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/baseline_renderer.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/texture_registry.h"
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
constexpr float kPixelsPerUnit = kHeight / (2 * kOrthographicSize);
// A world label's line in world units, and its outline's share of the em
// size (as the renderer draws world labels).
constexpr float kLabelLine = 0.6f, kLabelOutline = 0.12f;

// "Player 4" on the even labels, a changing mass on the odd ones.
std::string labelText(int i, int frame) {
    return i % 2 == 0 ? "Player " + std::to_string(i)
                      : std::to_string(100 + (frame * 7 + i * 13) % 900);
}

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

TextureId atlasTexture(World& world) {
    return texturesOf(world).registerTexture(atlasBitmap(), "bench-atlas");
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

// The game's side: a window backend and a world of sprite renderers and
// world labels laid out as scene() says.
class GameFrame {
  public:
    GameFrame(int count, int labels, bool hud) : backend_(world_, config()) {
        if (!backend_.ok()) return;
        applicationOf(world_).vSyncCount = 0;
        Camera* camera = world_.createObject("camera").addComponent<Camera>();
        camera->orthographicSize = kOrthographicSize;
        const TextureId atlas = atlasTexture(world_);
        for (const Placed& p : scene(count)) {
            GameObject& o = world_.createObject("sprite");
            o.transform().setLocalPosition({p.x, p.y, 0});
            o.transform().setLocalEulerAngles({0, 0, p.degrees});
            o.transform().setLocalScale(p.size);
            auto* r = o.addComponent<SpriteRenderer>();
            r->sprite.texture = atlas;
            r->sprite.x = (p.cell % 2) * kCell, r->sprite.y = (p.cell / 2) * kCell;
            r->sprite.w = r->sprite.h = kCell;
            r->sprite.pixelsPerUnit = kCell;
            r->tint = p.tint;
            r->sortingOrder = p.cell;
        }
        const std::vector<Placed> spots = scene(labels);
        for (int i = 0; i < labels; ++i) {
            GameObject& o = world_.createObject("label");
            o.transform().setLocalPosition({spots[i].x, spots[i].y, 0});
            auto* l = o.addComponent<TextLabel>();
            l->lineHeight = kLabelLine;
            if (i % 2 == 0) {
                l->text = labelText(i, 0);
            } else {
                masses_.push_back(l);
            }
        }
        if (hud) addHud(world_);
        for (int i = 0; i < 5; ++i)
            frame();  // uploads, glyphs, buffers
    }
    bool ok() const { return backend_.ok(); }
    const std::string& error() const { return backend_.error(); }
    // One frame with new numbers in half the labels, waited for.
    void frame() {
        for (size_t i = 0; i < masses_.size(); ++i)
            masses_[i]->text = labelText(int(2 * i + 1), frames_);
        ++frames_;
        world_.runFrame(1.0 / 60.0);
        backend_.waitForRenderer();
    }
    SdlBackend& backend() { return backend_; }

  private:
    static SdlBackendConfig config() {
        const content::FontPaths fonts = content::findFonts();
        SdlBackendConfig c;
        c.width = kWidth, c.height = kHeight;
        c.bodyFont = fonts.body, c.bodyBoldFont = fonts.bodyBold;
        c.displayFont = fonts.display;
        return c;
    }
    World world_;
    SdlBackend backend_;
    std::vector<TextLabel*> masses_;
    int frames_ = 0;
};

// The bare side: the same sprites in the order the game draws them (by
// sorting order, which is the cell, then creation; the order changes what
// the rasterizer costs), and the same labels, in screen pixels.
class BareFrame {
  public:
    BareFrame(int count, int labels)
        : bare_(kWidth, kHeight, atlasBitmap(), content::findFonts().bodyBold,
                kLabelLine * kPixelsPerUnit, kLabelOutline) {
        if (!bare_.ok()) return;
        std::vector<Placed> placed = scene(count);
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed& a, const Placed& b) { return a.cell < b.cell; });
        for (const Placed& p : placed) {
            const float u0 = (p.cell % 2) * 0.5f, v0 = (p.cell / 2) * 0.5f;
            const Vec2 at = onScreen(p);
            sprites_.push_back({at.x, at.y, p.size * kPixelsPerUnit, p.size * kPixelsPerUnit,
                                p.degrees, u0, v0, u0 + 0.5f, v0 + 0.5f, p.tint});
        }
        const std::vector<Placed> spots = scene(labels);
        for (int i = 0; i < labels; ++i) {
            const Vec2 at = onScreen(spots[i]);
            labels_.push_back({at.x, at.y, labelText(i, 0)});
        }
        for (int i = 0; i < 5; ++i)
            frame();
    }
    bool ok() const { return bare_.ok(); }
    const std::string& error() const { return bare_.error(); }
    void frame() {
        for (size_t i = 1; i < labels_.size(); i += 2)
            labels_[i].text = labelText(int(i), frames_);
        ++frames_;
        bare_.drawFrame(sprites_, labels_, background_);
    }
    BaselineRenderer& renderer() { return bare_; }

  private:
    static Vec2 onScreen(const Placed& p) {
        return {kWidth / 2 + p.x * kPixelsPerUnit, kHeight / 2 - p.y * kPixelsPerUnit};
    }
    BaselineRenderer bare_;
    std::vector<BaselineSprite> sprites_;
    std::vector<BaselineLabel> labels_;
    const Color background_ = Camera().backgroundColor;
    int frames_ = 0;
};

// The measured frames, out of line so that callgrind can count them alone:
// --toggle-collect='*measured*'.
[[gnu::noinline]] void measuredGameFrame(GameFrame& game) {
    game.frame();
}
[[gnu::noinline]] void measuredBareFrame(BareFrame& bare) {
    bare.frame();
}

void gameBenchmark(benchmark::State& state, bool hud) {
    const int count = static_cast<int>(state.range(0));
    const int labels = static_cast<int>(state.range(1));
    GameFrame game(count, labels, hud);
    if (!game.ok()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    int64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const int64_t before = gAllocations.load();
        measuredGameFrame(game);
        allocations += gAllocations.load() - before;
        ++frames;
    }
    const SdlBackend::FrameStats& stats = game.backend().lastFrameStats();
    state.counters["sprites"] = stats.sprites;
    state.counters["labels"] = stats.labels;
    state.counters["ui_elements"] = stats.uiElements;
    state.counters["geometry_calls"] = stats.geometryCalls;
    state.counters["quads"] = stats.quads;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / frames : 0;
    state.SetLabel(game.backend().rendererName());
}

void BM_BackendFrame(benchmark::State& state) {
    gameBenchmark(state, false);
}
BENCHMARK(BM_BackendFrame)
    ->ArgsProduct({{500, 2000, 10000}, {kLabels, 0}})
    ->ArgNames({"sprites", "labels"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same with the match's HUD over it: canvases, images, text.
void BM_BackendFrameWithHud(benchmark::State& state) {
    gameBenchmark(state, true);
}
BENCHMARK(BM_BackendFrameWithHud)
    ->Args({2000, kLabels})
    ->ArgNames({"sprites", "labels"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_BareSdlFrame(benchmark::State& state) {
    BareFrame bare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!bare.ok()) {
        state.SkipWithError(bare.error().c_str());
        return;
    }
    for (auto _ : state)
        measuredBareFrame(bare);
    state.counters["quads"] = bare.renderer().quads();
    state.SetLabel(bare.renderer().rendererName());
}
BENCHMARK(BM_BareSdlFrame)
    ->ArgsProduct({{500, 2000, 10000}, {kLabels}})
    ->ArgNames({"sprites", "labels"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Both sides in one loop, a game frame and then a bare frame in every
// iteration, so that the load of a shared machine falls on both alike. The
// time is the game's; bare_ms is the bare program's and ratio the one over
// the other, per repetition (the median of the repetitions is the figure).
void BM_FrameAgainstBare(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    GameFrame game(count, kLabels, false);
    BareFrame bare(count, kLabels);
    if (!game.ok() || !bare.ok()) {
        state.SkipWithError((game.ok() ? bare.error() : game.error()).c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        measuredGameFrame(game);
        const Clock::time_point t1 = Clock::now();
        measuredBareFrame(bare);
        const Clock::time_point t2 = Clock::now();
        const double g = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += g;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(g);
    }
    const double frames = double(state.iterations());
    state.counters["bare_ms"] = bareSeconds * 1e3 / frames;
    state.counters["ratio"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
    state.counters["game_quads"] = game.backend().lastFrameStats().quads;
    state.counters["bare_quads"] = bare.renderer().quads();
}
BENCHMARK(BM_FrameAgainstBare)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(10000)
    ->ArgName("sprites")
    ->UseManualTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.5)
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
