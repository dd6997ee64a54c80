// Sound effects on SDL2_mixer channels, with stereo volumes mapped onto channel volume and panning.
#include "host/audio/MixerSoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/EventLog.h"
#include "host/Log.h"
#include "host/audio/StereoGains.h"
#include "platform/Clock.h"

#ifdef __EMSCRIPTEN__
#include "host/web/LaterSounds.h"
#endif

// Plays effects on a pool of mixer channels, beside one looping piece of music, over a device that
// is opened at most once. Load turns a file name into an index; Play takes that index, logs the
// request, picks a channel, sets its gains and starts the chunk. Without a device the same calls
// run and log but stop short of the mixer. In the browser, files may come after they are asked
// for, and the page plays the music.
static_assert(MaxChannelVolume == MIX_MAX_VOLUME);

namespace {

// A loop starts wherever its own end left it, mid-note; a short fade keeps the first sample from
// clicking.
constexpr int MusicFadeInMs = 400;

// Clamping also keeps negative numbers from the mixer, which reads them as a query and not as a
// new volume; 0.5 becomes 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(ClampedVolume(volume) * MIX_MAX_VOLUME));
}

#ifdef __EMSCRIPTEN__
// The page's gain at the mixer's own steps of volume, as the desktop's music is heard.
float PageGain(float volume) {
    // A volume of 0.3 becomes step 38 of 128, so the page gets 0.296875.
    return static_cast<float>(MixerVolume(volume)) / static_cast<float>(MIX_MAX_VOLUME);
}
#endif

// A file absent now that the page is still fetching; never on the desktop, where all are installed.
bool MayArriveLater() {
#ifdef __EMSCRIPTEN__
    return LaterSoundsPending();
#else
    return false;
#endif
}

}  // namespace

MixerSoundPlayer::MixerSoundPlayer(std::filesystem::path soundFolder, EventLog& events,
                                   const Clock& clock)
    : _soundFolder(std::move(soundFolder)), _events(events), _clock(clock) {}

MixerSoundPlayer::~MixerSoundPlayer() {
    if (_deviceOpen) {
#ifdef __EMSCRIPTEN__
        // The hook holds a pointer to this player, so it is removed before anything it reads is
        // torn down.
        _mixer->setPostMix(nullptr, nullptr);
#endif
        _mixer->haltChannel(-1);
        _mixer->haltMusic();
    }
    // Freed by hand, because the members' own destructors run after this body and so after the
    // mixer has closed.
    _music.reset();
    _sounds.clear();
    if (_deviceOpen) {
        _mixer->closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool MixerSoundPlayer::EnsureDevice() {
    // A failure is remembered too, so later calls neither try nor log again; PlayWithoutDevice
    // relies on this flag to keep the device shut.
    if (_triedDevice) {
        return _deviceOpen;
    }
    _triedDevice = true;
    if (Outcome opened = OpenDevice(); !opened.IsOk()) {
        hostlog::Line("sound", "no audio device, playing silently: " + opened.GetFault().message);
        return false;
    }
    // Must be set before ApplyMasterVolume below, which does nothing while it is false.
    _deviceOpen = true;
    // A sound can be asked for before MakePool has run, and needs at least one channel.
    if (_channels.empty()) {
        _channels.resize(1);
    }
    _mixer->allocateChannels(static_cast<int>(_channels.size()));
    // A master volume set before the device opened must hold from the first sound on.
    ApplyMasterVolume();
#ifdef __EMSCRIPTEN__
    // The browser's device runs at the page's own rate, which the mixer then takes.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (_mixer->querySpec(&frequency, &format, &channels) != 0) {
        // For example, 44100 frames of two 16-bit channels make 176400 bytes a second.
        _bytesPerSecond = static_cast<double>(frequency) * channels * SDL_AUDIO_BITSIZE(format) / 8;
        _mixer->setPostMix(&MixerSoundPlayer::AfterMix, this);
    }
#endif
    return true;
}

#ifdef __EMSCRIPTEN__
void MixerSoundPlayer::AfterMix(void* player, Uint8* /*stream*/, int bytes) {
    auto& self = *static_cast<MixerSoundPlayer*>(player);
    // The size of the mixed block gives its length in time: 4096 bytes at 128000 a second are
    // 0.032 s.
    const double seconds = bytes / self._bytesPerSecond;
    self._quiet.Mixed(self._mixer->playing(-1) > 0 || self._mixer->playingMusic() != 0, seconds);
}
#endif

void MixerSoundPlayer::WakeOutput() {
#ifdef __EMSCRIPTEN__
    _quiet.Wake();
#endif
}

Outcome MixerSoundPlayer::OpenDevice() {
    Result<MixerLibrary> loaded = MixerLibrary::Load();
    if (!loaded.IsOk()) {
        return loaded.GetFault();
    }
    // Kept even if a later step fails, so a filled table does not mean that sound works; callers
    // test _deviceOpen.
    _mixer = std::move(loaded).Value();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Fault{SDL_GetError()};
    }
    if (_mixer->openAudio(OutputFrequency, AUDIO_S16SYS, 2, OutputBufferFrames) != 0) {
        // The message is taken before the subsystem shuts down, which could replace SDL's error
        // text.
        Fault fault{Mix_GetError()};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fault;
    }
    return Outcome::Success();
}

