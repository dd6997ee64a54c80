// MusicSource: background music that plays, looping, while its object is active.
#pragma once

#include <string>

#include "platform/Component.h"

class MusicSource : public Component {
public:
    // A file of the sound folder.
    std::string file;
    float volume = 0.6f;
};
