// The frame loop and object lifetimes of the scene host.
#include "host/scene/SceneRunner.h"

#include <algorithm>

#include "host/AssetFolder.h"
#include "host/Log.h"
#include "host/input/ButtonPress.h"
#include "platform/Behaviour.h"
#include "platform/MusicSource.h"
#include "platform/Template.h"

namespace {

// A long stall is not worth replaying step by step; physics drops the rest of the debt.
constexpr int MaxFixedStepsPerFrame = 8;

// Walks up the parent chain and returns the topmost object. An object without a parent is its own
// root, so the result always refers to a real object.
SceneObject& RootOf(SceneObject& object) {
    SceneObject* root = &object;
    while (root->GetParent() != nullptr) {
        root = root->GetParent();
    }
    return *root;
}

}  // namespace

namespace {

// An empty path, the header's default argument, selects the asset folder; any other path is used
// as given, without a check that it exists.
std::filesystem::path SoundFolderOrDefault(std::filesystem::path soundFolder) {
    if (!soundFolder.empty()) {
        return soundFolder;
    }
    return AssetFolder() / "sounds";
}

}  // namespace

// Members are built in the order the header declares them. The event log and the clock come before
// the sound player and the device, which receive both, and the start volume can only be read once
// the sound player exists.
SceneRunner::SceneRunner(Store& store, std::uint64_t seed, std::filesystem::path soundFolder)
    : _store(store),
      _clock(FixedStepSeconds),
      _random(seed),
      _sound(SoundFolderOrDefault(std::move(soundFolder)), _events, _clock),
      _device(_events, _clock),
      _animation(seed),
      _startVolume(_sound.GetMasterVolume()) {}

SceneRunner::~SceneRunner() {
    // Sequence frames refer to their behaviours, so they go first; then children before parents.
    _sequences.StopAll();
    while (!_entries.empty()) {
        _physics.RemoveObject(*_entries.back().object);
        _entries.pop_back();
    }
}

// Registering an index again replaces its recipe. The recipe is only stored here; ReplaceScene
// runs it.
void SceneRunner::RegisterScene(int buildIndex, SceneRecipe recipe) {
    _scenes[buildIndex] = std::move(recipe);
}

bool SceneRunner::HasScene(int buildIndex) const {
    return _scenes.contains(buildIndex);
}

// The swap happens inside this call: objects not kept are destroyed before it returns, so pointers
// to them are dead afterwards. It neither waits for the end of a frame nor appears among the
// requested loads.
bool SceneRunner::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        return false;
    }
    ReplaceScene(buildIndex);
    return true;
}

void SceneRunner::RunFrame(float unscaledDeltaSeconds) {
    // The clock moves first, because the later steps of the frame read its time and deltas.
    _clock.Advance(unscaledDeltaSeconds);
    // The advert's results of earlier frames reach the game before its hooks run.
    _houseAdvert.Advance(_clock.GetUnscaledDeltaTime());

    // Loads requested in an earlier frame complete now; the swap waits for the end of the frame.
    for (auto& load : _pendingLoads) {
        // A load requested while frame 10 runs is marked here in frame 11, and its scene replaces
        // the old one at the end of frame 11.
        load->done = true;
    }

    RunFixedSteps();
    BeginPendingBehaviours();
    RunFrames();
    // Fetched after the OnFrame hooks so that components they added are included. Sequences
    // resumed below may change the registry again, so the reference is used up before them.
    const Registry& registry = GetRegistry();
    _animation.Advance(registry.players, registry.emitters, _clock.GetDeltaTime());
    _sequences.ResumeDue(_clock);
    // Removal comes after the hooks and sequences, so an object destroyed earlier in the frame
    // stays valid memory until here.
    RemoveMarkedObjects();
    SwapSceneIfLoaded();
    // Chosen after the swap, so a new scene's music source is picked in the same frame.
    PlayActiveMusic();
}

void SceneRunner::LogLine(std::string_view source, std::string_view message) {
    hostlog::Line(source, message);
}

