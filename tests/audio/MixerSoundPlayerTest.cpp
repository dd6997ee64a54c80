// The real MixerSoundPlayer on SDL2_mixer: the game's sound files decode, plays are logged as the
// game asked for them, channels and volumes reach the mixer, and a machine without audio copes.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/EventLog.h"
#include "host/audio/MixerSoundPlayer.h"
#include "host/audio/StereoGains.h"
#include "host/scene/FrameClock.h"
#include "platform/MusicSource.h"

namespace {

const std::filesystem::path SoundFolder =
    std::filesystem::path(QUINBO_SOURCE_DIR) / "assets" / "sounds";

// The mixer's output format, as MixerSoundPlayer opens it: 16-bit stereo at its frequency.
constexpr double FramesPerSecond = MixerSoundPlayer::OutputFrequency;
constexpr double BytesPerSecond = FramesPerSecond * 2 * 2;
// -1 dBFS on 16-bit samples: the loudest any sound of the game may reach.
const int PeakLimit = static_cast<int>(32767 * std::pow(10.0, -1.0 / 20.0));

const char* const MusicFiles[] = {"music.ogg", "menuMusic.ogg"};
const char* const EffectFiles[] = {"quinboFull.mp3", "clicDice.mp3", "clicRoll.wav",
                                   "triangleBank.wav"};
// The dice's impacts, three takes of each surface, from the dullest to the brightest.
const char* const ImpactSurfaces[] = {"impactFelt", "impactWood", "impactDie"};
constexpr int ImpactTakes = 3;

std::vector<std::string> ImpactFiles() {
    std::vector<std::string> files;
    for (const char* surface : ImpactSurfaces) {
        for (int take = 1; take <= ImpactTakes; ++take) {
            files.push_back(std::string(surface) + std::to_string(take) + ".wav");
        }
    }
    return files;
}

double Decibels(double level) {
    return 20.0 * std::log10(level / 32768.0);
}

// What the ear hears of a decoded sound: its length, its loudest sample, its overall RMS and the
// RMS of its loudest 100 ms (how loud a short effect seems), in dBFS.
struct Levels {
    double seconds = 0.0;
    int peak = 0;
    double rmsDb = 0.0;
    double loudestDb = 0.0;
};

Levels Measure(const Mix_Chunk& chunk) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
    std::size_t count = chunk.alen / sizeof(std::int16_t);
    Levels levels;
    levels.seconds = chunk.alen / BytesPerSecond;
    auto [low, high] = std::minmax_element(samples, samples + count);
    levels.peak = std::max(-static_cast<int>(*low), static_cast<int>(*high));
    const std::size_t window = static_cast<std::size_t>(0.1 * FramesPerSecond) * 2;
    double total = 0.0;
    double inWindow = 0.0;
    double loudest = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        double square = static_cast<double>(samples[i]) * samples[i];
        total += square;
        inWindow += square;
        if (i >= window) {
            inWindow -= static_cast<double>(samples[i - window]) * samples[i - window];
        }
        loudest = std::max(loudest, inWindow);
    }
    levels.rmsDb = Decibels(std::sqrt(total / static_cast<double>(count)));
    levels.loudestDb = Decibels(std::sqrt(loudest / static_cast<double>(std::min(window, count))));
    return levels;
}

// The centre of mass of a sound's power spectrum, in Hz: where between a thud and a click it
// lies. The two channels are summed, and the whole sound is one window of a plain DFT.
double SpectralCentroid(const Mix_Chunk& chunk) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
    std::size_t frames = chunk.alen / sizeof(std::int16_t) / 2;
    std::vector<double> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        mono[i] = samples[2 * i] + samples[2 * i + 1];
    }
    double weighted = 0.0;
    double total = 0.0;
    for (std::size_t bin = 1; bin < frames / 2; ++bin) {
        double re = 0.0;
        double im = 0.0;
        const double step = 2.0 * M_PI * static_cast<double>(bin) / static_cast<double>(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            re += mono[i] * std::cos(step * static_cast<double>(i));
            im -= mono[i] * std::sin(step * static_cast<double>(i));
        }
        const double power = re * re + im * im;
        weighted +=
            power * static_cast<double>(bin) * FramesPerSecond / static_cast<double>(frames);
        total += power;
    }
    return weighted / total;
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// Sets an environment variable for the life of a test, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

