// Starts the game: checks the start scene and the script, opens the window, opens the store and
// writes the preset values, then runs frames until the count is reached, a driver ends the run or
// the user quits, and writes the state dump.
#include "app/Application.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "app/AutoPlayer.h"
#include "app/BankLog.h"
#include "app/FramePresenter.h"
#include "app/FrameTimer.h"
#include "app/PlayerInput.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "authoring/Scenes.h"
#include "host/Log.h"
#include "host/scene/SceneRunner.h"
#include "host/store/SqliteStore.h"
#include "host/window/SdlWindow.h"
#include "scenes/FPSDisplay.h"

namespace {

// Turns the options into one run of the game and an exit status. Run checks the scene and script
// first, then builds the window, the store and the scene runner ahead of the objects that are
// handed them. In RunFrames, from the second frame on, window events become taps, scrolls and
// text, the script and the automatic player add their moves, and the runner then steps the scene
// for the bank log and the presenter to look at. Drive folds the two players into one answer: an
// exit status, or nothing while the run goes on. The screenshot and the state dump come after the
// loop, from the state it left.
std::string ListIndices(const SceneBuildOrder& scenes) {
    std::string list;
    for (const auto& [index, recipe] : scenes) {
        list += (list.empty() ? "" : ", ") + std::to_string(index);
    }
    return list.empty() ? "none" : list;
}

std::uint64_t FreshSeed() {
    std::random_device device;
    // The cast comes before the shift because a 32-bit value cannot be shifted by 32 places; one
    // draw fills the high half and the other the low half.
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

// Run calls this before any scene is loaded, so the values are in place when the game first reads
// the store. The type held by the preset picks the setter: a number goes through SetInt, and
// anything else must be a string, or std::get throws.
void WritePresets(Store& store, const std::vector<PresetValue>& presets) {
    for (const PresetValue& preset : presets) {
        if (const auto* number = std::get_if<std::int32_t>(&preset.value)) {
            store.SetInt(preset.key, *number);
        } else {
            store.SetString(preset.key, std::get<std::string>(preset.value));
        }
    }
}

// The frame-rate line lives on one object that outlasts every scene load.
void ShowFrameRate(SceneRunner& runner) {
    SceneObject& display = runner.CreateObject("FPSDisplay");
    display.AddComponent<FPSDisplay>();
    runner.KeepAcrossLoads(display);
}

// The script of that file, or empty once a line on standard error has said what is wrong.
std::optional<Script> ReadScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        hostlog::Line("script " + file.string(),
                      std::string("cannot read it: ") + std::strerror(errno));
        return std::nullopt;
    }
    // Reads the file in one go, byte for byte because of the binary mode; line ends are left for
    // the parser to deal with.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Script script = Script::Parse(text);
    if (!script.IsValid()) {
        hostlog::Line("script " + file.string() + ":" + std::to_string(script.GetErrorLine()),
                      script.GetError());
        return std::nullopt;
    }
    return script;
}

// What plays the game between frames, besides the user.
struct Drivers {
    // Both pointers are borrowed from the optionals in Run, and null means that this driver was
    // not asked for.
    ScriptRunner* script = nullptr;
    AutoPlayer* autoplayer = nullptr;
};

// The exit status once a driver ends the run; empty while the run goes on.
std::optional<int> Drive(const Drivers& drivers) {
    // The script goes first: when it ends the run, the automatic player makes no move in that
    // frame. With neither driver set, the result stays empty and the run lasts until the count,
    // the user or the game ends it.
    if (drivers.script != nullptr) {
        switch (drivers.script->RunDue()) {
            case ScriptRunner::Status::Running:
                break;
            case ScriptRunner::Status::Done:
                return 0;
            case ScriptRunner::Status::Failed:
                std::fprintf(stderr, "quinbo: %s\n", drivers.script->GetError().c_str());
                return drivers.script->GetExitStatus();
        }
    }
    if (drivers.autoplayer != nullptr) {
        switch (drivers.autoplayer->Act()) {
            case AutoPlayer::Status::Playing:
                break;
            case AutoPlayer::Status::Done:
                return 0;
            case AutoPlayer::Status::Stuck:
                hostlog::Line("autoplay", drivers.autoplayer->GetError());
                return 1;
        }
    }
    return std::nullopt;
}

