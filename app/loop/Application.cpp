// Starts the game: checks the start scene and the script, opens the window, opens the store and
// writes the preset values, then runs frames until the count is reached, a driver ends the run or
// the user quits, and writes the state dump.
#include "app/loop/Application.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "app/drivers/AutoPlayer.h"
#include "app/drivers/Script.h"
#include "app/drivers/ScriptRunner.h"
#include "app/loop/CommandLine.h"
#include "app/loop/FrameStep.h"
#include "app/loop/PlayerInput.h"
#include "app/observers/BankLog.h"
#include "app/observers/StateDump.h"
#include "authoring/DieTemplates.h"
#include "authoring/Scenes.h"
#include "host/Fault.h"
#include "host/Log.h"
#include "host/Quoted.h"
#include "host/scene/FrameClock.h"
#include "host/scene/IdleWatch.h"
#include "host/scene/SceneRunner.h"
#include "host/store/SqliteStore.h"
#include "host/store/StoreLocation.h"
#include "host/window/FramePresenter.h"
#include "host/window/FrameTimer.h"
#include "host/window/SdlWindow.h"
#include "platform/PreferenceKeys.h"
#include "scenes/FPSDisplay.h"

#ifdef __EMSCRIPTEN__
#include "app/web/BrowserLoop.h"
#include "host/web/PageMark.h"
#endif

