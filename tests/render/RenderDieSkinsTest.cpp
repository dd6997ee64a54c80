// The fifteen dice skins, drawn by the real renderer into a headless frame: a row of dice per
// kind, each die showing its one towards the camera. Every skin must be told apart from every
// other on screen, the marbles must show veins and the woods grain, and the pips must stand out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/SkinPainter.h"
#include "authoring/DieTemplates.h"
#include "authoring/WorldLayout.h"
#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"
#include "host/scene/SceneRunner.h"
#include "host/view/CameraRay.h"
#include "host/window/SdlWindow.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "support/MemoryStore.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int Columns = 3;
constexpr float Spacing = 1.5f;
constexpr float DieSize = 1.1f;

Vec3 DiePlace(std::size_t skin) {
    auto column = static_cast<float>(skin % Columns) - 1.0f;
    auto row = static_cast<float>(skin / Columns) - 2.0f;
    return {column * Spacing, -row * Spacing, 0.0f};
}

void BuildSkinsScene(SceneHost& host) {
    // The camera looks along +z at the dice, lit from the upper left like the match's table.
    AddWorldObject(host, "MainCamera", {0.0f, 0.0f, -16.0f}).AddComponent<Camera>().fieldOfView =
        34.0f;
    AddWorldObject(host, "KeyLight", {-3.0f, 6.0f, -7.0f}).AddComponent<Light>().range = 40.0f;
    for (std::size_t skin = 0; skin < DieSkins.size(); ++skin) {
        MeshRenderer& die =
            AddMesh(host, std::string(DieSkins[skin].name), "die", DieMaterial(DieSkins[skin]),
                    DiePlace(skin), {DieSize, DieSize, DieSize});
        // The face with one pip (+y) turned to the camera.
        die.GetObject().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    }
}

struct Patch {
    std::array<float, 3> mean{};
    float variance = 0.0f;
};

Patch Measure(const RgbaImage& image, const std::vector<Vec2>& centres, int radius) {
    std::vector<std::array<float, 3>> pixels;
    for (Vec2 c : centres) {
        for (int y = static_cast<int>(c.y) - radius; y <= static_cast<int>(c.y) + radius; ++y) {
            for (int x = static_cast<int>(c.x) - radius; x <= static_cast<int>(c.x) + radius; ++x) {
                const std::uint8_t* p =
                    image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
                pixels.push_back({float(p[0]), float(p[1]), float(p[2])});
            }
        }
    }
    Patch patch;
    for (const auto& p : pixels) {
        for (std::size_t c = 0; c < 3; ++c) {
            patch.mean[c] += p[c] / static_cast<float>(pixels.size());
        }
    }
    for (const auto& p : pixels) {
        float luminance = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        float meanLuminance =
            0.299f * patch.mean[0] + 0.587f * patch.mean[1] + 0.114f * patch.mean[2];
        patch.variance += (luminance - meanLuminance) * (luminance - meanLuminance) /
                          static_cast<float>(pixels.size());
    }
    return patch;
}

float Distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    float sum = 0.0f;
    for (std::size_t c = 0; c < 3; ++c) {
        sum += (a[c] - b[c]) * (a[c] - b[c]);
    }
    return std::sqrt(sum);
}

float Luminance(const std::array<float, 3>& c) {
    return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
}

// What a die of each skin shows on screen: its body, sampled in the four quarters of the face
// between the pip and the edges, and its pip, sampled at the face's centre.
struct SkinLook {
    Patch body;
    Patch pip;
};

// The scene is drawn once for the whole suite: painting fifteen skins is the slow part.
struct SkinsFrame {
    WindowSettings settings{"Quinbo", Width, Height, true};
    Result<SdlWindow> window = SdlWindow::Open(settings);
    std::optional<Renderer> renderer;
    MemoryStore store;
    SceneRunner runner{store, 5};
    RgbaImage frame;
    std::vector<SkinLook> looks;

    RgbaImage Draw() {
        renderer->Draw(runner.GetObjects(), Width, Height);
        return ReadBackBuffer(Width, Height);
    }

    // Where the camera shows a point of the face that die turns to it.
    Vec2 OnFace(std::size_t skin, float dx, float dy) {
        const Camera* camera = runner.FindObject("MainCamera")->GetComponent<Camera>();
        Vec3 c = DiePlace(skin);
        std::optional<Vec2> at = CameraRay::Of(*camera, {Width, Height})
                                     .Project({c.x + dx, c.y + dy, c.z - DieSize / 2});
        EXPECT_TRUE(at.has_value());
        return at.value_or(Vec2{});
    }

