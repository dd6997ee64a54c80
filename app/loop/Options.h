// Options: the command line of quinbo, parsed into plain data with no side effects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/Fault.h"

// A value that --set writes to the store before the first scene, already of its key's kind.
struct PresetValue {
    std::string key;
    std::variant<std::int32_t, std::string> value;

    friend bool operator==(const PresetValue&, const PresetValue&) = default;
};

struct Options {
    bool help = false;
    bool version = false;
    // Prints best play's expected final total of a solitaire game and exits.
    bool expectedScore = false;
    // A position, as JSON, whose choices best play prints with their expected totals.
    std::optional<std::string> advise;
    // Computes best play's table and writes it to this file, in the cache file's form, and exits:
    // the browser build ships it beside its page.
    std::optional<std::filesystem::path> writeBestPlayTable;
    // Offscreen video and no audio device, with a fixed frame time so that runs repeat exactly.
    bool headless = false;
    // Frames to run before quitting; runs until the user quits when absent.
    std::optional<std::int64_t> frames;
    // The seed of the scene host's random generator; a fresh one each run when absent.
    std::optional<std::uint64_t> seed;
    // The store file; the user's preference folder when absent.
    std::optional<std::filesystem::path> prefs;
    std::vector<PresetValue> presets;
    int scene = 0;
    // Scripted input, run between frames.
    std::optional<std::filesystem::path> script;
    // The JSON of the run's state, written at exit.
    std::optional<std::filesystem::path> dumpState;
    // The built-in player plays the match.
    bool autoplay = false;
    // Every scene shows the smoothed frame time and rate in its top-left corner.
    bool fps = false;
    // A PNG of the last frame, written at exit.
    std::optional<std::filesystem::path> screenshot;
    // The wall-clock time of the first frame presented, written as nanoseconds since the epoch,
    // so that a start-up measurement ends where the picture appears rather than at exit.
    std::optional<std::filesystem::path> firstFrameStamp;
    // The window's size in points; portrait 9:16 by default.
    int windowWidth = 540;
    int windowHeight = 960;

    friend bool operator==(const Options&, const Options&) = default;
};

// Parses the arguments that follow the program name: the options of a well-formed command line,
// or the fault (a bad request) that says what is wrong with it. A later option of the same name
// wins, except --set, whose values all apply in order.
[[nodiscard]] Result<Options> ParseOptions(std::span<const std::string_view> arguments);