namespace {

// A point of the start on the page's timeline, so that the browser's start can be taken apart;
// the desktop's is timed from outside.
void MarkStart([[maybe_unused]] const char* name) {
#ifdef __EMSCRIPTEN__
    PageMark(name);
#endif
}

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

// A key never changes kind, so the store refuses every write to one that holds the other kind;
// only damage from outside puts it there, and left alone it would keep, say, the lives count from
// ever being saved again. Forgotten, it takes its first-run value or its next write.
void ForgetValuesOfTheWrongKind(SqliteStore& store) {
    for (const Preference& preference : AllPreferences) {
        const bool integer = preference.kind == PreferenceKind::Integer;
        if (integer ? store.HoldsString(preference.key) : store.HoldsInt(preference.key)) {
            hostlog::Line("store", "the key \"" + std::string(preference.key) + "\" holds " +
                                       (integer ? "a text" : "an integer") + " instead of " +
                                       (integer ? "an integer" : "a text") + "; forgot it");
            store.Remove(preference.key);
        }
    }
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

// The frame-rate line lives on one object that outlasts every scene load.
void ShowFrameRate(SceneRunner& runner) {
    SceneObject& display = runner.CreateObject("FPSDisplay");
    display.AddComponent<FPSDisplay>();
    runner.KeepAcrossLoads(display);
}

// The script of that file, or the fault that names the file (and the line of a bad one). Only a
// regular file up to the size limit is read: a folder, a FIFO (which would block the start) or a
// device is refused before it is opened, and a file that is larger (or grows while it is read)
// before it takes memory.
Result<Script> ReadScript(const std::filesystem::path& file) {
    const std::string source = "script " + file.string();
    auto refused = [&source](const std::string& why) {
        return Fault::BadRequest(source + ": " + why);
    };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        return refused("cannot read it: " +
                       (error ? error.message() : std::string("no such file")));
    }
    if (!std::filesystem::is_regular_file(status)) {
        return refused("cannot read it: it is not a regular file");
    }
    const std::string tooLarge =
        "it is larger than the limit of " + std::to_string(Script::MostBytes) + " bytes";
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > Script::MostBytes) {
        return refused(tooLarge + " (" + std::to_string(size) + " bytes)");
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(Script::MostBytes + 1, '\0');
    if (in) {
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (in.bad() || (!in && !in.eof())) {
        return refused(std::string("cannot read it: ") + std::strerror(errno));
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > Script::MostBytes) {
        return refused(tooLarge);
    }
    Result<Script> script = Script::Parse(text);
    if (!script.IsOk()) {
        return Fault::BadRequest(source + ":" + script.GetFault().message);
    }
    return script;
}

// What plays the game between frames, besides the user.
struct Drivers {
    ScriptRunner* script = nullptr;
    AutoPlayer* autoplayer = nullptr;
};

// The exit status once a driver ends the run; empty while the run goes on.
std::optional<int> Drive(const Drivers& drivers) {
    if (drivers.script != nullptr) {
        const Result<ScriptRunner::Progress> scripted = drivers.script->RunDue();
        if (!scripted.IsOk()) {
            hostlog::Error(scripted.GetFault().message);
            return ExitStatusOf(scripted.GetFault());
        }
        if (scripted.Value() == ScriptRunner::Progress::Done) {
            return 0;
        }
    }
    if (drivers.autoplayer != nullptr) {
        const Result<AutoPlayer::Progress> played = drivers.autoplayer->Act();
        if (!played.IsOk()) {
            hostlog::Line("autoplay", played.GetFault().message);
            return ExitStatusOf(played.GetFault());
        }
        if (played.Value() == AutoPlayer::Progress::Done) {
            return 0;
        }
    }
    return std::nullopt;
}

// Whether the loop may sleep while the scene stands still. Only a window that a person plays:
// headless runs step fixed frames as fast as they can, the drivers and --frames count on the loop
// turning, and the frame-rate line changes with every frame.
bool MaySleep(const Options& options, const Drivers& drivers) {
    return !options.headless && !options.frames && !options.fps && drivers.script == nullptr &&
           drivers.autoplayer == nullptr;
}

bool SleepAndCatchUp(SdlWindow& window, FrameStep& step, FrameTimer& timer, IdleWatch& idle,
                     double wait) {
    window.WaitForEvent(wait);
    const float slept = timer.NextFrame();
    std::vector<float> frames = wait != IdleWatch::Forever
                                    ? FrameTimer::Split(slept, FrameClock::MaxDeltaSeconds)
                                    : std::vector<float>{slept};
    const ScreenSize screen{window.GetDrawableWidth(), window.GetDrawableHeight()};
    return !step.StepAfterSleep(frames, screen, timer, idle).has_value();
}

std::vector<Material> AllDieMaterials() {
    std::vector<Material> materials;
    for (const DieSkin& skin : DieSkins) {
        materials.push_back(DieMaterial(skin));
    }
    return materials;
}

// Writes the wall-clock time as nanoseconds since the epoch.
Outcome WriteFirstFrameStamp(const std::filesystem::path& path) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::ofstream out(path, std::ios::trunc);
    out << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << '\n';
    out.close();
    if (!out) {
        return Fault{"cannot write " + path.string()};
    }
    return Outcome::Success();
}

// Runs frames until the count is reached, a driver ends the run or the user quits; returns the
// exit status.
int RunFrames(SdlWindow& window, FrameStep& step, PlayerInput& input, FramePresenter& presenter,
              const Drivers& drivers, const Options& options, SceneRunner& runner) {
    FrameTimer timer(options.headless);
    std::optional<IdleWatch> idle;
    if (MaySleep(options, drivers)) {
        idle.emplace(runner);
    }
    bool hadInput = false;
    const FrameStep::Drive drive = [&drivers] { return Drive(drivers); };
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (idle && frame > 0) {
            // Asked every time, so that it always compares the scene with the frame before. A
            // focused field keeps frames coming for its caret.
            const double wait = idle->NextWait();
            if (wait > 0.0 && !hadInput && input.GetTextEntry().GetFocused() == nullptr) {
                if (!SleepAndCatchUp(window, step, timer, *idle, wait)) {
                    break;
                }
            }
        }
        const FrameInput events = window.PollEvents();
        hadInput = events.HasActions();
        const ScreenSize screen{window.GetDrawableWidth(), window.GetDrawableHeight()};
        if (std::optional<int> end = step.Step(events, screen, timer.NextFrame(), drive)) {
            return *end;
        }
        presenter.Present(runner);
        if (frame == 0 && options.firstFrameStamp) {
            // The stamp marks a picture that is really there.
            presenter.WaitUntilDrawn();
            if (Outcome stamped = WriteFirstFrameStamp(*options.firstFrameStamp); !stamped.IsOk()) {
                hostlog::Line("--first-frame-stamp", stamped.GetFault().message);
                return ExitStatusOf(stamped.GetFault());
            }
        }
        if (frame == 0 && !options.headless) {
            // The first frame painted what it shows; the menu's skins follow on a thread, so
            // that turning to them never waits.
            presenter.PaintAhead(AllDieMaterials());
            // Nor does it need sound: the mixer's library and the device open now, before the
            // first scene that plays any.
            runner.GetMixer().OpenDeviceNow();
        }
    }
    return 0;
}

}  // namespace

Application::Application(Options options) : _options(std::move(options)) {}