    void Load() {
        ASSERT_TRUE(window.IsOk()) << window.GetFault().message;
        renderer.emplace();
        runner.RegisterScene(0, BuildSkinsScene);
        ASSERT_TRUE(runner.LoadScene(0));
        runner.RunFrame(1.0f / 60.0f);
        frame = Draw();
        if (const char* folder = std::getenv("QUINBO_RENDER_SHOTS")) {
            EXPECT_TRUE(
                renderer
                    ->SaveScreenshot(std::filesystem::path(folder) / "quinbo-render-skins.png",
                                     Width, Height)
                    .IsOk());
        }
        constexpr float quarter = 0.27f * DieSize;
        for (std::size_t skin = 0; skin < DieSkins.size(); ++skin) {
            std::vector<Vec2> quarters;
            for (float dx : {-quarter, quarter}) {
                for (float dy : {-quarter, quarter}) {
                    quarters.push_back(OnFace(skin, dx, dy));
                }
            }
            looks.push_back({Measure(frame, quarters, 7), Measure(frame, {OnFace(skin, 0, 0)}, 2)});
        }
    }
};

class RenderDieSkins : public testing::Test {
protected:
    static void SetUpTestSuite() {
        shared = std::make_unique<SkinsFrame>();
        shared->Load();
    }
    static void TearDownTestSuite() { shared.reset(); }
    void SetUp() override { ASSERT_EQ(shared->looks.size(), DieSkins.size()); }

    static inline std::unique_ptr<SkinsFrame> shared;
    const std::vector<SkinLook>& looks = shared->looks;
};

TEST_F(RenderDieSkins, EveryTwoSkinsLookDifferentOnScreen) {
    for (std::size_t a = 0; a < looks.size(); ++a) {
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            // The body's colour, or failing that the pips' and the pattern's, tell them apart.
            float body = Distance(looks[a].body.mean, looks[b].body.mean);
            float pip = Distance(looks[a].pip.mean, looks[b].pip.mean);
            float texture =
                std::abs(std::sqrt(looks[a].body.variance) - std::sqrt(looks[b].body.variance));
            EXPECT_GT(body + 0.5f * pip + texture, 25.0f)
                << DieSkins[a].name << " and " << DieSkins[b].name << " look alike (body " << body
                << ", pip " << pip << ", texture " << texture << ")";
        }
    }
}

TEST_F(RenderDieSkins, MarblesShowVeinsAndWoodsShowGrain) {
    for (std::size_t skin = 0; skin < looks.size(); ++skin) {
        EXPECT_GT(looks[skin].body.variance, 30.0f)
            << DieSkins[skin].name << " shows a flat colour";
    }
}

TEST_F(RenderDieSkins, PipsStandOutFromEverySkin) {
    for (std::size_t skin = 0; skin < looks.size(); ++skin) {
        float contrast =
            std::abs(Luminance(looks[skin].pip.mean) - Luminance(looks[skin].body.mean));
        EXPECT_GT(contrast, 60.0f) << DieSkins[skin].name;
    }
}

TEST_F(RenderDieSkins, ADieOfNoPatternIsDrawnInItsFlatColourWithPips) {
    // A die authored without a pattern keeps its colour and gets readable pips.
    Material plain;
    plain.name = "plain";
    plain.color = {40, 150, 90, 255};
    MeshRenderer& die = *shared->runner.FindObject("marbleBlue")->GetComponent<MeshRenderer>();
    const Material skin = die.material;
    die.material = plain;
    RgbaImage redrawn = shared->Draw();
    die.material = skin;

    constexpr float quarter = 0.27f * DieSize;
    Patch body = Measure(redrawn, {shared->OnFace(0, quarter, quarter)}, 5);
    Patch pip = Measure(redrawn, {shared->OnFace(0, 0, 0)}, 2);
    EXPECT_LT(body.variance, 10.0f);
    EXPECT_GT(body.mean[1], body.mean[0] + 40.0f) << "still green";
    EXPECT_GT(Luminance(pip.mean), Luminance(body.mean) + 60.0f);
}

// The painted skins, before the screen: the wood's grain runs one way, the marble's veins do not.
TEST(DieSkinPainting, WoodGrainRunsAlongTheDieAndMarbleVeinsWander) {
    // On the face with one pip (its texture's right is +x), wood rings around an x axis make
    // stripes along the rows; marble changes about as much along rows as down columns.
    auto anisotropy = [](const RgbaImage& face) {
        double alongRows = 0.0;
        double downColumns = 0.0;
        for (int y = 4; y < face.height - 5; ++y) {
            for (int x = 4; x < face.width - 5; ++x) {
                auto at = [&](int px, int py) { return static_cast<double>(face.At(px, py)[1]); };
                alongRows += std::abs(at(x + 1, y) - at(x, y));
                downColumns += std::abs(at(x, y + 1) - at(x, y));
            }
        }
        return downColumns / std::max(alongRows, 1e-6);
    };
    for (const DieSkin& skin : DieSkins) {
        double ratio = anisotropy(PaintDieFace(DieMaterial(skin), 1));
        if (skin.pattern == SurfacePattern::Wood) {
            EXPECT_GT(ratio, 2.0) << skin.name;
        } else {
            EXPECT_LT(ratio, 1.6) << skin.name;
            EXPECT_GT(ratio, 0.6) << skin.name;
        }
    }
}

}  // namespace