// Checked every frame because the registry also lists disabled and inactive sources, and switching
// one on or off does not rebuild it. With several active sources, the one on the object created
// first wins.
void SceneRunner::PlayActiveMusic() {
    for (const MusicSource* music : GetRegistry().musicSources) {
        if (music->IsEnabled() && music->GetObject().IsActive()) {
            _sound.PlayMusic(music->file, music->volume);
            return;
        }
    }
    _sound.StopMusic();
}

// Turns scaled frame time into whole physics steps and carries the remainder over. With no debt, a
// 0.05 s frame runs two steps of 0.02 s and leaves 0.01 s for the next frame.
void SceneRunner::RunFixedSteps() {
    _fixedStepDebt += _clock.GetDeltaTime();
    _physics.ForgetImpacts();
    int steps = 0;
    // The small slack keeps float rounding from dropping a step that is due.
    while (_fixedStepDebt + 1e-6 >= FixedStepSeconds && steps < MaxFixedStepsPerFrame) {
        _physics.Step(FixedStepSeconds);
        _fixedStepDebt -= FixedStepSeconds;
        ++steps;
    }
    // After a stall at most one step of debt survives. With 1.0 s owed, eight steps use 0.16 s and
    // the remaining 0.84 s is cut to 0.02 s.
    if (steps == MaxFixedStepsPerFrame) {
        _fixedStepDebt = std::min(_fixedStepDebt, static_cast<double>(FixedStepSeconds));
    }
}

// The cheap checks on queues and sequences come first; the walk over all components runs only when
// they find nothing.
bool SceneRunner::IsInMotion() {
    if (!_pendingLoads.empty() || _houseAdvert.IsShowing() || !_pendingCreate.empty()) {
        return true;
    }
    // This check ignores the time scale: a wait for the next frame has a wake time that is already
    // reached, so it counts as motion even while game time stands still.
    if (std::optional<double> wake = _sequences.GetEarliestWakeTime();
        wake && *wake <= _clock.GetTime()) {
        return true;
    }
    const bool timeRuns = _clock.GetTimeScale() > 0.0f;
    if (timeRuns && _physics.HasAwakeBody()) {
        return true;
    }
    const std::vector<SceneObject*> objects = GetObjects();
    for (const SceneObject* object : objects) {
        // Inactive objects and disabled components are passed over because the hook passes skip
        // them too; a behaviour there that has not begun would not begin in the next frame.
        if (!object->IsActive()) {
            continue;
        }
        for (const auto& component : object->GetComponents()) {
            if (!component->IsEnabled()) {
                continue;
            }
            if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
                behaviour != nullptr && !_begun.contains(behaviour)) {
                return true;
            }
            if (const auto* press = dynamic_cast<const ButtonPress*>(component.get());
                press != nullptr && press->GetStrength() > 0.0f) {
                return true;
            }
        }
    }
    return _animation.HasMotion(GetAnimationPlayers(), GetParticleEmitters(), timeRuns);
}

// Converts scaled time into real time: a wake time of 12.0 at game time 11.0 and scale 0.5 gives 2
// real seconds. The scale is tested first so that the division never meets zero.
std::optional<double> SceneRunner::GetSecondsUntilNextWait() const {
    const std::optional<double> wake = _sequences.GetEarliestWakeTime();
    const double scale = _clock.GetTimeScale();
    if (!wake || scale <= 0.0) {
        return std::nullopt;
    }
    return std::max(*wake - _clock.GetTime(), 0.0) / scale;
}

// Returns a snapshot, so the caller may create objects while walking it. The pointers themselves
// last only until their objects are removed.
std::vector<SceneObject*> SceneRunner::GetObjects() const {
    std::vector<SceneObject*> objects;
    objects.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        if (!entry.removing) {
            objects.push_back(entry.object.get());
        }
    }
    return objects;
}

// Each object lives in its own allocation, so the returned reference survives growth of the entry
// list, while references to entries do not. OnCreate is only queued here, which gives the caller
// time to add components first.
SceneObject& SceneRunner::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    created.SetParent(parent);
    _entries.emplace_back().object = std::move(object);
    _pendingCreate.push_back(&created);
    return created;
}

