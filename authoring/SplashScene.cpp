// Five dice in a fan showing the five of a kind that names the game, under its title; the title and
// the line under it are on the screen layer, so that they read at any window size.
#include "authoring/SplashScene.h"

#include <array>

#include "authoring/DieTemplates.h"
#include "authoring/LoadingOverlay.h"
#include "authoring/ScoreRecordsObject.h"
#include "authoring/ScreenLayout.h"
#include "authoring/WorldLayout.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "scenes/LevelLoader.h"
#include "scenes/SplashScreen.h"

namespace {

constexpr Color Felt{22, 92, 60, 255};
constexpr Color Gold{255, 206, 64, 255};
constexpr Color Cream{246, 240, 226, 255};

constexpr Vec3 CameraPlace{0.0f, 0.0f, -9.0f};
constexpr float CameraFieldOfView = 40.0f;
constexpr Vec3 KeyLightPlace{-3.0f, 6.0f, -7.0f};

struct FannedDie {
    Vec3 place;
    // Each die turned a little differently shows the six face off with its neighbours.
    Vec3 angles;
    // Index in the skins' table.
    int skin;
};

// The fan sits under the title, curved like a smile; every die shows its six towards the camera,
// tipped forward a little so that its top shows too.
constexpr float DieSize = 0.7f;
constexpr std::array<FannedDie, 5> Fan{{
    {{-1.6f, -0.2f, 0.3f}, {72.0f, 24.0f, 10.0f}, 0},
    {{-0.8f, -0.55f, 0.1f}, {76.0f, 10.0f, -6.0f}, 1},
    {{0.0f, -0.7f, 0.0f}, {74.0f, -3.0f, 3.0f}, 4},
    {{0.8f, -0.55f, 0.1f}, {76.0f, -12.0f, 6.0f}, 8},
    {{1.6f, -0.2f, 0.3f}, {72.0f, -24.0f, -10.0f}, 11},
}};

void AddView(SceneHost& host) {
    Camera& camera = AddWorldObject(host, "MainCamera", CameraPlace).AddComponent<Camera>();
    camera.fieldOfView = CameraFieldOfView;
    camera.background = Felt;
    Light& key = AddWorldObject(host, "KeyLight", KeyLightPlace).AddComponent<Light>();
    key.color = {255, 246, 228, 255};
    key.range = 30.0f;
}

void AddDiceFan(SceneHost& host) {
    for (const FannedDie& die : Fan) {
        Material material = DieMaterial(DieSkins[static_cast<std::size_t>(die.skin)]);
        MeshRenderer& mesh =
            AddMesh(host, "SplashDie", "die", material, die.place, {DieSize, DieSize, DieSize});
        mesh.GetObject().SetEulerAngles(die.angles);
    }
}

void AddTitle(SceneHost& host) {
    AddScreenLabel(host, "Title", {{0.5f, 0.5f}, {0.0f, 420.0f}, {1000.0f, 260.0f}}, "QUINBO",
                   220.0f, nullptr, Gold);
    AddScreenLabel(host, "Tagline", {{0.5f, 0.5f}, {0.0f, 250.0f}, {1000.0f, 100.0f}},
                   "<smallcaps>Five dice, thirteen chances</smallcaps>", 60.0f, nullptr, Cream);
}

}  // namespace

void BuildSplashScene(SceneHost& host) {
    AddScoreRecords(host);
    AddView(host);
    AddDiceFan(host);
    AddTitle(host);
    SceneObject& splash = host.CreateObject("SplashScreen");
    LevelLoader& loader = splash.AddComponent<LevelLoader>();
    splash.AddComponent<SplashScreen>();
    AddLoadingOverlay(host, loader);
}