// Runs frames until the count is reached, a driver ends the run or the user quits; returns the
// exit status.
int RunFrames(SdlWindow& window, SceneRunner& runner, PlayerInput& input, BankLog& banks,
              FramePresenter& presenter, const Drivers& drivers, const Options& options) {
    // In a headless run the timer is asked for fixed steps, so game time does not depend on how
    // fast the machine gets through the frames.
    FrameTimer timer(options.headless);
    // Without a count the loop has no end of its own. With a count of 3, frames 0, 1 and 2 run and
    // the drivers act in 1 and 2; with 0 the body is never entered and the status is 0.
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        // Events are gathered first and handed out below, once the pending behaviours have begun.
        // The lists are new in each frame, so what arrives during frame 0 is dropped, not saved
        // for frame 1.
        std::vector<Vec2> taps;
        std::vector<std::pair<Vec2, float>> scrolls;
        std::vector<TextInputEvent> typed;
        if (!window.PollEvents(
                [&](float x, float y) {
                    taps.push_back({x, y});
                },
                [&](float x, float y, float deltaY) {
                    scrolls.push_back({{x, y}, deltaY});
                },
                [&](const TextInputEvent& event) { typed.push_back(event); })) {
            break;
        }
        // Nothing can be touched before the scene has been shown once, and a scene that has
        // just come in has its behaviours set up before a finger reaches them.
        runner.BeginPendingBehaviours();
        input.GetTextEntry().Update();
        if (frame > 0) {
            ScreenSize screen{window.GetDrawableWidth(), window.GetDrawableHeight()};
            // A shown advert covers the screen and takes every finger first.
            HouseAdvert& advert = runner.GetHouseAdvert();
            // Scrolls go before taps and taps before typed text, whatever order they arrived in
            // across the three lists; within one list the order is kept. A scroll is dropped while
            // the advert shows.
            for (const auto& [pixel, deltaY] : scrolls) {
                if (!advert.IsShowing()) {
                    input.ScrollScreen(pixel, deltaY, screen);
                }
            }
            for (Vec2 tap : taps) {
                // The advert is asked for each tap separately, and a tap goes on to the game only
                // when the advert did not take it.
                if (!advert.TapAt(tap, screen)) {
                    input.TapScreen(tap, screen);
                }
            }
            for (const TextInputEvent& event : typed) {
                input.GetTextEntry().Handle(event);
            }
        }
        // The drivers act before the scene steps, so their input is part of the coming frame just
        // as a finger's is. When one ends the run, that frame is not stepped, and the final
        // screenshot and dump show the state after the frame before.
        std::optional<int> end = frame > 0 ? Drive(drivers) : std::nullopt;
        if (end) {
            return *end;
        }
        runner.RunFrame(timer.NextFrame());
        // The log compares records between frames, so it has to look after each step. It also
        // comes before the quit check, so that a score banked in the last frame still reaches the
        // dump.
        banks.Update(runner);
        if (runner.GetSdlDevice().IsQuitRequested()) {
            break;
        }
        presenter.Present(runner);
    }
    return 0;
}

}  // namespace

Application::Application(Options options) : _options(std::move(options)) {}

