// EventLog: what the host did on the game's behalf (sounds, vibrations, links, scene loads), kept
// in order so that a run can be inspected afterwards. Only the latest events are kept, so that a
// day of play does not grow the log without end; a match makes a few hundred.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "host/BoundedLog.h"

struct HostEvent {
    enum class Kind { Sound, Vibration, Link, SceneLoad, Quit };
    Kind kind = Kind::Sound;
    long long frame = 0;
    double time = 0.0;
    // The sound file, the link, or the scene index as text.
    std::string subject;
    float leftVolume = 0.0f;
    float rightVolume = 0.0f;
    // A sound's playback rate (1 as recorded); the dumps leave it out.
    float rate = 1.0f;
};

class EventLog {
public:
    static constexpr std::size_t Capacity = 5'000;

    void Add(HostEvent event) { _events.Add(std::move(event)); }
    const std::deque<HostEvent>& GetEvents() const { return _events.GetEntries(); }
    // Events let go to keep the log within its capacity, oldest first.
    long long GetDroppedCount() const { return _events.GetDroppedCount(); }

private:
    BoundedLog<HostEvent> _events{Capacity};
};