class MixerSoundPlayerTest : public testing::Test {
protected:
    FrameClock clock{0.02f};
    EventLog events;
};

struct EffectCase {
    const char* file;
    double shortest;
    double longest;
};

void PrintTo(const EffectCase& effect, std::ostream* out) {
    *out << effect.file;
}

class SoundEffectFileTest : public MixerSoundPlayerTest,
                            public testing::WithParamInterface<EffectCase> {};

// Decodes the file through the player, plays it on the only channel and reads back what the mixer
// holds: how long it lasts and how loud its loudest sample is.
TEST_P(SoundEffectFileTest, DecodesThroughTheMixerWithItsLengthAndHeadroom) {
    const EffectCase& effect = GetParam();
    ASSERT_TRUE(std::filesystem::is_regular_file(SoundFolder / effect.file));
    MixerSoundPlayer player(SoundFolder, events, clock);
    player.MakePool(1);
    ASSERT_TRUE(player.HasAudioDevice()) << "the dummy driver opens a device";

    int id = player.Load(effect.file);
    ASSERT_GE(id, 0);
    EXPECT_EQ(player.Load(effect.file), id) << "a second load reuses the first";
    player.Play(id, 1.0f, -1.0f, 0, 0, 1.0f);
    const Mix_Chunk* chunk = Mix_GetChunk(0);
    ASSERT_NE(chunk, nullptr);

    Levels levels = Measure(*chunk);
    EXPECT_GE(levels.seconds, effect.shortest);
    EXPECT_LE(levels.seconds, effect.longest);
    EXPECT_LE(levels.peak, PeakLimit);
    EXPECT_GT(levels.peak, PeakLimit / 8) << "not silent";
}

INSTANTIATE_TEST_SUITE_P(GameSounds, SoundEffectFileTest,
                         testing::Values(EffectCase{"quinboFull.mp3", 1.5, 2.5},
                                         EffectCase{"clicDice.mp3", 0.06, 0.12},
                                         EffectCase{"clicRoll.wav", 0.4, 0.8},
                                         EffectCase{"triangleBank.wav", 1.4, 1.8}),
                         [](const testing::TestParamInfo<EffectCase>& test) {
                             std::string name = test.param.file;
                             return name.substr(0, name.find('.'));
                         });

// Every take of every surface decodes short and under the limit; the felt is the dullest, two dice
// the brightest, and one hard blow sits a little under the effects, so that a handful of them
// together do not drown a banked score.
TEST_F(MixerSoundPlayerTest, ImpactsAreShortDullOnFeltBrightBetweenDiceAndUnderTheEffects) {
    MixerSoundPlayer player(SoundFolder, events, clock);
    player.MakePool(1);
    ASSERT_TRUE(player.HasAudioDevice());
    auto measureFile = [&](const std::string& file) {
        int id = player.Load(file);
        EXPECT_GE(id, 0) << file;
        player.Play(id, 1.0f, 1.0f, 0, 0, 1.0f);
        return Mix_GetChunk(0);
    };
    double quietestEffect = 0.0;
    for (const char* file : EffectFiles) {
        const Mix_Chunk* chunk = measureFile(file);
        ASSERT_NE(chunk, nullptr) << file;
        quietestEffect = std::min(quietestEffect, Measure(*chunk).loudestDb);
    }

    double brightestBefore = 0.0;
    for (const char* surface : ImpactSurfaces) {
        double dullest = 1e9;
        double brightest = 0.0;
        for (int take = 1; take <= ImpactTakes; ++take) {
            const std::string file = std::string(surface) + std::to_string(take) + ".wav";
            SCOPED_TRACE(file);
            const Mix_Chunk* chunk = measureFile(file);
            ASSERT_NE(chunk, nullptr);
            Levels levels = Measure(*chunk);
            EXPECT_GE(levels.seconds, 0.03);
            EXPECT_LE(levels.seconds, 0.1);
            EXPECT_LE(levels.peak, PeakLimit);
            EXPECT_GT(levels.peak, PeakLimit / 4) << "a hard blow is clearly heard";
            // Shorter than the window: its energy spread over the 100 ms, as the effects are.
            double loudestDb = levels.rmsDb + 10.0 * std::log10(levels.seconds / 0.1);
            EXPECT_LE(loudestDb, quietestEffect - 1.0);
            EXPECT_GE(loudestDb, quietestEffect - 8.0);
            double centroid = SpectralCentroid(*chunk);
            dullest = std::min(dullest, centroid);
            brightest = std::max(brightest, centroid);
        }
        EXPECT_GT(dullest, brightestBefore) << surface << " is brighter than the surface before";
        brightestBefore = brightest;
    }
    EXPECT_GT(brightestBefore, 2000.0) << "two dice click";
}

