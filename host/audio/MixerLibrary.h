// MixerLibrary: the SDL2_mixer calls that sound makes, reached through a table filled when sound
// first opens, so that a start does not wait for the mixer and its many codec libraries to load.
#pragma once

#include <SDL_mixer.h>

#include <memory>

#include "host/Fault.h"

class MixerLibrary {
public:
    // A chunk or music freed by the table that made it.
    struct ChunkDeleter {
        decltype(&Mix_FreeChunk) free = nullptr;
        void operator()(Mix_Chunk* chunk) const { free(chunk); }
    };
    struct MusicDeleter {
        decltype(&Mix_FreeMusic) free = nullptr;
        void operator()(Mix_Music* music) const { free(music); }
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using Music = std::unique_ptr<Mix_Music, MusicDeleter>;

    // The mixer's functions, loaded (or, where the mixer is linked in, taken) all together; a
    // fault names the library or the first function that is missing.
    static Result<MixerLibrary> Load();

    Chunk Own(Mix_Chunk* chunk) const { return {chunk, ChunkDeleter{freeChunk}}; }
    Music Own(Mix_Music* music) const { return {music, MusicDeleter{freeMusic}}; }

    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_MasterVolume) masterVolume = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_FadeInMusic) fadeInMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_SetPostMix) setPostMix = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
};
