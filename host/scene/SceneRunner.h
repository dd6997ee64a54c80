// SceneRunner: the scene host. Owns the objects of the current scene and of the kept ones, runs
// their hooks in authored order, the timed sequences and the background scene loads.
//
// One frame: fixed physics steps (0.02 s of scaled time each) → OnBegin of behaviours not yet
// begun → OnFrame of every active behaviour → animation players and particles → sequences and
// delayed calls whose wait is over → removals and the scene swap.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "host/EventLog.h"
#include "host/adverts/HouseAdvert.h"
#include "host/animation/AnimationSystem.h"
#include "host/audio/MixerSoundPlayer.h"
#include "host/clock/SystemLocalClock.h"
#include "host/device/SdlDevice.h"
#include "host/physics/BulletWorld.h"
#include "host/scene/FrameClock.h"
#include "host/scene/ObjectComponents.h"
#include "host/scene/SeededRandom.h"
#include "host/scene/SequenceScheduler.h"
#include "host/strategy/BackgroundBestPlay.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/SceneRecipe.h"

class AnimationPlayer;
class MusicSource;
class Overlay;
class ParticleEmitter;
class TextField;

class SceneRunner final : public SceneHost {
public:
    static constexpr float FixedStepSeconds = 0.02f;

    // The sound folder defaults to the game's own assets.
    SceneRunner(Store& store, std::uint64_t seed, std::filesystem::path soundFolder = {});
    ~SceneRunner() override;
    SceneRunner(const SceneRunner&) = delete;
    SceneRunner& operator=(const SceneRunner&) = delete;

    void RegisterScene(int buildIndex, SceneRecipe recipe);
    bool HasScene(int buildIndex) const;
    // Replaces the current scene by that one at once; used at start-up. False for an index that
    // no scene is registered under.
    bool LoadScene(int buildIndex);
    // Advances one frame by that much real time.
    void RunFrame(float unscaledDeltaSeconds);
    // Runs the OnCreates and OnBegins still due. Input calls it first, so that a press in the
    // first frame of a scene finds its controller set up; the frame would run them next anyway.
    void BeginPendingBehaviours();
    // The overlay pass, once a frame after drawing: OnOverlay of every active behaviour.
    void RunOverlay(Overlay& overlay);

    // What the idle rule of a windowed loop reads (see IdleWatch). True while the scene would
    // change in the next frame by itself: a scene load, a shown advert, an object or behaviour
    // still to be set up, a sequence whose wait is over or that waits for the next frame, a
    // press still shown, an animation or particle effect starting; and, while game time runs, an
    // awake body, a playing animation or live particles.
    bool IsInMotion();
    // Real seconds until the earliest timed wait or delayed call is over at the present time
    // scale (0 when one is over now); empty while the time scale is 0 or when nothing waits.
    std::optional<double> GetSecondsUntilNextWait() const;
    // Rise whenever sequences run a step or behaviours begin: hooks changed the game meanwhile.
    unsigned long long GetSequenceStepCount() const { return _sequences.GetStepCount(); }
    std::size_t GetBegunCount() const { return _begun.size(); }

    // Every live object in creation order, kept objects first.
    std::vector<SceneObject*> GetObjects() const;
    // Build indices of the loads requested so far, in request order.
    const std::vector<int>& GetRequestedLoads() const { return _requestedLoads; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr) override;
    SceneObject& Instantiate(const Template& recipe, Vec3 position, Quat rotation) override;
    void Destroy(SceneObject& object) override;
    void KeepAcrossLoads(SceneObject& object) override;
    SceneObject* FindObject(std::string_view name) override;
    void ComponentAdded(SceneObject& object) override;
    SceneLoad LoadSceneAsync(int buildIndex) override;
    int GetActiveSceneIndex() const override { return _activeScene; }
    SequenceHandle StartSequence(Behaviour& owner, Sequence sequence) override;
    void StopSequence(SequenceHandle handle) override;
    bool IsSequenceRunning(SequenceHandle handle) const override;
    Clock& GetClock() override { return _clock; }
    Random& GetRandom() override { return _random; }
    Store& GetStore() override { return _store; }
    Physics& GetPhysics() override { return _physics; }
    SoundPlayer& GetSound() override { return _sound; }
    Device& GetDevice() override { return _device; }
    LocalClock& GetLocalClock() override { return *_localClock; }
    Adverts& GetAdverts() override { return *_adverts; }
    BestPlaySource& GetBestPlay() override { return _bestPlay; }
    void LogLine(std::string_view source, std::string_view message) override;