// A rate plays the sound faster and higher (or slower and lower) on the mixer, and the log keeps
// the rate asked for.
TEST_F(MixerSoundPlayerTest, ARatePlaysTheSoundShorterAndHigherOrLongerAndLower) {
    MixerSoundPlayer player(SoundFolder, events, clock);
    player.MakePool(1);
    ASSERT_TRUE(player.HasAudioDevice());
    int id = player.Load("impactWood1.wav");
    ASSERT_GE(id, 0);
    auto playAt = [&](float rate) {
        player.Play(id, 1.0f, 1.0f, 0, 0, rate);
        const Mix_Chunk* chunk = Mix_GetChunk(0);
        EXPECT_NE(chunk, nullptr) << rate;
        EXPECT_EQ(events.GetEvents().back().rate, rate);
        return std::pair{Measure(*chunk).seconds, SpectralCentroid(*chunk)};
    };
    auto [seconds, centroid] = playAt(1.0f);
    for (float rate : {0.8f, 1.25f, 1.5f}) {
        SCOPED_TRACE(rate);
        auto [pitchedSeconds, pitchedCentroid] = playAt(rate);
        EXPECT_NEAR(pitchedSeconds, seconds / rate, 0.001);
        EXPECT_NEAR(pitchedCentroid / centroid, rate, 0.1 * rate);
    }
    EXPECT_NEAR(playAt(1.002f).first, seconds, 1e-9) << "a rate that rounds to 1 is the sound";
}

TEST_F(MixerSoundPlayerTest, EachMusicDecodesAndPlaysAtTheMusicVolume) {
    for (const char* file : MusicFiles) {
        SCOPED_TRACE(file);
        MixerSoundPlayer player(SoundFolder, events, clock);
        player.PlayMusic(file, 0.5f);
        ASSERT_TRUE(player.IsMusicPlaying());
        EXPECT_EQ(player.GetMusicFile(), file);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_VolumeMusic(-1), 64);
        double length = Mix_MusicDuration(nullptr);
        EXPECT_GE(length, 30.0);
        EXPECT_LE(length, 60.0);

        player.StopMusic();
        EXPECT_FALSE(player.IsMusicPlaying());
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_EQ(player.GetMusicFile(), "");
    }
}

// A file in the sound folder that no case here checks would ship unmeasured.
TEST(SoundFolderTest, EveryShippedSoundIsChecked) {
    std::vector<std::string> checked = ImpactFiles();
    checked.insert(checked.end(), std::begin(MusicFiles), std::end(MusicFiles));
    checked.insert(checked.end(), std::begin(EffectFiles), std::end(EffectFiles));
    std::vector<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(SoundFolder)) {
        shipped.push_back(entry.path().filename().string());
    }
    std::sort(checked.begin(), checked.end());
    std::sort(shipped.begin(), shipped.end());
    EXPECT_EQ(shipped, checked);
}

