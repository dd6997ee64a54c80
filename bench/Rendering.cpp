// Rendering: drawing each scene offscreen with OpenGL ES at 540 x 960 and 1080 x 1920 (the CPU
// time spent in the renderer and the draw calls of a frame), the frames of a throw, and the scene
// changes that players wait through: menu to game and game to win, from the request until the
// new scene's first frame has been drawn.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>

#include "authoring/Scenes.h"
#include "host/overlay/OverlayPass.h"
#include "host/render/Renderer.h"
#include "host/scene/SceneRunner.h"
#include "host/window/SdlWindow.h"
#include "match/GameManager.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "scenes/LevelLoader.h"
#include "support/MemoryStore.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
// Frames run before measuring, so that first-use work (uploads, shader variants) is done.
constexpr int WarmUpFrames = 60;
constexpr int MaxLoadFrames = 600;

// The CPU time of every thread of the process: the software rasterizer's threads draw most of a
// frame, and the renderer's own clock sees only the main thread waiting for them.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// A window with its GL context, the renderer and every scene of the game.
class Screen {
public:
    Screen(int width, int height)
        : _window(
              SdlWindow::Open(WindowSettings{.width = width, .height = height, .headless = true})),
          _runner(_store, 1) {
        for (auto& [index, recipe] : BuildScenes()) {
            _runner.RegisterScene(index, std::move(recipe));
        }
        if (_window.IsOk()) {
            _renderer = std::make_unique<Renderer>();
        }
    }

    bool IsOpen() const { return _renderer != nullptr; }
    SceneRunner& GetRunner() { return _runner; }
    const FrameStats& GetStats() const { return _renderer->GetLastFrameStats(); }
    void ForgetWorld() { _renderer->ForgetWorld(); }

    // One frame of the game as a window shows it: the scene, its particles, the overlay.
    void Draw() {
        const int width = _window->GetDrawableWidth();
        const int height = _window->GetDrawableHeight();
        _renderer->Draw(_runner.GetObjects(), _runner.GetAnimation().GetParticles(), width, height);
        _overlay.Run(_runner, width, height);
        _renderer->DrawOverlay(_overlay.GetLabels(), width, height);
        _window->Present();
    }

    void RunAndDraw(int frames) {
        for (int i = 0; i < frames; ++i) {
            _runner.RunFrame(Frame);
            Draw();
        }
    }

private:
    MemoryStore _store;
    Result<SdlWindow> _window;
    SceneRunner _runner;
    std::unique_ptr<Renderer> _renderer;
    OverlayPass _overlay;
};

// Arguments: the scene's build index, the width (the height is 16/9 of it), and 1 to let the
// renderer put back the world it kept (a still scene whose screen layer alone changes) or 0 to
// draw the world every frame (a scene in motion).
void BM_DrawScene(benchmark::State& state) {
    const int width = static_cast<int>(state.range(1));
    const bool worldKept = state.range(2) != 0;
    Screen screen(width, width * 16 / 9);
    if (!screen.IsOpen()) {
        state.SkipWithError("no GL window");
        return;
    }
    screen.GetRunner().LoadScene(static_cast<int>(state.range(0)));
    screen.RunAndDraw(WarmUpFrames);
    double cpuMilliseconds = 0;
    double drawCalls = 0;
    double reused = 0;
    const double processStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        if (!worldKept) {
            screen.ForgetWorld();
        }
        screen.Draw();
        cpuMilliseconds += screen.GetStats().cpuMilliseconds;
        drawCalls += screen.GetStats().drawCalls;
        reused += screen.GetStats().worldPassesReused;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["renderer_cpu_ms"] = cpuMilliseconds / frames;
    state.counters["process_cpu_ms"] = (ProcessCpuMilliseconds() - processStart) / frames;
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["world_reused"] = reused / frames;
}
BENCHMARK(BM_DrawScene)
    ->ArgNames({"scene", "width", "world_kept"})
    ->ArgsProduct({{0, 1, 2, 3}, {540, 1080}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Each iteration one throw of the game scene, from the press of Roll until the dice lie still,
// every frame drawn. Argument: 1 to let the renderer draw the world again only where the dice
// and their shadows changed, 0 to draw it whole every frame.
void BM_ThrowFrames(benchmark::State& state) {
    constexpr int GameScene = 2;
    constexpr int MostFramesOfAThrow = 1200;
    const bool inBoxes = state.range(0) != 0;
    Screen screen(540, 960);
    if (!screen.IsOpen()) {
        state.SkipWithError("no GL window");
        return;
    }
    SceneRunner& runner = screen.GetRunner();
    const auto game = [&runner] {
        return runner.FindObject("GameManager")->GetComponent<GameManager>();
    };
    runner.LoadScene(GameScene);
    screen.RunAndDraw(WarmUpFrames);
    double cpuMilliseconds = 0;
    double processMilliseconds = 0;
    double frames = 0;
    double clipped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh turn whenever the throws of this one are used up.
        if (!game()->rollBtn->IsInteractable()) {
            runner.LoadScene(GameScene);
            screen.RunAndDraw(WarmUpFrames);
        }
        state.ResumeTiming();
        const double processStart = ProcessCpuMilliseconds();
        game()->rollBtn->Press();
        bool thrown = false;
        for (int frame = 0; frame < MostFramesOfAThrow; ++frame) {
            runner.RunFrame(Frame);
            if (!inBoxes) {
                screen.ForgetWorld();
            }
            screen.Draw();
            cpuMilliseconds += screen.GetStats().cpuMilliseconds;
            clipped += screen.GetStats().worldPassesClipped;
            ++frames;
            thrown = thrown || game()->GetActiveRoll();
            if (thrown && !game()->GetActiveRoll()) {
                break;
            }
        }
        processMilliseconds += ProcessCpuMilliseconds() - processStart;
    }
    state.counters["renderer_cpu_ms"] = cpuMilliseconds / frames;
    state.counters["process_cpu_ms"] = processMilliseconds / frames;
    state.counters["frames_in_boxes"] = clipped / frames;
    state.counters["frames_a_throw"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThrowFrames)
    ->ArgNames({"in_boxes"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// Arguments: the scene left and the scene opened, through that scene's own loader.
void BM_SceneChange(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    const int to = static_cast<int>(state.range(1));
    Screen screen(540, 960);
    if (!screen.IsOpen()) {
        state.SkipWithError("no GL window");
        return;
    }
    SceneRunner& runner = screen.GetRunner();
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runner.LoadScene(from);
        screen.RunAndDraw(WarmUpFrames);
        SceneObject* holder = runner.FindObject(from == 1 ? "LevelLoader" : "GameManager");
        LevelLoader* loader = holder != nullptr ? holder->GetComponent<LevelLoader>() : nullptr;
        state.ResumeTiming();
        if (loader == nullptr) {
            state.SkipWithError("the scene has no loader");
            break;
        }
        loader->LoadLevel(to);
        int waited = 0;
        while (runner.GetActiveSceneIndex() != to && waited < MaxLoadFrames) {
            screen.RunAndDraw(1);
            ++waited;
        }
        // The new scene's first frame.
        screen.RunAndDraw(1);
        frames += waited + 1;
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SceneChange)
    ->ArgNames({"from", "to"})
    ->Args({1, 2})
    ->Args({2, 3})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