// Returns 2 when the scene or the script is refused, 1 when the window does not open, and
// otherwise the status of the frames, which a failed output file can raise from 0 to 1. The locals
// are destroyed in reverse order, so an object handed a reference to another must be declared
// after it.
int Application::Run() {
    SceneBuildOrder scenes = BuildScenes();
    if (!scenes.contains(_options.scene)) {
        hostlog::Line("--scene", "no scene has build index " + std::to_string(_options.scene) +
                                     " (there are: " + ListIndices(scenes) + ")");
        return 2;
    }
    std::optional<Script> script;
    if (_options.script) {
        script = ReadScript(*_options.script);
        if (!script) {
            return 2;
        }
    }

    if (_options.headless) {
        // Sound opened later finds no device to play on.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    SdlWindow window(WindowSettings{.width = _options.windowWidth,
                                    .height = _options.windowHeight,
                                    .headless = _options.headless});
    if (!window.IsOpen()) {
        hostlog::Line("window", window.GetError());
        return 1;
    }

    SqliteStore store(StorePath());
    WritePresets(store, _options.presets);

    // A given seed makes the random numbers repeatable from run to run; without one, each run
    // draws its own.
    SceneRunner runner(store, _options.seed ? *_options.seed : FreshSeed());
    for (auto& [index, recipe] : scenes) {
        // The recipes are moved out, so from here on the map still has its indices but its recipes
        // must not be used.
        runner.RegisterScene(index, std::move(recipe));
    }
    if (_options.headless) {
        // Set before the start scene is loaded, so that it already holds when the scene comes in.
        runner.GetSdlDevice().SetOpenLinks(false);
    }
    runner.LoadScene(_options.scene);
    if (_options.fps) {
        ShowFrameRate(runner);
    }

    FramePresenter presenter(window, _options.headless);
    BankLog banks;
    PlayerInput input(runner, banks);
    input.GetTextEntry().SetKeyboard([&window](bool shown) { window.SetTextInput(shown); });
    StateDump dump(runner, store, banks);
    // Declared after the runner, the input, the dump and the presenter, because the drivers keep
    // working with these; they are therefore destroyed first.
    std::optional<ScriptRunner> scripted;
    std::optional<AutoPlayer> autoplayer;
    if (script) {
        // The callbacks capture locals of Run by reference, so they may be called only while Run
        // is active. The parsed script is moved away here and must not be read afterwards.
        scripted.emplace(
            std::move(*script), _options.script->string(), runner, input, dump,
            [&](const std::filesystem::path& path) { return presenter.Screenshot(runner, path); },
            ScriptRunner::Window{
                .clickAtPoint = [&](int x, int y) { window.PushClick(x, y); },
                .clickAtPixel = [&](Vec2 pixel) { window.PushClickAtPixel(pixel); },
                .drawableSize =
                    [&] {
                        return ScreenSize{window.GetDrawableWidth(), window.GetDrawableHeight()};
                    }});
    }
    if (_options.autoplay) {
        autoplayer.emplace(runner, input);
    }
    // Points into the optionals above, which must not be reset or filled again while the frames
    // run.
    Drivers drivers{scripted ? &*scripted : nullptr, autoplayer ? &*autoplayer : nullptr};

    int status = RunFrames(window, runner, input, banks, presenter, drivers, _options);
    if (_options.screenshot) {
        if (std::string fault = presenter.Screenshot(runner, *_options.screenshot);
            !fault.empty()) {
            hostlog::Line("--screenshot", fault);
            // An earlier failure is kept: a run that ended with 0 becomes 1, while a script's own
            // exit status stays as it was. The state dump below follows the same rule.
            status = status == 0 ? 1 : status;
        }
    }
    if (_options.dumpState) {
        if (std::string fault = dump.WriteTo(*_options.dumpState); !fault.empty()) {
            hostlog::Line("--dump-state", fault);
            status = status == 0 ? 1 : status;
        }
    }
    return status;
}

// An explicit path wins and is used as given. Otherwise the file goes into the user's preference
// folder, or, when SDL has none to offer, into the working folder, so that a run started elsewhere
// finds a different store.
std::filesystem::path Application::StorePath() const {
    if (_options.prefs) {
        return *_options.prefs;
    }
    // SDL allocates this string, so SDL_free has to release it; the returned path holds its own
    // copy of the text.
    std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetPrefPath("Quinbo", "Quinbo"),
                                                      &SDL_free);
    if (folder == nullptr) {
        hostlog::Line("store", std::string("no preference folder (") + SDL_GetError() +
                                   "), using prefs.sqlite in the working folder");
        return "prefs.sqlite";
    }
    return std::filesystem::path(folder.get()) / "prefs.sqlite";
}
