// ScrollManager: keeps a scrolled sheet within its range: its container may be moved up by 0 to
// maxScroll units, and a move beyond either end is pulled back to that end.
#pragma once

#include "platform/Behaviour.h"

class ScrollManager : public Behaviour {
public:
    // Runs after the frame's scrolling, every frame.
    void OnFrame() override;

    // The screen rectangle that scrolls; its offset is how far it has been moved.
    SceneObject* container = nullptr;
    // The furthest the container may be moved up.
    int maxScroll = 0;
};
