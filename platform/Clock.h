// Clock: the host's frame times and time scale.
#pragma once

class Clock {
public:
    virtual ~Clock() = default;

    // Seconds of scaled game time that the current frame advances (0 while the time scale is 0).
    virtual float GetDeltaTime() const = 0;
    // Seconds of real time that the current frame advances, whatever the time scale.
    virtual float GetUnscaledDeltaTime() const = 0;
    // Scaled game time since the application started.
    virtual double GetTime() const = 0;
    // Real time since the application started.
    virtual double GetUnscaledTime() const = 0;
    // The length of one physics step in scaled seconds.
    virtual float GetFixedDeltaTime() const = 0;
    // Frames run since start; the first frame is frame 1.
    virtual long long GetFrameCount() const = 0;

    virtual float GetTimeScale() const = 0;
    // 0 freezes physics, waits and travel; 1 is normal speed. Negative values count as 0.
    virtual void SetTimeScale(float scale) = 0;
};
