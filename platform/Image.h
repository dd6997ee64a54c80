// Image: a sprite drawn on the screen layer or on a world-space quad, tinted by a colour.
#pragma once

#include <utility>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

class Image : public Component {
public:
    Image() = default;
    explicit Image(Sprite shown, Color tinted = {}) : sprite(std::move(shown)), tint(tinted) {}

    Sprite sprite;
    Color tint;
    // A blocker image swallows taps on the screen layer while its object is shown.
    bool blocksTaps = false;
};