// Position and rotation are set after the template is built, replacing what it set, and before
// OnCreate runs, so that the hooks find the copy in its final place.
SceneObject& SceneRunner::Instantiate(const Template& recipe, Vec3 position, Quat rotation) {
    SceneObject& copy = CreateObject(recipe.GetName());
    if (!recipe.IsEmpty()) {
        recipe.Build(copy);
    }
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    // While a scene is being built its own objects must all get OnCreate first, in order.
    if (!_buildingScene) {
        // This drains the whole queue, including objects that CreateObject queued earlier. Called
        // from within an OnCreate, it handles only newly queued objects, since the running batch
        // has already been taken off the queue.
        RunPendingCreates();
    }
    return copy;
}

// Only marks the object and its descendants. They drop out of hook passes and lookups by name at
// once, but are freed in RemoveMarkedObjects.
void SceneRunner::Destroy(SceneObject& object) {
    MarkForRemoval(object);
}

void SceneRunner::MarkForRemoval(SceneObject& object) {
    if (Entry* entry = FindEntry(object)) {
        entry->removing = true;
        _registry.stale = true;
    }
    for (SceneObject* child : object.GetChildren()) {
        MarkForRemoval(*child);
    }
}

// The flag goes on the root, so keeping a nested object keeps its entire tree. ReplaceScene looks
// at the root's flag for every child.
void SceneRunner::KeepAcrossLoads(SceneObject& object) {
    if (Entry* entry = FindEntry(RootOf(object))) {
        entry->kept = true;
    }
}

// Inactive objects are found too. When names repeat, the object created first is returned.
SceneObject* SceneRunner::FindObject(std::string_view name) {
    for (Entry& entry : _entries) {
        if (!entry.removing && entry.object->GetName() == name) {
            return entry.object.get();
        }
    }
    return nullptr;
}

// The request is recorded and logged even when no scene has that index. In that case the state is
// never queued, so nothing here sets its done flag.
SceneLoad SceneRunner::LoadSceneAsync(int buildIndex) {
    auto state = std::make_shared<SceneLoad::State>();
    state->buildIndex = buildIndex;
    _requestedLoads.push_back(buildIndex);
    _events.Add({HostEvent::Kind::SceneLoad, _clock.GetFrameCount(), _clock.GetTime(),
                 std::to_string(buildIndex), 0, 0});
    if (!HasScene(buildIndex)) {
        hostlog::Line("scene", "no scene is registered under build index " +
                                   std::to_string(buildIndex) + "; the load never completes");
        return SceneLoad(state);
    }
    _pendingLoads.push_back(state);
    return SceneLoad(state);
}

// The sequence runs up to its first wait inside this call, so the owner must be ready for its
// effects before starting it.
SequenceHandle SceneRunner::StartSequence(Behaviour& owner, Sequence sequence) {
    return _sequences.Start(owner, std::move(sequence), _clock);
}

void SceneRunner::StopSequence(SequenceHandle handle) {
    _sequences.Stop(handle);
}

bool SceneRunner::IsSequenceRunning(SequenceHandle handle) const {
    return _sequences.IsRunning(handle);
}

template <class Skip, class Hook>
void SceneRunner::ForEachActiveBehaviour(Skip skip, Hook hook) {
    // Hooks may create objects (the vector grows) or components; indices stay valid, and
    // objects made during the pass wait for the next one.
    std::size_t objectCount = _entries.size();
    // The entry is looked up by index again after each hook, because creating an object may move
    // the whole list.
    for (std::size_t i = 0; i < objectCount; ++i) {
        if (_entries[i].components.GetBehaviours().empty() || _entries[i].removing ||
            skip(_entries[i]) || !_entries[i].object->IsActive()) {
            continue;
        }
        SceneObject* object = _entries[i].object.get();
        for (std::size_t c = 0; c < _entries[i].components.GetBehaviours().size(); ++c) {
            Behaviour* behaviour = _entries[i].components.GetBehaviours()[c];
            if (behaviour->IsEnabled()) {
                hook(*behaviour, _entries[i]);
            }
            // A behaviour that a hook adds to its own object runs in this pass too.
            if (_entries[i].removing || !object->IsActive()) {
                break;
            }
        }
    }
}

