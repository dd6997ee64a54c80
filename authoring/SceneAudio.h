// SceneAudio: the music object and the manager of the music and sound-effect switches, the same
// in the menu and the match but for the music they play.
#pragma once

#include <string>

class AudioManager;
class SceneHost;

// The music plays while its object is active; the manager switches it from the stored setting.
// The match plays "music.ogg"; the menu passes its own, calmer loop.
AudioManager& AddAudio(SceneHost& host, std::string musicFile = "music.ogg");
