// What the game's content costs: at start-up, where the first ContentLibrary
// registers its pictures unpainted and the process looks up the fonts; and in all, once
// every spinner design has been painted and every clip made (what start-up
// cost when everything was made up front). The parts are timed alone too,
// to show where the time goes.
#include <benchmark/benchmark.h>

#include "content/art/pickups.h"
#include "content/art/spinner_design.h"
#include "content/art/ui_art.h"
#include "content/content_library.h"
#include "content/sound/sound_clips.h"
#include "platform/render/texture_registry.h"

namespace {

// Only the process's first library looks the fonts up, so this runs once.
void BM_ContentLibraryFirstBuild(benchmark::State& state) {
    for (auto _ : state) {
        platform::TextureRegistry textures;
        content::ContentLibrary lib(textures);
        benchmark::DoNotOptimize(&lib);
        state.counters["startup_ms"] = lib.startupMilliseconds();
    }
}
BENCHMARK(BM_ContentLibraryFirstBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs after the first build, so it times what is made on request (asking
// for a design's pixels is what paints it) and a registration that paints
// nothing.
void BM_ContentLibraryEverythingElse(benchmark::State& state) {
    for (auto _ : state) {
        platform::TextureRegistry textures;
        content::ContentLibrary lib(textures);
        for (int i = 0; i < content::kSpinnerDesignCount; ++i)
            benchmark::DoNotOptimize(textures.bitmap(lib.spinnerDesign(i).texture));
        benchmark::DoNotOptimize(lib.menuSounds());
        benchmark::DoNotOptimize(lib.matchSounds());
    }
}
BENCHMARK(BM_ContentLibraryEverythingElse)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PaintAllSpinnerDesigns(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (int i = 0; i < content::kSpinnerDesignCount; ++i)
            benchmark::DoNotOptimize(content::paintSpinnerDesign(i, size));
}
BENCHMARK(BM_PaintAllSpinnerDesigns)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_PaintPickupsAndIcons(benchmark::State& state) {
    for (auto _ : state) {
        for (platform::Color c : content::foodDotColors())
            benchmark::DoNotOptimize(content::paintFoodDot(c, 64));
        for (int kind = 1; kind <= 3; ++kind)
            benchmark::DoNotOptimize(content::paintSpeedBooster(kind, 96));
        benchmark::DoNotOptimize(content::paintCoin(96));
        benchmark::DoNotOptimize(content::paintJoystickBase(256));
        for (int i = 0; i <= static_cast<int>(content::Icon::Lock); ++i)
            benchmark::DoNotOptimize(content::paintIcon(static_cast<content::Icon>(i), 128));
    }
}
BENCHMARK(BM_PaintPickupsAndIcons)->Unit(benchmark::kMillisecond);

void BM_SynthesizeSounds(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(content::synthesizeSounds());
}
BENCHMARK(BM_SynthesizeSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
