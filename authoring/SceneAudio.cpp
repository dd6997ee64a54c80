// One music loop for every scene that has music, so the menu and the match sound alike.
#include "authoring/SceneAudio.h"

#include "menu/AudioManager.h"
#include "platform/MusicSource.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"

AudioManager& AddAudio(SceneHost& host) {
    SceneObject& object = host.CreateObject("AudioManager");
    AudioManager& audio = object.AddComponent<AudioManager>();
    SceneObject& music = host.CreateObject("Music", &object);
    music.AddComponent<MusicSource>().file = "music.ogg";
    audio.music = &music;
    return audio;
}