    // Puts another wall clock or advertising service in place of the device's own (for tests);
    // it must outlive the runner.
    void SetLocalClock(LocalClock& clock) { _localClock = &clock; }
    void SetAdverts(Adverts& adverts) { _adverts = &adverts; }
    // The desktop advert that the window draws and that taps reach first while it shows.
    HouseAdvert& GetHouseAdvert() { return _houseAdvert; }
    // The best-play source, never ready until it is prepared.
    BackgroundBestPlay& GetBackgroundBestPlay() { return _bestPlay; }
    const HouseAdvert& GetHouseAdvert() const { return _houseAdvert; }

    FrameClock& GetFrameClock() { return _clock; }
    BulletWorld& GetBulletWorld() { return _physics; }
    MixerSoundPlayer& GetMixer() { return _sound; }
    SdlDevice& GetSdlDevice() { return _device; }
    const EventLog& GetEvents() const { return _events; }
    // The animation players' poses and the live particles, for the renderer.
    const AnimationSystem& GetAnimation() const { return _animation; }

    // The animation players, particle emitters and text fields (each object's first) of the live
    // objects, in creation order and, on an object, in the order they were added; shown or not.
    const std::vector<AnimationPlayer*>& GetAnimationPlayers();
    const std::vector<ParticleEmitter*>& GetParticleEmitters();
    const std::vector<TextField*>& GetTextFields();

private:
    struct Entry {
        std::unique_ptr<SceneObject> object;
        bool kept = false;
        bool removing = false;
        ObjectComponents components;
        // How many of the object's behaviours have had their OnBegin.
        std::size_t begun = 0;
    };
    // The components of a kind across the live objects, sorted out of the entries again only
    // after objects or components of that kind came or went.
    struct Registry {
        std::vector<AnimationPlayer*> players;
        std::vector<ParticleEmitter*> emitters;
        std::vector<TextField*> textFields;
        std::vector<MusicSource*> musicSources;
        bool stale = true;
    };

    void RunFixedSteps();
    // The first active music source plays; with none, the music stops.
    void PlayActiveMusic();
    void RunPendingCreates();
    void RunBegins();
    void RunFrames();
    void RemoveMarkedObjects();
    void SwapSceneIfLoaded();
    void ReplaceScene(int buildIndex);
    void MarkForRemoval(SceneObject& object);
    Entry* FindEntry(const SceneObject& object);
    bool HasBegun(const Behaviour& behaviour, const Entry& entry) const;
    const Registry& GetRegistry();
    // The hook gets the behaviour and its entry; the entry is only good until a hook creates an
    // object. Entries that skip says to leave are not looked at further.
    template <class Skip, class Hook>
    void ForEachActiveBehaviour(Skip skip, Hook hook);

    Store& _store;
    FrameClock _clock;
    SeededRandom _random;
    EventLog _events;
    BulletWorld _physics;
    MixerSoundPlayer _sound;
    SdlDevice _device;
    SystemLocalClock _systemClock;
    LocalClock* _localClock = &_systemClock;
    HouseAdvert _houseAdvert;
    Adverts* _adverts = &_houseAdvert;
    BackgroundBestPlay _bestPlay;
    SequenceScheduler _sequences;
    AnimationSystem _animation;
    // The master volume every scene starts at.
    float _startVolume;
    double _fixedStepDebt = 0.0;

    std::map<int, SceneRecipe> _scenes;
    int _activeScene = -1;
    std::vector<Entry> _entries;
    // Objects whose behaviours still wait for OnCreate, in creation order.
    std::vector<SceneObject*> _pendingCreate;
    std::unordered_set<const Behaviour*> _begun;
    Registry _registry;
    bool _buildingScene = false;

    std::vector<std::shared_ptr<SceneLoad::State>> _pendingLoads;
    std::vector<int> _requestedLoads;
};