// The effects seem equally loud, none clips once decoded, and the music, at the volume its
// scenes give it, stays under all of them, so that a throw or a bank is never lost in it.
TEST_F(MixerSoundPlayerTest, EffectsShareALevelAndTheMusicSitsBelowThem) {
    MixerSoundPlayer player(SoundFolder, events, clock);
    player.MakePool(1);
    ASSERT_TRUE(player.HasAudioDevice());
    double quietest = 0.0;
    double loudest = -100.0;
    for (const char* file : EffectFiles) {
        int id = player.Load(file);
        ASSERT_GE(id, 0) << file;
        player.Play(id, 1.0f, 1.0f, 0, 0, 1.0f);
        const Mix_Chunk* chunk = Mix_GetChunk(0);
        ASSERT_NE(chunk, nullptr) << file;
        Levels levels = Measure(*chunk);
        quietest = std::min(quietest, levels.loudestDb);
        loudest = std::max(loudest, levels.loudestDb);
    }
    EXPECT_LE(loudest - quietest, 4.0) << "the effects' loudest 100 ms differ too much";

    const double musicVolumeDb = 20.0 * std::log10(MusicSource{}.volume);
    for (const char* file : MusicFiles) {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> music(
            Mix_LoadWAV((SoundFolder / file).string().c_str()));
        ASSERT_NE(music, nullptr) << file << ": " << Mix_GetError();
        Levels levels = Measure(*music);
        EXPECT_LE(levels.peak, PeakLimit) << file;
        EXPECT_LE(levels.rmsDb + musicVolumeDb, quietest - 6.0) << file;
        EXPECT_LE(levels.loudestDb + musicVolumeDb, quietest - 2.0) << file;
    }
}

