// Both objects start hidden; the loader shows them, and the next scene replaces them.
#include "authoring/LoadingOverlay.h"

#include "authoring/ScreenLayout.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "scenes/LevelLoader.h"

namespace {

constexpr float LoadingFontSize = 64.0f;
constexpr Color Black{0, 0, 0, 255};
constexpr Color White{255, 255, 255, 255};
// Zero alpha keeps the blocker invisible, unlike the score sheet's Shade, whose alpha of 170
// darkens what it covers.
constexpr Color Clear{0, 0, 0, 0};

}  // namespace

void AddLoadingOverlay(SceneHost& host, LevelLoader& loader) {
    SceneObject& loading =
        AddScreenImage(host, "LoadingScreen", FullScreen, Sprite{}, nullptr, Black).GetObject();
    // The text is a child of the black image, so the loader shows or hides both through one
    // pointer.
    AddScreenLabel(host, "LoadingText", {{0.5f, 0.5f}, {}, {600.0f, 120.0f}}, "Loading",
                   LoadingFontSize, &loading, White);
    loading.SetActive(false);
    loader.loadingScreen = &loading;
    // Created after the loading image, so it comes later in drawing order.
    loader.rulesBlocker = &AddTapBlocker(host, "RulesBlocker", Clear);
}
