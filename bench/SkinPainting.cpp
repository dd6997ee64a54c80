// SkinPainting: one die skin (six faces with pips) and one repeating surface painted, as a scene
// pays for a new look (the splash shows five skins), and a skin read back from the cache instead.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "art/PaintedCache.h"
#include "art/SkinPainter.h"
#include "authoring/DieTemplates.h"

namespace {

// Argument: the index of the skin in DieSkins (a marble and a wood).
void BM_PaintDieSkin(benchmark::State& state) {
    const Material material = DieMaterial(DieSkins[static_cast<std::size_t>(state.range(0))]);
    for (auto _ : state) {
        RgbaImage skin = PaintDieSkin(material);
        benchmark::DoNotOptimize(skin.pixels.data());
    }
    state.SetLabel(std::string(DieSkins[static_cast<std::size_t>(state.range(0))].name));
}
// The faces are painted on threads of their own: the time is the wall time, the CPU time that of
// every thread.
BENCHMARK(BM_PaintDieSkin)
    ->Arg(0)
    ->Arg(10)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One face of a skin on one thread: the CPU cost without the threads' scheduling.
void BM_PaintDieFace(benchmark::State& state) {
    const Material material = DieMaterial(DieSkins[static_cast<std::size_t>(state.range(0))]);
    for (auto _ : state) {
        RgbaImage face = PaintDieFace(material, 6);
        benchmark::DoNotOptimize(face.pixels.data());
    }
    state.SetLabel(std::string(DieSkins[static_cast<std::size_t>(state.range(0))].name));
}
BENCHMARK(BM_PaintDieFace)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

// Argument: the pattern (1 marble, 2 wood).
void BM_PaintSurface(benchmark::State& state) {
    Material material;
    material.color = {150, 100, 60, 255};
    material.patternColor = {90, 55, 30, 255};
    material.pattern = static_cast<SurfacePattern>(state.range(0));
    material.patternSeed = 7;
    for (auto _ : state) {
        RgbaImage surface = PaintSurface(material);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
}
BENCHMARK(BM_PaintSurface)
    ->Arg(static_cast<int>(SurfacePattern::Marble))
    ->Arg(static_cast<int>(SurfacePattern::Wood))
    ->Unit(benchmark::kMillisecond);

// One die skin read back from the painted-art cache file and checked, as a start reads the
// splash's skins instead of painting them.
void BM_ReadDieSkinFromCache(benchmark::State& state) {
    const Material material = DieMaterial(DieSkins[0]);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "quinbo-bench-painted-art.cache";
    {
        PaintedCache cache(file, SkinArtVersion);
        cache.Keep("skin", PaintDieSkin(material));
        if (!cache.Save().empty()) {
            state.SkipWithError("cannot write the cache file");
            return;
        }
    }
    PaintedCache cache(file, SkinArtVersion);
    for (auto _ : state) {
        std::optional<RgbaImage> skin = cache.Find("skin");
        benchmark::DoNotOptimize(skin->pixels.data());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadDieSkinFromCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
