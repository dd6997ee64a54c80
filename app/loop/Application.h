// Application: wires the store, the scene host and the window, and runs the main loop.
#pragma once

#include <filesystem>

#include "app/loop/Options.h"

class Application {
public:
    explicit Application(Options options);

    // Runs until the requested frames are done, the script or the built-in player ends the run,
    // or the user quits; returns the exit status (1 when no window can be made or a command
    // cannot be carried out, 2 for a scene index that no scene is registered under or a bad
    // script).
    int Run();

private:
    std::filesystem::path StorePath() const;
    // The painted skins and surfaces kept between runs: beside the store, in the preference folder
    // unless --prefs names another.
    std::filesystem::path ArtCachePath() const;

    Options _options;
};
