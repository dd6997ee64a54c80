// Starts the game: checks the start scene, opens the window, opens the store and writes the
// preset values, then runs frames until the count is reached or the user quits.
#include "app/Application.h"

#include <SDL.h>

#include <memory>
#include <random>
#include <string>

#include "app/FrameTimer.h"
#include "authoring/Scenes.h"
#include "host/Log.h"
#include "host/scene/SceneRunner.h"
#include "host/store/SqliteStore.h"
#include "host/window/SdlWindow.h"

namespace {

// The felt of the table, shown wherever the scene draws nothing.
constexpr Color FeltGreen{16, 64, 40, 255};

std::string ListIndices(const SceneBuildOrder& scenes) {
    std::string list;
    for (const auto& [index, recipe] : scenes) {
        list += (list.empty() ? "" : ", ") + std::to_string(index);
    }
    return list.empty() ? "none" : list;
}

std::uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

void WritePresets(Store& store, const std::vector<PresetValue>& presets) {
    for (const PresetValue& preset : presets) {
        if (const auto* number = std::get_if<std::int32_t>(&preset.value)) {
            store.SetInt(preset.key, *number);
        } else {
            store.SetString(preset.key, std::get<std::string>(preset.value));
        }
    }
}

}  // namespace

Application::Application(Options options) : _options(std::move(options)) {}

int Application::Run() {
    SceneBuildOrder scenes = BuildScenes();
    if (!scenes.contains(_options.scene)) {
        hostlog::Line("--scene", "no scene has build index " + std::to_string(_options.scene) +
                                     " (there are: " + ListIndices(scenes) + ")");
        return 2;
    }

    if (_options.headless) {
        // Sound opened later finds no device to play on.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    SdlWindow window(WindowSettings{.headless = _options.headless});
    if (!window.IsOpen()) {
        hostlog::Line("window", window.GetError());
        return 1;
    }

    SqliteStore store(StorePath());
    WritePresets(store, _options.presets);

    SceneRunner runner(store, _options.seed ? *_options.seed : FreshSeed());
    for (auto& [index, recipe] : scenes) {
        runner.RegisterScene(index, std::move(recipe));
    }
    runner.LoadScene(_options.scene);

    FrameTimer timer(_options.headless);
    for (std::int64_t frame = 0; !_options.frames || frame < *_options.frames; ++frame) {
        if (!window.PollEvents()) {
            break;
        }
        runner.RunFrame(timer.NextFrame());
        window.Clear(FeltGreen);
        window.Present();
    }
    return 0;
}

std::filesystem::path Application::StorePath() const {
    if (_options.prefs) {
        return *_options.prefs;
    }
    std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetPrefPath("Quinbo", "Quinbo"),
                                                      &SDL_free);
    if (folder == nullptr) {
        hostlog::Line("store", std::string("no preference folder (") + SDL_GetError() +
                                   "), using prefs.sqlite in the working folder");
        return "prefs.sqlite";
    }
    return std::filesystem::path(folder.get()) / "prefs.sqlite";
}
