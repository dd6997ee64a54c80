// The mixer's function table: loaded from the shared library with SDL's loader, or taken from the
// mixer linked into the program where nothing is loaded at run time (a static build).
#include "host/audio/MixerLibrary.h"

#include <SDL.h>

#include <string>

namespace {

#ifdef QUINBO_MIXER_LIBRARY
// Each function by its name, into the slot of its type; false once one is missing.
class FunctionLoader {
public:
    explicit FunctionLoader(void* library) : _library(library) {}

    template <typename Function>
    void Take(Function& slot, const char* name) {
        if (!_missing.empty()) {
            return;
        }
        slot = reinterpret_cast<Function>(SDL_LoadFunction(_library, name));
        if (slot == nullptr) {
            _missing = name;
        }
    }
    const std::string& GetMissing() const { return _missing; }

private:
    void* _library;
    std::string _missing;
};
#endif

}  // namespace

Result<MixerLibrary> MixerLibrary::Load() {
    MixerLibrary mixer;
#ifdef QUINBO_MIXER_LIBRARY
    // Never unloaded: its codec libraries (glib's and PulseAudio's among them) keep state for the
    // life of the process and are not made to go before it ends.
    void* library = SDL_LoadObject(QUINBO_MIXER_LIBRARY);
    if (library == nullptr) {
        return Fault{std::string("cannot load ") + QUINBO_MIXER_LIBRARY + ": " + SDL_GetError()};
    }
    FunctionLoader loader(library);
#define QUINBO_MIXER_FUNCTION(slot, name) loader.Take(mixer.slot, #name)
#else
#define QUINBO_MIXER_FUNCTION(slot, name) mixer.slot = &name
#endif
    QUINBO_MIXER_FUNCTION(openAudio, Mix_OpenAudio);
    QUINBO_MIXER_FUNCTION(closeAudio, Mix_CloseAudio);
    QUINBO_MIXER_FUNCTION(allocateChannels, Mix_AllocateChannels);
    QUINBO_MIXER_FUNCTION(loadWav, Mix_LoadWAV);
    QUINBO_MIXER_FUNCTION(quickLoadRaw, Mix_QuickLoad_RAW);
    QUINBO_MIXER_FUNCTION(freeChunk, Mix_FreeChunk);
    QUINBO_MIXER_FUNCTION(playing, Mix_Playing);
    QUINBO_MIXER_FUNCTION(haltChannel, Mix_HaltChannel);
    QUINBO_MIXER_FUNCTION(volume, Mix_Volume);
    QUINBO_MIXER_FUNCTION(setPanning, Mix_SetPanning);
    QUINBO_MIXER_FUNCTION(playChannel, Mix_PlayChannel);
    QUINBO_MIXER_FUNCTION(masterVolume, Mix_MasterVolume);
    QUINBO_MIXER_FUNCTION(loadMusic, Mix_LoadMUS);
    QUINBO_MIXER_FUNCTION(freeMusic, Mix_FreeMusic);
    QUINBO_MIXER_FUNCTION(fadeInMusic, Mix_FadeInMusic);
    QUINBO_MIXER_FUNCTION(haltMusic, Mix_HaltMusic);
    QUINBO_MIXER_FUNCTION(volumeMusic, Mix_VolumeMusic);
    QUINBO_MIXER_FUNCTION(playingMusic, Mix_PlayingMusic);
    QUINBO_MIXER_FUNCTION(setPostMix, Mix_SetPostMix);
    QUINBO_MIXER_FUNCTION(querySpec, Mix_QuerySpec);
#undef QUINBO_MIXER_FUNCTION
#ifdef QUINBO_MIXER_LIBRARY
    if (!loader.GetMissing().empty()) {
        return Fault{std::string(QUINBO_MIXER_LIBRARY) + " has no " + loader.GetMissing()};
    }
#endif
    return mixer;
}
