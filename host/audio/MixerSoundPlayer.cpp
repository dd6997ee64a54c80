// Sound effects on SDL2_mixer channels, with stereo volumes mapped onto channel volume and panning.
#include "host/audio/MixerSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "host/EventLog.h"
#include "host/Log.h"
#include "platform/Clock.h"

namespace {

float Clamp01(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void MixerSoundPlayer::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

void MixerSoundPlayer::MusicDeleter::operator()(void* music) const {
    Mix_FreeMusic(static_cast<Mix_Music*>(music));
}

MixerSoundPlayer::MixerSoundPlayer(std::filesystem::path soundFolder, EventLog& events,
                                   const Clock& clock)
    : _soundFolder(std::move(soundFolder)), _events(events), _clock(clock) {}

MixerSoundPlayer::~MixerSoundPlayer() {
    if (_deviceOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    _music.reset();
    _sounds.clear();
    if (_deviceOpen) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool MixerSoundPlayer::EnsureDevice() {
    if (_triedDevice) {
        return _deviceOpen;
    }
    _triedDevice = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        hostlog::Line("sound", std::string("no audio device, playing silently: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
        hostlog::Line("sound", std::string("no audio device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _deviceOpen = true;
    Mix_AllocateChannels(std::max(_streams, 1));
    ApplyMusicVolume();
    return true;
}

void MixerSoundPlayer::MakePool(int streams) {
    _streams = std::max(streams, 1);
    _channelPriority.assign(static_cast<std::size_t>(_streams), 0);
    if (EnsureDevice()) {
        Mix_AllocateChannels(_streams);
    }
}

int MixerSoundPlayer::Load(std::string_view file) {
    for (std::size_t i = 0; i < _sounds.size(); ++i) {
        if (_sounds[i].file == file) {
            return static_cast<int>(i);
        }
    }
    std::filesystem::path path = _soundFolder / std::filesystem::path(file).filename();
    if (!std::filesystem::exists(path)) {
        hostlog::Line("sound", "no such sound file: " + path.string());
        return -1;
    }
    LoadedSound sound{std::string(file), nullptr};
    if (EnsureDevice()) {
        sound.chunk.reset(Mix_LoadWAV(path.string().c_str()));
        if (!sound.chunk) {
            hostlog::Line("sound", "cannot read " + path.string() + ": " + Mix_GetError());
            return -1;
        }
    }
    _sounds.push_back(std::move(sound));
    return static_cast<int>(_sounds.size()) - 1;
}

int MixerSoundPlayer::PickChannel(int priority) {
    for (int channel = 0; channel < _streams; ++channel) {
        if (!Mix_Playing(channel)) {
            return channel;
        }
    }
    // Every stream is busy: the lowest priority below this one gives way.
    auto lowest = std::min_element(_channelPriority.begin(), _channelPriority.end());
    if (lowest == _channelPriority.end() || *lowest > priority) {
        return -1;
    }
    return static_cast<int>(lowest - _channelPriority.begin());
}

void MixerSoundPlayer::Play(int soundId, float leftVolume, float rightVolume, int priority,
                            int loop, float rate) {
    if (soundId < 0 || soundId >= static_cast<int>(_sounds.size())) {
        return;
    }
    if (rightVolume == -1.0f) {
        rightVolume = leftVolume;
    }
    float left = Clamp01(leftVolume);
    float right = Clamp01(rightVolume);
    const LoadedSound& sound = _sounds[static_cast<std::size_t>(soundId)];
    _events.Add({HostEvent::Kind::Sound, _clock.GetFrameCount(), _clock.GetTime(), sound.file,
                 leftVolume, rightVolume});
    if (!_deviceOpen || !sound.chunk) {
        return;
    }
    if (rate != 1.0f) {
        // The mixer has no per-channel rate; the game only ever asks for 1.
        hostlog::Line("sound", "playback rates other than 1 play at 1");
    }
    if (_streams == 0) {
        MakePool(1);
    }
    int channel = PickChannel(priority);
    if (channel < 0) {
        return;
    }
    Mix_HaltChannel(channel);
    float loudest = std::max(left, right);
    Mix_Volume(channel, static_cast<int>(std::lround(loudest * MIX_MAX_VOLUME)));
    // Panning carries the balance between the sides; the channel volume carries the loudness.
    auto side = [loudest](float volume) {
        return static_cast<Uint8>(loudest > 0.0f ? std::lround(255.0f * volume / loudest) : 0);
    };
    Mix_SetPanning(channel, side(left), side(right));
    Mix_PlayChannel(channel, sound.chunk.get(), std::max(loop, 0));
    _channelPriority[static_cast<std::size_t>(channel)] = priority;
}

void MixerSoundPlayer::SetMasterVolume(float volume) {
    _masterVolume = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
    if (_deviceOpen) {
        Mix_MasterVolume(static_cast<int>(std::lround(Clamp01(_masterVolume) * MIX_MAX_VOLUME)));
        ApplyMusicVolume();
    }
}

void MixerSoundPlayer::PlayMusic(std::string_view file, float volume) {
    _musicVolume = Clamp01(volume);
    if (_musicFile == file && _music) {
        ApplyMusicVolume();
        return;
    }
    StopMusic();
    _musicFile = std::string(file);
    if (!EnsureDevice()) {
        return;
    }
    std::filesystem::path path = _soundFolder / std::filesystem::path(file).filename();
    _music.reset(Mix_LoadMUS(path.string().c_str()));
    if (!_music) {
        hostlog::Line("sound", "cannot read music " + path.string() + ": " + Mix_GetError());
        return;
    }
    ApplyMusicVolume();
    Mix_PlayMusic(static_cast<Mix_Music*>(_music.get()), -1);
}

void MixerSoundPlayer::StopMusic() {
    if (_deviceOpen && _music) {
        Mix_HaltMusic();
    }
    _music.reset();
    _musicFile.clear();
}

void MixerSoundPlayer::ApplyMusicVolume() {
    if (_deviceOpen) {
        float volume = Clamp01(_musicVolume * _masterVolume);
        Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
}
