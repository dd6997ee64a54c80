// Sprite: an authored image, named by its asset; the renderer resolves the name to pixels.
#pragma once

#include <string>

struct Sprite {
    std::string name;

    bool IsEmpty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};
