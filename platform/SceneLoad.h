// SceneLoad: the handle of a scene being loaded in the background.
#pragma once

#include <memory>

class SceneLoad {
public:
    struct State {
        int buildIndex = 0;
        bool done = false;
    };

    SceneLoad() = default;
    explicit SceneLoad(std::shared_ptr<const State> state) : _state(std::move(state)) {}

    bool IsEmpty() const { return !_state; }
    // Turns true at a frame after the request; the new scene replaces the current one at the end
    // of that frame.
    bool IsDone() const { return _state && _state->done; }
    int GetBuildIndex() const { return _state ? _state->buildIndex : -1; }

private:
    std::shared_ptr<const State> _state;
};
