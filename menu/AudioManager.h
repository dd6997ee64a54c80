// AudioManager: the music and sound-effect switches and the flag that gates every effect.
#pragma once

#include "platform/Behaviour.h"

class Switch;

class AudioManager : public Behaviour {
public:
    void OnBegin() override;

    // Change handlers of the two switches.
    void MusicBool(bool value);
    void SfxBool(bool value);

    // Plays the background music while it is active.
    SceneObject* music = nullptr;
    Switch* musicToggle = nullptr;
    Switch* sfxToggle = nullptr;
    // Sound effects are on; tested before each effect.
    bool sfxBool = false;

private:
    void CheckMusic();
};