int Application::Run() {
    MarkStart("main");
    SceneBuildOrder scenes = BuildScenes();
    if (!scenes.contains(_options.scene)) {
        const Fault unknown =
            Fault::BadRequest("no scene has build index " + std::to_string(_options.scene) +
                              " (there are: " + ListIndices(scenes) + ")");
        hostlog::Line("--scene", unknown.message);
        return ExitStatusOf(unknown);
    }
    // Nothing at a path that is not this game's store is ever taken for one, and the user named
    // it: the run stops before anything starts.
    if (_options.prefs) {
        if (Outcome place = SqliteStore::CheckPlace(*_options.prefs); !place.IsOk()) {
            hostlog::Line("--prefs", Quoted(_options.prefs->string()) + " " +
                                         place.GetFault().message +
                                         ", not a store of this game; left it as it is");
            return ExitStatusOf(place.GetFault());
        }
    }
    std::optional<Script> script;
    if (_options.script) {
        Result<Script> read = ReadScript(*_options.script);
        if (!read.IsOk()) {
            hostlog::Error(read.GetFault().message);
            return ExitStatusOf(read.GetFault());
        }
        script = std::move(read).Value();
    }

    Result<SdlWindow> opened = SdlWindow::Open(WindowSettings{.width = _options.windowWidth,
                                                              .height = _options.windowHeight,
                                                              .headless = _options.headless});
    if (!opened.IsOk()) {
        hostlog::Line("window", opened.GetFault().message);
        return ExitStatusOf(opened.GetFault());
    }
    SdlWindow& window = opened.Value();
    MarkStart("window");

    SqliteStore store(StorePath());
    // One transaction for the start's reads and writes, rather than one for each.
    store.Batch([&] {
        ForgetValuesOfTheWrongKind(store);
        WritePresets(store, _options.presets);
    });
    MarkStart("store");

    SceneRunner runner(store, _options.seed ? *_options.seed : FreshSeed());
    for (auto& [index, recipe] : scenes) {
        runner.RegisterScene(index, std::move(recipe));
    }
    if (_options.headless) {
        runner.GetSdlDevice().SetOpenLinks(false);
        runner.GetMixer().PlayWithoutDevice();
    }
    // A run that a tool drives or that nobody sees answers the same whenever the table is ready:
    // its first question waits for it.
    const bool firstQuestionWaits =
        _options.headless || _options.autoplay || _options.script.has_value();
#ifdef __EMSCRIPTEN__
    // No threads: the page fetches the table that the build ships (app/web/ShippedBestPlay).
    runner.GetBackgroundBestPlay().Prepare(StrategyCachePath, 1, firstQuestionWaits);
    runner.GetBackgroundBestPlay().AwaitShipped();
#else
    runner.GetBackgroundBestPlay().Prepare(
        StrategyCachePath, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())),
        firstQuestionWaits);
#endif
    runner.LoadScene(_options.scene);
    if (_options.fps) {
        ShowFrameRate(runner);
    }
    MarkStart("scene");

    FramePresenter presenter(window, _options.headless);
    presenter.UseArtCache(ArtCachePath());
    presenter.UseProgramCache(StorePath().parent_path() / "gl-programs.cache");
    MarkStart("renderer");
    BankLog banks;
    PlayerInput input(runner, banks);
    input.GetTextEntry().SetKeyboard([&window](bool shown) { window.SetTextInput(shown); });
    StateDump dump(runner, store, banks);
    std::optional<ScriptRunner> scripted;
    std::optional<AutoPlayer> autoplayer;
    if (script) {
        scripted.emplace(
            std::move(*script), _options.script->string(), runner, input, dump,
            [&](const std::filesystem::path& path) { return presenter.Screenshot(runner, path); },
            ScriptRunner::Window{
                .clickAtPoint = [&](int x, int y) { window.PushClick(x, y); },
                .clickAtPixel = [&](Vec2 pixel) { window.PushClickAtPixel(pixel); },
                .pressKey = [&](KeyName key) { window.PushKey(key); },
                .drawableSize =
                    [&] {
                        return ScreenSize{window.GetDrawableWidth(), window.GetDrawableHeight()};
                    }});
    }
    if (_options.autoplay) {
        autoplayer.emplace(runner, input);
    }
    Drivers drivers{scripted ? &*scripted : nullptr, autoplayer ? &*autoplayer : nullptr};

    FrameStep step(runner, input, banks);
#ifdef __EMSCRIPTEN__
    // The browser asks for each frame; nothing past this line runs there.
    BrowserLoop browser(BrowserLoop::Parts{window, step, presenter, runner, dump, input,
                                           [&drivers] { return Drive(drivers); },
                                           MaySleep(_options, drivers)});
    browser.Run();
#endif
    int status = RunFrames(window, step, input, presenter, drivers, _options, runner);
    if (_options.screenshot) {
        if (Outcome shot = presenter.Screenshot(runner, *_options.screenshot); !shot.IsOk()) {
            hostlog::Line("--screenshot", shot.GetFault().message);
            status = status == 0 ? ExitStatusOf(shot.GetFault()) : status;
        }
    }
    if (_options.dumpState) {
        if (Outcome written = dump.WriteTo(*_options.dumpState); !written.IsOk()) {
            hostlog::Line("--dump-state", written.GetFault().message);
            status = status == 0 ? ExitStatusOf(written.GetFault()) : status;
        }
    }
    return status;
}

std::filesystem::path Application::StorePath() const {
    return _options.prefs ? *_options.prefs : DefaultStorePath();
}

std::filesystem::path Application::ArtCachePath() const {
    return StorePath().parent_path() / "painted-art.cache";
}