void SceneRunner::BeginPendingBehaviours() {
    RunPendingCreates();
    RunBegins();
}

// Objects created by an OnCreate land in the emptied queue and form the next batch, so the loop
// ends only when no hook has queued more. OnCreate runs even on inactive objects and disabled
// behaviours.
void SceneRunner::RunPendingCreates() {
    while (!_pendingCreate.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(_pendingCreate);
        for (SceneObject* object : batch) {
            // The size is read again each time round, so a behaviour that an OnCreate adds to its
            // own object gets its OnCreate too.
            for (std::size_t c = 0; c < object->GetComponents().size(); ++c) {
                if (auto* behaviour = dynamic_cast<Behaviour*>(object->GetComponents()[c].get())) {
                    behaviour->OnCreate();
                }
            }
        }
        // Bodies are made once every OnCreate of the batch has set its object up.
        for (SceneObject* object : batch) {
            // An object destroyed during the batch is still in memory but gets no body.
            if (Entry* entry = FindEntry(*object); entry != nullptr && !entry->removing) {
                _physics.AddObject(*object);
            }
        }
    }
}

// Repeats until a pass begins nothing new. If one behaviour's OnBegin copies a template with one
// behaviour, the first pass begins the original, the second the copy, and the third finds nothing
// and ends the loop.
void SceneRunner::RunBegins() {
    // Objects that OnBegin copies from templates begin in the same pass, after the others.
    std::size_t begunBefore;
    do {
        begunBefore = _begun.size();
        ForEachActiveBehaviour(
            [](const Entry& entry) {
                return entry.begun == entry.components.GetBehaviours().size();
            },
            [this](Behaviour& behaviour, Entry& entry) {
                // The behaviour is recorded and counted before its hook runs: OnBegin may create
                // an object, after which the entry reference is no longer valid.
                if (_begun.insert(&behaviour).second) {
                    ++entry.begun;
                    behaviour.OnBegin();
                }
            });
        RunPendingCreates();
    } while (_begun.size() != begunBefore);
}

void SceneRunner::RunFrames() {
    ForEachActiveBehaviour([](const Entry&) { return false; },
                           [this](Behaviour& behaviour, const Entry& entry) {
                               // A behaviour added or enabled during this pass may not have had
                               // its OnBegin yet; it gets no OnFrame until it has.
                               if (HasBegun(behaviour, entry)) {
                                   behaviour.OnFrame();
                               }
                           });
}

void SceneRunner::RunOverlay(Overlay& overlay) {
    ForEachActiveBehaviour([](const Entry&) { return false; },
                           [this, &overlay](Behaviour& behaviour, const Entry& entry) {
                               if (HasBegun(behaviour, entry)) {
                                   behaviour.OnOverlay(overlay);
                               }
                           });
}

