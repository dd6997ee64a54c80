// The music object and the switches' manager, built alike for every scene that has music.
#include "authoring/SceneAudio.h"

#include <utility>

#include "menu/AudioManager.h"
#include "platform/MusicSource.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"

AudioManager& AddAudio(SceneHost& host, std::string musicFile) {
    SceneObject& object = host.CreateObject("AudioManager");
    AudioManager& audio = object.AddComponent<AudioManager>();
    SceneObject& music = host.CreateObject("Music", &object);
    music.AddComponent<MusicSource>().file = std::move(musicFile);
    audio.music = &music;
    return audio;
}