void MixerSoundPlayer::MakePool(int streams) {
    // Sized before EnsureDevice, which allocates this many channels when it opens the device; the
    // call below serves a device that was already open.
    _channels.assign(static_cast<std::size_t>(std::max(streams, 1)), StreamUse{});
    if (EnsureDevice()) {
        _mixer->allocateChannels(static_cast<int>(_channels.size()));
    }
}

int MixerSoundPlayer::Load(std::string_view file) {
    // A name seen before gives its old index. Entries are not removed before the destructor, so
    // indexes handed out stay valid.
    for (std::size_t i = 0; i < _sounds.size(); ++i) {
        if (_sounds[i].file == file) {
            return static_cast<int>(i);
        }
    }
    std::filesystem::path path = PathOf(file);
    LoadedSound sound{std::string(file), nullptr, {}};
    if (!std::filesystem::is_regular_file(path)) {
        if (!MayArriveLater()) {
            hostlog::Line("sound", "no such sound file: " + path.string());
            return -1;
        }
        // The sound still gets an index, and HasArrived reads the file at a later play.
        sound.arrival = Arrival::Coming;
    } else if (!ReadChunk(sound, path)) {
        return -1;
    }
    _sounds.push_back(std::move(sound));
    return static_cast<int>(_sounds.size()) - 1;
}

std::filesystem::path MixerSoundPlayer::PathOf(std::string_view file) const {
    // Folders in the name are dropped: "a/kick.wav" is sought as kick.wav directly in the sound
    // folder.
    return _soundFolder / std::filesystem::path(file).filename();
}

bool MixerSoundPlayer::ReadChunk(LoadedSound& sound, const std::filesystem::path& path) {
    // Without a device this succeeds with a null chunk, so the sound keeps an index and its plays
    // are still logged.
    if (EnsureDevice()) {
        sound.chunk = _mixer->Own(_mixer->loadWav(path.string().c_str()));
        if (!sound.chunk) {
            hostlog::Line("sound", "cannot read " + path.string() + ": " + Mix_GetError());
            return false;
        }
    }
    return true;
}

bool MixerSoundPlayer::HasArrived(LoadedSound& sound) {
    // Here and Absent are final, so the disk is not asked again after either; a sound still being
    // fetched stays Coming and this play is dropped.
    if (sound.arrival == Arrival::Coming) {
        std::filesystem::path path = PathOf(sound.file);
        if (std::filesystem::is_regular_file(path)) {
            sound.arrival = ReadChunk(sound, path) ? Arrival::Here : Arrival::Absent;
        } else if (!MayArriveLater()) {
            hostlog::Line("sound", "no such sound file: " + path.string());
            sound.arrival = Arrival::Absent;
        }
    }
    return sound.arrival == Arrival::Here;
}

int MixerSoundPlayer::TakeChannel(int priority) {
    // The busy flags are brought up to date from the mixer first, as nothing here is told when a
    // sound ends.
    for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
        _channels[channel].busy = _mixer->playing(static_cast<int>(channel)) != 0;
    }
    int channel = PickStream(_channels, priority);
    if (channel >= 0) {
        _channels[static_cast<std::size_t>(channel)] = {true, priority, ++_playsStarted};
    }
    return channel;
}