TEST_F(MixerSoundPlayerTest, FilesThatCannotBeReadAreMinusOne) {
    std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("quinbo-sounds-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "broken.wav") << "this is not a sound";
    std::filesystem::create_directories(folder / "folder.wav");
    MixerSoundPlayer player(folder, events, clock);

    EXPECT_EQ(player.Load("noSuchSound.wav"), -1);
    EXPECT_EQ(player.Load("broken.wav"), -1);
    EXPECT_EQ(player.Load("folder.wav"), -1);
    player.Play(-1, 1.0f, 1.0f, 0, 0, 1.0f);
    player.Play(0, 1.0f, 1.0f, 0, 0, 1.0f);
    EXPECT_TRUE(events.GetEvents().empty()) << "nothing that failed to load is played";
    player.PlayMusic("noSuchMusic.ogg", 1.0f);
    EXPECT_FALSE(player.IsMusicPlaying());
    std::filesystem::remove_all(folder);
}

// The log keeps the raw request (a dump of the match shows what the game asked for); the channel
// gets the mapped volume.
TEST_F(MixerSoundPlayerTest, PlayLogsTheRequestAndTheChannelGetsTheMappedVolume) {
    struct {
        float left;
        float right;
    } const requests[] = {{0.7f, 0.3f}, {0.5f, -1.0f}, {1.5f, -0.2f}, {0.2f, 0.9f}};
    MixerSoundPlayer player(SoundFolder, events, clock);
    player.MakePool(1);
    int id = player.Load("clicDice.mp3");
    ASSERT_GE(id, 0);

    for (const auto& request : requests) {
        clock.Advance(0.5f);
        player.Play(id, request.left, request.right, 1, 0, 1.0f);
        ASSERT_FALSE(events.GetEvents().empty());
        const HostEvent& event = events.GetEvents().back();
        EXPECT_EQ(event.kind, HostEvent::Kind::Sound);
        EXPECT_EQ(event.subject, "clicDice.mp3");
        EXPECT_EQ(event.leftVolume, request.left);
        EXPECT_EQ(event.rightVolume, request.right);
        EXPECT_EQ(event.frame, clock.GetFrameCount());
        EXPECT_EQ(event.time, clock.GetTime());
        EXPECT_EQ(Mix_Volume(0, -1), StereoGains(request.left, request.right).volume)
            << request.left << ", " << request.right;
    }
    EXPECT_EQ(events.GetEvents().size(), std::size(requests));
}

// Each play is told apart by its volume on the channel it took. The sounds loop for minutes, so
// every channel is still busy when the next play asks for one.
TEST_F(MixerSoundPlayerTest, ABusyPoolGivesTheLowestPriorityChannelAway) {
    MixerSoundPlayer player(SoundFolder, events, clock);
    player.MakePool(2);
    int id = player.Load("triangleBank.wav");
    ASSERT_GE(id, 0);
    constexpr int Forever = 1000;
    auto volumeOf = [](int channel) { return Mix_Volume(channel, -1); };

    player.Play(id, 0.1f, -1.0f, 1, Forever, 1.0f);
    player.Play(id, 0.2f, -1.0f, 5, Forever, 1.0f);
    ASSERT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(volumeOf(0), StereoGains(0.1f, -1.0f).volume);
    EXPECT_EQ(volumeOf(1), StereoGains(0.2f, -1.0f).volume);

    player.Play(id, 0.3f, -1.0f, 3, Forever, 1.0f);
    EXPECT_EQ(volumeOf(0), StereoGains(0.3f, -1.0f).volume) << "priority 1 gave way to 3";
    EXPECT_EQ(volumeOf(1), StereoGains(0.2f, -1.0f).volume);

    player.Play(id, 0.4f, -1.0f, 2, Forever, 1.0f);
    EXPECT_EQ(volumeOf(0), StereoGains(0.3f, -1.0f).volume) << "priority 2 is below every channel";
    EXPECT_EQ(volumeOf(1), StereoGains(0.2f, -1.0f).volume);

    player.Play(id, 0.5f, -1.0f, 5, Forever, 1.0f);
    player.Play(id, 0.6f, -1.0f, 5, Forever, 1.0f);
    EXPECT_EQ(volumeOf(0), StereoGains(0.5f, -1.0f).volume);
    EXPECT_EQ(volumeOf(1), StereoGains(0.6f, -1.0f).volume) << "the oldest of equals gave way";
    EXPECT_EQ(events.GetEvents().size(), 6u) << "a refused play is still a request";
}

TEST_F(MixerSoundPlayerTest, MasterVolumeScalesEffectsAndMusic) {
    MixerSoundPlayer player(SoundFolder, events, clock);
    player.SetMasterVolume(0.5f);
    ASSERT_GE(player.Load("clicRoll.wav"), 0);
    ASSERT_TRUE(player.HasAudioDevice());
    EXPECT_EQ(Mix_MasterVolume(-1), 64) << "set before the device opened, kept when it did";
    player.PlayMusic("music.ogg", 0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);

    player.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(player.GetMasterVolume(), 0.25f);
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
    EXPECT_EQ(Mix_VolumeMusic(-1), 16);

    player.SetMasterVolume(player.GetMasterVolume() * 4.0f);
    EXPECT_FLOAT_EQ(player.GetMasterVolume(), 1.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 128);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

TEST_F(MixerSoundPlayerTest, MasterVolumeOutsideZeroToOneIsClamped) {
    struct {
        float volume;
        float kept;
    } const cases[] = {{2.0f, 1.0f}, {-0.5f, 0.0f}, {0.75f, 0.75f}, {NAN, 0.0f}};
    MixerSoundPlayer player(SoundFolder, events, clock);
    for (const auto& c : cases) {
        player.SetMasterVolume(c.volume);
        EXPECT_FLOAT_EQ(player.GetMasterVolume(), c.kept) << c.volume;
    }
}

TEST_F(MixerSoundPlayerTest, WithoutAnAudioDeviceEveryCallStillAnswers) {
    ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
    MixerSoundPlayer player(SoundFolder, events, clock);
    player.MakePool(4);
    EXPECT_FALSE(player.HasAudioDevice());

    int id = player.Load("quinboFull.mp3");
    EXPECT_GE(id, 0);
    EXPECT_EQ(player.Load("noSuchSound.wav"), -1);
    player.Play(id, 0.8f, -1.0f, 1, 0, 1.0f);
    ASSERT_EQ(events.GetEvents().size(), 1u);
    EXPECT_EQ(events.GetEvents()[0].subject, "quinboFull.mp3");
    EXPECT_EQ(events.GetEvents()[0].leftVolume, 0.8f);
    EXPECT_EQ(events.GetEvents()[0].rightVolume, -1.0f);

    player.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(player.GetMasterVolume(), 0.25f);
    player.PlayMusic("music.ogg", 0.6f);
    EXPECT_EQ(player.GetMusicFile(), "music.ogg");
    EXPECT_FALSE(player.IsMusicPlaying());
    player.StopMusic();
    EXPECT_EQ(player.GetMusicFile(), "");
}

}  // namespace
