// SceneAudio: the music object and the manager of the music and sound-effect switches, the same
// in the menu and the match.
#pragma once

class AudioManager;
class SceneHost;

// The music plays while its object is active; the manager switches it from the stored setting.
AudioManager& AddAudio(SceneHost& host);
