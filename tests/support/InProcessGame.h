// InProcessGame: the whole game inside the test's own process, run as the executable runs it
// headless, through the same frame step: the authored scenes on a real scene host with real
// Bullet, the player's inputs through the same paths as a finger (a shown advert takes every tap
// first), fixed 1/60 s frames and no rendering. The store is the caller's, so that a restarted game
// finds what the last one kept.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "app/loop/FrameStep.h"
#include "app/loop/PlayerInput.h"
#include "app/observers/BankLog.h"
#include "authoring/Scenes.h"
#include "host/input/TextInputEvent.h"
#include "host/scene/SceneRunner.h"
#include "platform/Clock.h"
#include "platform/LocalClock.h"
#include "platform/Store.h"

// The device's wall clock for a run that replays exactly: a fixed reading when the game starts,
// moved on by the real time its frames take.
class FrameWallClock final : public LocalClock {
public:
    FrameWallClock(const Clock& frames, LocalDateTime start) : _frames(frames), _start(start) {}

    LocalDateTime Now() const override {
        return LocalDateTime::FromMilliseconds(
            _start.GetMillisecondsSinceEpoch() +
            static_cast<std::int64_t>(std::llround(_frames.GetUnscaledTime() * 1000.0)));
    }

private:
    const Clock& _frames;
    LocalDateTime _start;
};

class InProcessGame {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    // A phone held upright, the size the window opens at.
    static constexpr ScreenSize Screen{540, 960};
    // Noon on 1 March 2025, as milliseconds of the wall clock.
    static constexpr std::int64_t StartOfPlay = 1740830400000;

    // The wall clock reads `wallClockStart` when the game starts (a game started again later on
    // the same store passes a later reading).
    InProcessGame(Store& store, std::uint64_t seed, int startScene = 0,
                  LocalDateTime wallClockStart = LocalDateTime::FromMilliseconds(StartOfPlay))
        : _runner(store, seed),
          _wallClock(_runner.GetFrameClock(), wallClockStart),
          _input(_runner, _banks),
          _step(_runner, _input, _banks) {
        _runner.SetLocalClock(_wallClock);
        for (auto& [index, recipe] : BuildScenes()) {
            _runner.RegisterScene(index, std::move(recipe));
        }
        // Links would start a browser.
        _runner.GetSdlDevice().SetOpenLinks(false);
        _runner.LoadScene(startScene);
    }

    // One frame as the executable runs it (app/FrameStep): drive acts where the executable's
    // script and built-in player do, between the player's input and the frame, and may end the
    // run with a status, which Step returns.
    std::optional<int> Step(const FrameStep::Drive& drive = {}) {
        return _step.Step({}, Screen, FrameSeconds, drive);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }
    // A finger at a pixel: the shown advert first, then the screen's controls, then the world.
    void TapAt(Vec2 pixel) { _step.Tap(pixel, Screen); }
    void ScrollAt(Vec2 pixel, float deltaPixels) { _step.Scroll(pixel, deltaPixels, Screen); }
    void Key(const TextInputEvent& event) { _input.Key(event); }

    // The menu's quit control ends the game as it would end the executable.
    bool IsQuitRequested() { return _runner.GetSdlDevice().IsQuitRequested(); }

    SceneRunner& GetRunner() { return _runner; }
    PlayerInput& GetInput() { return _input; }
    const BankLog& GetBanks() const { return _banks; }

private:
    BankLog _banks;
    SceneRunner _runner;
    FrameWallClock _wallClock;
    PlayerInput _input;
    FrameStep _step;
};
