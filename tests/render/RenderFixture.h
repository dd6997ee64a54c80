// RenderFixture: the authored game scene in a real SceneRunner, drawn by the real renderer into a
// headless 540 × 960 window, with helpers that read back what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "authoring/GameScene.h"
#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"
#include "host/scene/SceneRunner.h"
#include "host/view/CameraRay.h"
#include "host/window/SdlWindow.h"
#include "match/GameManager.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "support/MemoryStore.h"

class RenderFixture : public testing::Test {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    void SetUp() override {
        ASSERT_TRUE(window.IsOk()) << window.GetFault().message;
        renderer.emplace();
        runner.RegisterScene(GameSceneIndex, BuildGameScene);
        ASSERT_TRUE(runner.LoadScene(GameSceneIndex));
        for (int frame = 0; frame < 3; ++frame) {
            runner.RunFrame(1.0f / 60.0f);
        }
    }

    RgbaImage DrawFrame() {
        renderer->Draw(runner.GetObjects(), Width, Height);
        return ReadBackBuffer(Width, Height);
    }

    // A frame from a new renderer, set up first as a new run sets it up (its caches, say); the
    // renderer goes after it, writing what it keeps.
    RgbaImage DrawAsANewRun(const std::function<void(Renderer&)>& setUp) {
        renderer.emplace();
        setUp(*renderer);
        RgbaImage frame = DrawFrame();
        renderer.reset();
        return frame;
    }

    RgbaImage DrawFrameWithParticles() {
        renderer->Draw(runner.GetObjects(), runner.GetAnimation().GetParticles(), Width, Height);
        return ReadBackBuffer(Width, Height);
    }

    GameManager& Game() { return *runner.FindObject("GameManager")->GetComponent<GameManager>(); }

    void RunSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            runner.RunFrame(1.0f / 60.0f);
        }
    }

    // Presses Roll and runs frames until the dice lie still; false when they never do.
    bool ThrowUntilRest() {
        constexpr int MaxFramesToRest = 1200;
        if (!Game().rollBtn->Press()) {
            return false;
        }
        bool thrown = false;
        for (int frame = 0; frame < MaxFramesToRest; ++frame) {
            runner.RunFrame(1.0f / 60.0f);
            thrown = thrown || Game().GetActiveRoll();
            if (thrown && !Game().GetActiveRoll()) {
                return true;
            }
        }
        return false;
    }

    // Where the scene's camera shows a world point.
    std::optional<Vec2> Project(Vec3 world) {
        const Camera* camera = runner.FindObject("MainCamera")->GetComponent<Camera>();
        return CameraRay::Of(*camera, {Width, Height}).Project(world);
    }

    // The mean colour of the pixels within radius of a point (from the top left, y down).
    static std::array<float, 3> MeanColor(const RgbaImage& image, Vec2 center, int radius) {
        std::array<float, 3> sum{};
        int count = 0;
        for (int y = static_cast<int>(center.y) - radius; y <= static_cast<int>(center.y) + radius;
             ++y) {
            for (int x = static_cast<int>(center.x) - radius;
                 x <= static_cast<int>(center.x) + radius; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
                    continue;
                }
                const std::uint8_t* p = image.At(x, y);
                for (int c = 0; c < 3; ++c) {
                    sum[static_cast<std::size_t>(c)] += p[c];
                }
                ++count;
            }
        }
        for (float& channel : sum) {
            channel /= static_cast<float>(std::max(count, 1));
        }
        return sum;
    }

    // The luminance variance of a frame: a blank or single-colour frame has almost none.
    static float LuminanceVariance(const RgbaImage& image) {
        double sum = 0.0;
        double squares = 0.0;
        const std::size_t count = image.pixels.size() / 4;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = &image.pixels[i * 4];
            double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += y;
            squares += y * y;
        }
        double mean = sum / static_cast<double>(count);
        return static_cast<float>(squares / static_cast<double>(count) - mean * mean);
    }

    static float ColorDistance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < 3; ++c) {
            sum += (a[c] - b[c]) * (a[c] - b[c]);
        }
        return std::sqrt(sum);
    }

    WindowSettings settings{"Quinbo", Width, Height, true};
    Result<SdlWindow> window = SdlWindow::Open(settings);
    std::optional<Renderer> renderer;
    MemoryStore store;
    SceneRunner runner{store, 5};
};
