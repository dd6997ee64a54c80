// The loader's overlays: shown when a load starts, the blocker kept shown on every frame until the
// swap, and no blocker at all for a load that is done when first checked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "authoring/LoadingOverlay.h"
#include "host/scene/SceneRunner.h"
#include "platform/SceneObject.h"
#include "scenes/LevelLoader.h"
#include "support/MemoryStore.h"

namespace scene_test {
namespace {

constexpr float Frame = 1.0f / 60.0f;
// No scene is registered there, so a load of it never completes.
constexpr int NowhereIndex = 7;

// A scene that holds only a loader with the overlay that every scene authors, and a scene to go
// to.
class LevelLoaderTest : public testing::Test {
protected:
    // Scene 0 is loaded and given one frame here, so each test begins with a loader whose
    // behaviours have started. The recipe sets the loader member while the scene is being built,
    // which means the pointer is good only as long as scene 0 is loaded.
    LevelLoaderTest() {
        runner.RegisterScene(0, [this](SceneHost& host) {
            loader = &host.CreateObject("Loader").AddComponent<LevelLoader>();
            AddLoadingOverlay(host, *loader);
        });
        runner.RegisterScene(1, [](SceneHost& host) { host.CreateObject("Next"); });
        runner.LoadScene(0);
        runner.RunFrame(Frame);
    }

    MemoryStore store;
    // The runner is built from the store, so the store has to be declared first; members are then
    // destroyed in reverse order.
    SceneRunner runner{store, 1};
    LevelLoader* loader = nullptr;
};

TEST_F(LevelLoaderTest, OverlaysStartHiddenAndALoadShowsBothUntilTheSceneIsReplaced) {
    ASSERT_NE(loader->loadingScreen, nullptr);
    ASSERT_NE(loader->rulesBlocker, nullptr);
    EXPECT_FALSE(loader->loadingScreen->IsActive());
    EXPECT_FALSE(loader->rulesBlocker->IsActive());

    // Both overlays have to be up as soon as the call returns, before any frame runs. The scene
    // itself is not swapped until the next frame.
    loader->LoadLevel(1);
    EXPECT_TRUE(loader->loadingScreen->IsActive());
    EXPECT_TRUE(loader->rulesBlocker->IsActive());
    EXPECT_EQ(runner.GetActiveSceneIndex(), 0);

    runner.RunFrame(Frame);
    EXPECT_EQ(runner.GetActiveSceneIndex(), 1);
    EXPECT_NE(runner.FindObject("Next"), nullptr);
    // The old scene's objects are gone by now, so neither the loader nor its overlays may be
    // touched after this point.
    EXPECT_EQ(runner.FindObject("Loader"), nullptr);
}

TEST_F(LevelLoaderTest, TheBlockerIsShownAgainOnEveryFrameOfALoadEvenWhenHidden) {
    loader->StartSequence(loader->LoadAsynchronously(NowhereIndex));
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        // Hiding the blocker before each frame is what gives the check its force. If the sequence
        // showed it only once, at the start, the first pass would already fail.
        loader->rulesBlocker->SetActive(false);
        runner.RunFrame(Frame);
        EXPECT_TRUE(loader->rulesBlocker->IsActive());
        EXPECT_TRUE(loader->loadingScreen->IsActive());
    }
    // Five frames of waiting must still amount to a single request.
    EXPECT_EQ(runner.GetRequestedLoads(), (std::vector<int>{NowhereIndex}));
}

// The real host, except that a load is done as soon as it is asked for, as a host that has the
// scene ready may report.
class InstantLoadHost final : public SceneHost {
public:
    // Holds a reference and owns nothing, so the runner has to outlive this host.
    explicit InstantLoadHost(SceneRunner& runner) : _runner(runner) {}

    SceneObject& CreateObject(std::string name, SceneObject* parent) override {
        return _runner.CreateObject(std::move(name), parent);
    }
    SceneObject& Instantiate(const Template& recipe, Vec3 position, Quat rotation) override {
        return _runner.Instantiate(recipe, position, rotation);
    }
    void Destroy(SceneObject& object) override { _runner.Destroy(object); }
    void KeepAcrossLoads(SceneObject& object) override { _runner.KeepAcrossLoads(object); }
    SceneObject* FindObject(std::string_view name) override { return _runner.FindObject(name); }
    // The request stops here and is not passed to the runner, which therefore keeps its scene. The
    // state returned already has done set, so the caller's first check finds the load finished.
    SceneLoad LoadSceneAsync(int buildIndex) override {
        return SceneLoad(std::make_shared<const SceneLoad::State>(
            SceneLoad::State{.buildIndex = buildIndex, .done = true}));
    }
    int GetActiveSceneIndex() const override { return _runner.GetActiveSceneIndex(); }
    SequenceHandle StartSequence(Behaviour& owner, Sequence sequence) override {
        return _runner.StartSequence(owner, std::move(sequence));
    }
    void StopSequence(SequenceHandle handle) override { _runner.StopSequence(handle); }
    bool IsSequenceRunning(SequenceHandle handle) const override {
        return _runner.IsSequenceRunning(handle);
    }
    Clock& GetClock() override { return _runner.GetClock(); }
    Random& GetRandom() override { return _runner.GetRandom(); }
    Store& GetStore() override { return _runner.GetStore(); }
    Physics& GetPhysics() override { return _runner.GetPhysics(); }
    SoundPlayer& GetSound() override { return _runner.GetSound(); }
    Device& GetDevice() override { return _runner.GetDevice(); }
    LocalClock& GetLocalClock() override { return _runner.GetLocalClock(); }
    Adverts& GetAdverts() override { return _runner.GetAdverts(); }
    BestPlaySource& GetBestPlay() override { return _runner.GetBestPlay(); }
    void LogLine(std::string_view source, std::string_view message) override {
        _runner.LogLine(source, message);
    }

private:
    SceneRunner& _runner;
};

TEST(LevelLoaderInstantLoad, ALoadDoneAtTheFirstCheckShowsTheLoadingScreenButNeverTheBlocker) {
    MemoryStore store;
    SceneRunner runner(store, 1);
    InstantLoadHost host(runner);
    // The objects are made directly on the substitute host, not by the runner, so that the
    // loader's request reaches LoadSceneAsync above.
    SceneObject object(host, "Loader");
    SceneObject loading(host, "LoadingScreen");
    SceneObject blocker(host, "RulesBlocker");
    loading.SetActive(false);
    blocker.SetActive(false);
    LevelLoader& loader = object.AddComponent<LevelLoader>();
    loader.loadingScreen = &loading;
    loader.rulesBlocker = &blocker;

    // No frame is run after this call. The expectations hold because starting the sequence already
    // carries it through its first check, where it finds the load done and ends without showing
    // the blocker.
    SequenceHandle load = loader.StartSequence(loader.LoadAsynchronously(1));
    EXPECT_TRUE(loading.IsActive());
    EXPECT_FALSE(blocker.IsActive());
    EXPECT_FALSE(runner.IsSequenceRunning(load));
}

}  // namespace
}  // namespace scene_test
