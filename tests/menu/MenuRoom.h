// MenuRoom: a small menu scene for the menu tests, built by each test in a real SceneRunner over an
// in-memory store, with the host's events (sounds, links, quits) at hand.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/EventLog.h"
#include "host/scene/SceneRunner.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "support/MemoryStore.h"

namespace menu_test {

constexpr float Frame = 1.0f / 60.0f;
constexpr int MenuScene = 1;

class MenuRoom {
public:
    MenuRoom() { runner.GetSdlDevice().SetOpenLinks(false); }

    // Builds the scene with the store as it is now and runs its first frame; beforeBegin runs
    // once the objects are created, before any OnBegin.
    void Load(const std::function<void(SceneHost&)>& build,
              const std::function<void()>& beforeBegin = {}) {
        runner.RegisterScene(MenuScene, build);
        runner.LoadScene(MenuScene);
        if (beforeBegin) {
            beforeBegin();
        }
        runner.RunFrame(Frame);
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            runner.RunFrame(Frame);
        }
    }

    // Frames of 1/60 s until that much real time has passed.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / Frame + 0.5)); }

    // The host's events since the last call.
    std::vector<HostEvent> TakeEvents() {
        const std::deque<HostEvent>& events = runner.GetEvents().GetEvents();
        std::vector<HostEvent> taken(events.begin() + static_cast<std::ptrdiff_t>(_taken),
                                     events.end());
        _taken = events.size();
        return taken;
    }

    MemoryStore store;
    SceneRunner runner{store, 1};

private:
    std::size_t _taken = 0;
};

// The subjects (sound files, links) of the events of that kind, in order.
inline std::vector<std::string> SubjectsOf(const std::vector<HostEvent>& events,
                                           HostEvent::Kind kind) {
    std::vector<std::string> subjects;
    for (const HostEvent& event : events) {
        if (event.kind == kind) {
            subjects.push_back(event.subject);
        }
    }
    return subjects;
}

// A hidden object of the scene.
inline SceneObject& AddHidden(SceneHost& host, const std::string& name) {
    SceneObject& object = host.CreateObject(name);
    object.SetActive(false);
    return object;
}

}  // namespace menu_test
