// EventLog: what the host did on the game's behalf (sounds, vibrations, links, scene loads), kept
// in order so that a run can be inspected afterwards.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct HostEvent {
    enum class Kind { Sound, Vibration, Link, SceneLoad, Quit };
    Kind kind = Kind::Sound;
    long long frame = 0;
    double time = 0.0;
    // The sound file, the link, or the scene index as text.
    std::string subject;
    float leftVolume = 0.0f;
    float rightVolume = 0.0f;
};

class EventLog {
public:
    void Add(HostEvent event) { _events.push_back(std::move(event)); }
    const std::vector<HostEvent>& GetEvents() const { return _events; }

private:
    std::vector<HostEvent> _events;
};