// Works in two stages: first the marked objects are detached from sequences, begun records and
// physics while all of them still exist, then they are freed.
void SceneRunner::RemoveMarkedObjects() {
    if (std::none_of(_entries.begin(), _entries.end(),
                     [](const Entry& entry) { return entry.removing; })) {
        return;
    }
    // Leaving the physics world runs the exit hooks of the triggers the object touched, and a
    // hook may create objects: walk by index so the growing list stays valid.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].removing) {
            continue;
        }
        SceneObject& object = *_entries[i].object;
        for (Behaviour* behaviour : _entries[i].components.GetBehaviours()) {
            _sequences.StopOwnedBy(*behaviour);
            // The records are addresses. One left behind could match a later behaviour allocated
            // at the same place, which would then never get its OnBegin.
            _begun.erase(behaviour);
        }
        _physics.RemoveObject(object);
    }
    // Pointers to objects about to be freed must leave the queue first, or RunPendingCreates would
    // use dead objects.
    std::erase_if(_pendingCreate, [this](SceneObject* object) {
        Entry* entry = FindEntry(*object);
        return entry == nullptr || entry->removing;
    });
    // Children are removed before their parents so that no object outlives its parent.
    for (std::size_t i = _entries.size(); i-- > 0;) {
        if (_entries[i].removing) {
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// When several loads are done together, only the one requested last is built: requests for 2 and
// then 3 in one frame lead straight to scene 3. The others are dropped from the queue.
void SceneRunner::SwapSceneIfLoaded() {
    std::shared_ptr<SceneLoad::State> completed;
    for (auto& load : _pendingLoads) {
        if (load->done) {
            completed = load;
        }
    }
    if (!completed) {
        return;
    }
    std::erase_if(_pendingLoads, [](const auto& load) { return load->done; });
    ReplaceScene(completed->buildIndex);
}

// Every object goes except those kept, or whose root is kept. The old objects are freed before the
// recipe runs, so the new scene cannot find them by name.
void SceneRunner::ReplaceScene(int buildIndex) {
    for (Entry& entry : _entries) {
        if (!entry.kept &&
            !(entry.object->GetParent() != nullptr && FindEntry(RootOf(*entry.object))->kept)) {
            entry.removing = true;
            _registry.stale = true;
        }
    }
    RemoveMarkedObjects();
    // Whatever the scene before left paused or lowered (a panel open when it went), the new one
    // starts at full speed and the volume the game started with.
    _clock.SetTimeScale(1.0f);
    _sound.SetMasterVolume(_startVolume);
    _activeScene = buildIndex;
    // While this is set, Instantiate leaves OnCreate queued, so a hook cannot run before the
    // recipe has made the rest of the scene.
    _buildingScene = true;
    // An unregistered index would throw here; both ways in check for the scene beforehand.
    _scenes.at(buildIndex)(*this);
    _buildingScene = false;
    // Only OnCreate runs now. OnBegin waits for the next BeginPendingBehaviours.
    RunPendingCreates();
}

// Compares addresses and also finds entries marked for removal. The returned pointer is good only
// until an object is created or removed.
SceneRunner::Entry* SceneRunner::FindEntry(const SceneObject& object) {
    for (Entry& entry : _entries) {
        if (entry.object.get() == &object) {
            return &entry;
        }
    }
    return nullptr;
}

void SceneRunner::ComponentAdded(SceneObject& object) {
    // Components are mostly added to the objects made last.
    auto entry = std::find_if(_entries.rbegin(), _entries.rend(),
                              [&](const Entry& e) { return e.object.get() == &object; });
    // An object marked for removal leaves the registry as it is, since a rebuild would skip it
    // anyway.
    if (entry != _entries.rend() && entry->components.Sort(object) && !entry->removing) {
        _registry.stale = true;
    }
}

// When the counts match, the whole object has begun and the set lookup is saved. With two of three
// behaviours begun, the set tells which ones.
bool SceneRunner::HasBegun(const Behaviour& behaviour, const Entry& entry) const {
    return entry.begun == entry.components.GetBehaviours().size() || _begun.contains(&behaviour);
}

// Rebuilds the lists only when stale. Callers hold references into the one shared registry, so a
// later rebuild changes the contents under them.
const SceneRunner::Registry& SceneRunner::GetRegistry() {
    if (!_registry.stale) {
        return _registry;
    }
    _registry = Registry{};
    for (const Entry& entry : _entries) {
        if (entry.removing) {
            continue;
        }
        const ObjectComponents& components = entry.components;
        _registry.players.insert(_registry.players.end(), components.GetAnimationPlayers().begin(),
                                 components.GetAnimationPlayers().end());
        _registry.emitters.insert(_registry.emitters.end(),
                                  components.GetParticleEmitters().begin(),
                                  components.GetParticleEmitters().end());
        if (TextField* field = components.GetTextField()) {
            _registry.textFields.push_back(field);
        }
        if (MusicSource* music = components.GetMusicSource()) {
            _registry.musicSources.push_back(music);
        }
    }
    _registry.stale = false;
    return _registry;
}

const std::vector<AnimationPlayer*>& SceneRunner::GetAnimationPlayers() {
    return GetRegistry().players;
}

const std::vector<ParticleEmitter*>& SceneRunner::GetParticleEmitters() {
    return GetRegistry().emitters;
}

const std::vector<TextField*>& SceneRunner::GetTextFields() {
    return GetRegistry().textFields;
}
