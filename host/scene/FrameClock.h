// FrameClock: the host's clock, advanced once a frame by the scene runner.
#pragma once

#include "platform/Clock.h"

class FrameClock final : public Clock {
public:
    // A frame longer than this (a stall, a breakpoint) advances game time by this much only, so
    // that physics and waits do not leap.
    static constexpr float MaxDeltaSeconds = 1.0f / 3.0f;

    explicit FrameClock(float fixedDeltaSeconds) : _fixedDelta(fixedDeltaSeconds) {}

    // Starts a new frame that lasted that much real time.
    void Advance(float unscaledDeltaSeconds);

    float GetDeltaTime() const override { return _delta; }
    float GetUnscaledDeltaTime() const override { return _unscaledDelta; }
    double GetTime() const override { return _time; }
    double GetUnscaledTime() const override { return _unscaledTime; }
    float GetFixedDeltaTime() const override { return _fixedDelta; }
    long long GetFrameCount() const override { return _frameCount; }
    float GetTimeScale() const override { return _timeScale; }
    void SetTimeScale(float scale) override;

private:
    float _fixedDelta;
    float _delta = 0.0f;
    float _unscaledDelta = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    long long _frameCount = 0;
    float _timeScale = 1.0f;
};
