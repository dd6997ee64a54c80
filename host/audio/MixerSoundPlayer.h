// MixerSoundPlayer: sound effects and the master volume on SDL2_mixer.
//
// The audio device (and the mixer's library with it) is opened on first use, or once the first
// frame is shown. Where there is none (or SDL's dummy driver serves a
// headless run) playing still goes through the same calls, and every play is logged as an event
// with the volumes as the game asked for them, so that a dump of a match shows its requests.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Fault.h"
#include "host/audio/MixerLibrary.h"
#include "host/audio/PitchedChunks.h"
#include "host/audio/StreamPick.h"
#include "platform/SoundPlayer.h"

#ifdef __EMSCRIPTEN__
#include "host/web/PageMusic.h"
#include "host/web/QuietAudio.h"
#endif

class Clock;
class EventLog;

class MixerSoundPlayer final : public SoundPlayer {
public:
    // The device runs at the music's own rate, so that the loop that plays all the time is mixed
    // without resampling (the effects are converted once, when loaded); with buffers of 1024
    // frames (32 ms) the mixer wakes some 31 times a second. At 44.1 kHz and 512 frames the
    // music alone cost a windowed game on a still menu some 0.8 % of a core.
    static constexpr int OutputFrequency = 32000;
    static constexpr int OutputBufferFrames = 1024;

    MixerSoundPlayer(std::filesystem::path soundFolder, EventLog& events, const Clock& clock);
    ~MixerSoundPlayer() override;
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    void MakePool(int streams) override;
    int Load(std::string_view file) override;
    void Play(int soundId, float leftVolume, float rightVolume, int priority, int loop,
              float rate) override;
    float GetMasterVolume() const override { return _masterVolume; }
    void SetMasterVolume(float volume) override;

    // Starts or stops the looping music of a file of the sound folder; volume before the master.
    void PlayMusic(std::string_view file, float volume);
    void StopMusic();
    const std::string& GetMusicFile() const { return _musicFile; }
    // The music file was decoded and plays (in the browser: the page took it); never true without
    // an audio device.
    bool IsMusicPlaying() const;
    bool HasAudioDevice() const { return _deviceOpen; }
    // Opens the device now rather than at the first sound, once the first frame no longer waits
    // for it; nothing after a device that failed, or in a run without one.
    void OpenDeviceNow() { EnsureDevice(); }
    // For a run that nobody hears (headless): no device is ever opened, so no mixing thread runs
    // and none has to drain at exit; sounds are still noted in the event log as they play.
    void PlayWithoutDevice() { _triedDevice = true; }

private:
    // In the browser a sound that only the match needs may still be on its way when the game
    // asks for it: it is read at its first play after it has come.
    enum class Arrival { Here, Coming, Absent };
    struct LoadedSound {
        std::string file;
        MixerLibrary::Chunk chunk;
        // Declared after the chunk it copies, so that the copies go first.
        PitchedChunks pitched;
        Arrival arrival = Arrival::Here;
    };

    // Whether the device is open, opening it at the first call; a device that cannot open is
    // logged then, and the sounds play silently.
    bool EnsureDevice();
    [[nodiscard]] Outcome OpenDevice();
    int TakeChannel(int priority);
    std::filesystem::path PathOf(std::string_view file) const;
    // Reads the sound's file into it; false (logged) when it cannot be read.
    bool ReadChunk(LoadedSound& sound, const std::filesystem::path& path);
    // Whether a sound still coming has come now (read) or will never come (logged once).
    bool HasArrived(LoadedSound& sound);
    void ApplyMasterVolume();
    // Something starts to play: in the browser the audio context must run for it.
    void WakeOutput();
#ifdef __EMSCRIPTEN__
    // The mixer's hook after each mix (on the page's thread, in Web Audio's callback).
    static void AfterMix(void* player, Uint8* stream, int bytes);
    QuietAudio _quiet;
    double _bytesPerSecond = 1.0;
    // The browser plays the music itself: the mixer would keep SDL's output (and the page's
    // thread) busy some 43 times a second for as long as the menu's music plays.
    PageMusic _pageMusic;
#endif

    std::filesystem::path _soundFolder;
    EventLog& _events;
    const Clock& _clock;
    bool _triedDevice = false;
    bool _deviceOpen = false;
    // Loaded with the device; declared before the sounds and music that it frees.
    std::optional<MixerLibrary> _mixer;
    // What each mixer channel plays, for the choice of a channel when all are busy.
    std::vector<StreamUse> _channels;
    long long _playsStarted = 0;
    std::vector<LoadedSound> _sounds;
    float _masterVolume = 1.0f;
    std::string _musicFile;
    float _musicVolume = 1.0f;
    // Never loaded in the browser, whose page plays the music.
    MixerLibrary::Music _music;
};