void MixerSoundPlayer::Play(int soundId, float leftVolume, float rightVolume, int priority,
                            int loop, float rate) {
    if (soundId < 0 || soundId >= static_cast<int>(_sounds.size())) {
        return;
    }
    LoadedSound& sound = _sounds[static_cast<std::size_t>(soundId)];
    if (!HasArrived(sound)) {
        return;
    }
    // Logged before the device and channel checks, so a play that finds no channel is noted too.
    _events.Add({HostEvent::Kind::Sound, _clock.GetFrameCount(), _clock.GetTime(), sound.file,
                 leftVolume, rightVolume, rate});
    if (!_deviceOpen || !sound.chunk) {
        return;
    }
    int channel = TakeChannel(priority);
    if (channel < 0) {
        return;
    }
    // Stops the old sound before the gains change, so that its tail is not heard at the new
    // sound's volume.
    _mixer->haltChannel(channel);
    ChannelGains gains = StereoGains(leftVolume, rightVolume);
    _mixer->volume(channel, gains.volume);
    _mixer->setPanning(channel, gains.left, gains.right);
    Mix_Chunk* chunk = sound.pitched.For(*_mixer, *sound.chunk, rate);
    WakeOutput();
    // The mixer counts extra repeats, and -1 would loop for ever, so negative counts play once.
    if (_mixer->playChannel(channel, chunk, std::max(loop, 0)) < 0) {
        // The channel was marked as taken before the start, so a failed start gives it back.
        _channels[static_cast<std::size_t>(channel)].busy = false;
    }
}

void MixerSoundPlayer::SetMasterVolume(float volume) {
    _masterVolume = ClampedVolume(volume);
    ApplyMasterVolume();
}

void MixerSoundPlayer::PlayMusic(std::string_view file, float volume) {
    _musicVolume = ClampedVolume(volume);
    // Asked again every frame while its source is active: a file that failed is not retried
    // (nor its failure logged again) until the music has stopped.
    if (_musicFile == file) {
        ApplyMasterVolume();
        return;
    }
    StopMusic();
    std::filesystem::path path = PathOf(file);
    // Not yet come: asked again at the next frame, and started then.
    if (MayArriveLater() && !std::filesystem::is_regular_file(path)) {
        return;
    }
    // Noted before the device and file are tried, so that a failure also meets the early return
    // above.
    _musicFile = std::string(file);
    if (!EnsureDevice()) {
        return;
    }
#ifdef __EMSCRIPTEN__
    if (!_pageMusic.Play(path.string(), PageGain(_musicVolume * _masterVolume),
                         MusicFadeInMs / 1000.0)) {
        hostlog::Line("sound", "cannot play music " + path.string() + " in the page");
    }
#else
    _music = _mixer->Own(_mixer->loadMusic(path.string().c_str()));
    if (!_music) {
        hostlog::Line("sound", "cannot read music " + path.string() + ": " + Mix_GetError());
        return;
    }
    // Set before the start, so the fade rises to the right level.
    ApplyMasterVolume();
    WakeOutput();
    if (_mixer->fadeInMusic(_music.get(), -1, MusicFadeInMs) != 0) {
        hostlog::Line("sound", "cannot play music " + path.string() + ": " + Mix_GetError());
        // Leaves IsMusicPlaying false, while _musicFile keeps the name.
        _music.reset();
    }
#endif
}

bool MixerSoundPlayer::IsMusicPlaying() const {
#ifdef __EMSCRIPTEN__
    return _pageMusic.IsPlaying();
#else
    // Enough as a test, because the music loops without end and a failed start resets the pointer.
    return _music != nullptr;
#endif
}

void MixerSoundPlayer::StopMusic() {
#ifdef __EMSCRIPTEN__
    _pageMusic.Stop();
#endif
    if (_deviceOpen && _music) {
        _mixer->haltMusic();
    }
    _music.reset();
    // Lets the same file start afresh, even one that failed.
    _musicFile.clear();
}

void MixerSoundPlayer::ApplyMasterVolume() {
    if (!_deviceOpen) {
        return;
    }
    // The mixer's master volume reaches effects only; music takes the product itself.
    _mixer->masterVolume(MixerVolume(_masterVolume));
    // Music at 0.5 under a master of 0.5 gets 0.25, which is 32.
    _mixer->volumeMusic(MixerVolume(_musicVolume * _masterVolume));
#ifdef __EMSCRIPTEN__
    _pageMusic.SetGain(PageGain(_musicVolume * _masterVolume));
#endif
}
