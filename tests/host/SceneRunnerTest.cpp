// The scene host's semantics: hook order, template copies, removal, kept objects and loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/scene/SceneRunner.h"
#include "platform/Behaviour.h"
#include "platform/Clock.h"
#include "platform/MusicSource.h"
#include "platform/ParticleEmitter.h"
#include "platform/Template.h"
#include "platform/TextField.h"
#include "support/MemoryStore.h"

namespace {

// Drives a SceneRunner frame by frame and compares the order of the hooks it calls with a
// written-out list. Scenes are registered as builder functions, built by a direct or a background
// load, then advanced by RunFrame. Recorder components append to one log that the fixture owns and
// Take empties between stages; within a frame, pending begins come before the frame hooks. Other
// tests ask the runner itself about objects, scene index, music or step counts. Pointers to scene
// objects are borrowed from the runner and end with a removal or a scene change.
constexpr float Frame = 1.0f / 60.0f;

// Writes every hook it receives, with its label, into a shared log.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>& log, std::string label)
        : _log(log), _label(std::move(label)) {}

    void OnCreate() override {
        _log.push_back("create " + _label);
        // Captured inside the hook, so a test can tell whether the object was already placed when
        // OnCreate ran.
        createdAt = GetObject().GetPosition();
    }
    void OnBegin() override { _log.push_back("begin " + _label); }
    void OnFrame() override { _log.push_back("frame " + _label); }

    Vec3 createdAt;

private:
    std::vector<std::string>& _log;
    std::string _label;
};

class SceneRunnerTest : public testing::Test {
protected:
    // Adds one Recorder per label in the given order, which the expected lists rely on within an
    // object.
    SceneObject& AddRecorded(SceneHost& host, const std::string& name,
                             std::vector<std::string> labels, SceneObject* parent = nullptr) {
        SceneObject& object = host.CreateObject(name, parent);
        for (auto& label : labels) {
            object.AddComponent<Recorder>(log, label);
        }
        return object;
    }

    // Hands over the entries and leaves the log empty, so each expectation sees only the hooks
    // since the previous call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    MemoryStore store;
    SceneRunner runner{store, 1};
    // Declared after runner and so destroyed before it: a Recorder must not write to the log from
    // a destructor, since its reference is dangling by then.
    std::vector<std::string> log;
};

TEST_F(SceneRunnerTest, AllCreatesOfALoadedSceneRunBeforeAnyBeginAndBeginsFollowAuthoredOrder) {
    runner.RegisterScene(0, [this](SceneHost& host) {
        AddRecorded(host, "First", {"a1", "a2"});
        AddRecorded(host, "Second", {"b1"});
    });
    ASSERT_TRUE(runner.LoadScene(0));
    // No begin entry yet: LoadScene runs the create hooks itself and leaves the begins to the
    // first frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"create a1", "create a2", "create b1"}));

    runner.RunFrame(Frame);
    // Each pass crosses all objects before the next one starts: even b1 begins before a1 gets its
    // first frame hook.
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin a1", "begin a2", "begin b1", "frame a1",
                                                "frame a2", "frame b1"}));
    runner.RunFrame(Frame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"frame a1", "frame a2", "frame b1"}));
}

TEST_F(SceneRunnerTest, BehavioursCanBeBegunBeforeTheFrameSoThatInputFindsThemSetUp) {
    runner.RegisterScene(0, [this](SceneHost& host) { AddRecorded(host, "First", {"a"}); });
    runner.LoadScene(0);
    Take();
    // Does early what RunFrame would otherwise do first; the frame after it must not begin the
    // behaviour again.
    runner.BeginPendingBehaviours();
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin a"}));
    runner.RunFrame(Frame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"frame a"}));
}

TEST_F(SceneRunnerTest, InactiveObjectsAndDisabledBehavioursGetNoFramesAndBeginWhenActivated) {
    SceneObject* parent = nullptr;
    runner.RegisterScene(0, [&](SceneHost& host) {
        parent = &AddRecorded(host, "Parent", {"p"});
        AddRecorded(host, "Child", {"c"}, parent);
    });
    runner.LoadScene(0);
    Take();
    // Hiding the parent silences the child as well, begins included, so the log stays empty.
    parent->SetActive(false);
    runner.RunFrame(Frame);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    // Disabling the recorder touches that component alone: the child now begins and runs, while p
    // gets neither a begin nor a frame.
    parent->GetComponent<Recorder>()->SetEnabled(false);
    runner.RunFrame(Frame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin c", "frame c"}));
}

TEST_F(SceneRunnerTest,
       TemplateCopyRunsOnCreateDuringTheCopyAtItsPositionAndBeginsBeforeItsFirstFrame) {
    Template dieTemplate("Die", [this](SceneObject& root) {
        root.AddComponent<Recorder>(log, "die");
        root.GetHost().CreateObject("Side", &root).AddComponent<Recorder>(log, "side");
    });
    runner.RegisterScene(0, [](SceneHost&) {});
    runner.LoadScene(0);

    SceneObject& copy = runner.Instantiate(dieTemplate, {1, 2, 3}, Quat::FromEuler({0, 90, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"create die", "create side"}));
    EXPECT_EQ(copy.GetName(), "Die");
    // Would differ if the copy were moved to its place only after its create hooks had run.
    EXPECT_EQ(copy.GetComponent<Recorder>()->createdAt, (Vec3{1, 2, 3}));
    ASSERT_EQ(copy.GetChildren().size(), 1u);
    // The search starts at the object itself, so Side finds its own recorder before the one on its
    // parent.
    EXPECT_EQ(copy.GetChildren()[0]->GetComponentInParent<Recorder>(),
              copy.GetChildren()[0]->GetComponent<Recorder>());

    runner.RunFrame(Frame);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"begin die", "begin side", "frame die", "frame side"}));
}

TEST_F(SceneRunnerTest, ComponentInParentFindsTheNearestAncestor) {
    SceneObject& root = runner.CreateObject("Root");
    Recorder& onRoot = root.AddComponent<Recorder>(log, "root");
    SceneObject& middle = runner.CreateObject("Middle", &root);
    SceneObject& leaf = runner.CreateObject("Leaf", &middle);
    // Middle has no recorder, so the search passes over it and reaches Root.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &onRoot);
    EXPECT_EQ(leaf.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &onRoot);
}

TEST_F(SceneRunnerTest, RemovalTakesEffectAtTheEndOfTheFrameWithTheChildren) {
    struct RemovesOnFrame : Behaviour {
        void OnFrame() override {
            // Needs Doomed to exist, so the test runs a single frame: after the removal the lookup
            // gives null.
            GetHost().Destroy(*GetHost().FindObject("Doomed"));
            // Lookup by name leaves out a marked object's children at once, within the same frame.
            stillThere = GetHost().FindObject("DoomedChild") != nullptr;
        }
        // Starts as true so that the test fails if OnFrame never runs.
        bool stillThere = true;
    };
    runner.RegisterScene(0, [&](SceneHost& host) {
        SceneObject& doomed = host.CreateObject("Doomed");
        host.CreateObject("DoomedChild", &doomed);
        host.CreateObject("Remover").AddComponent<RemovesOnFrame>();
    });
    runner.LoadScene(0);
    ASSERT_EQ(runner.GetObjects().size(), 3u);

    runner.RunFrame(Frame);
    EXPECT_FALSE(runner.FindObject("Remover")->GetComponent<RemovesOnFrame>()->stillThere);
    // Three objects before, one after: Doomed took DoomedChild along and only Remover is left.
    EXPECT_EQ(runner.GetObjects().size(), 1u);
    EXPECT_EQ(runner.FindObject("Doomed"), nullptr);
}

TEST_F(SceneRunnerTest, BackgroundLoadCompletesInALaterFrameAndKeepsKeptObjects) {
    struct Loader : Behaviour {
        // Asked for in the first frame's begin pass, so the load can still be seen unfinished
        // after that frame.
        void OnBegin() override { load = GetHost().LoadSceneAsync(1); }
        SceneLoad load;
    };
    runner.RegisterScene(0, [](SceneHost& host) {
        host.KeepAcrossLoads(host.CreateObject("Kept"));
        // Not marked as kept itself; it stays because its parent is kept.
        host.CreateObject("Kept child", host.FindObject("Kept"));
        host.CreateObject("Loader").AddComponent<Loader>();
    });
    runner.RegisterScene(1, [this](SceneHost& host) { AddRecorded(host, "Menu", {"menu"}); });
    runner.LoadScene(0);
    SceneObject* kept = runner.FindObject("Kept");

    runner.RunFrame(Frame);
    // Usable only until the next frame, in which the load of scene 1 removes Loader with its
    // component.
    Loader* loader = runner.FindObject("Loader")->GetComponent<Loader>();
    EXPECT_FALSE(loader->load.IsDone());
    EXPECT_EQ(runner.GetActiveSceneIndex(), 0);

    runner.RunFrame(Frame);
    EXPECT_EQ(runner.GetActiveSceneIndex(), 1);
    // Only the create hook has run: the frame that completes the load leaves Menu's begin to a
    // later one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"create menu"}));
    EXPECT_EQ(runner.FindObject("Loader"), nullptr);
    EXPECT_EQ(runner.FindObject("Kept"), kept);
    EXPECT_NE(runner.FindObject("Kept child"), nullptr);
    // The direct LoadScene(0) is not listed, only the load asked for through LoadSceneAsync.
    EXPECT_EQ(runner.GetRequestedLoads(), (std::vector<int>{1}));
}

TEST_F(SceneRunnerTest, TheActiveMusicSourcePlaysAndStopsWhenItsObjectIsHidden) {
    SceneObject* music = nullptr;
    runner.RegisterScene(0, [&](SceneHost& host) {
        music = &host.CreateObject("Music");
        music->AddComponent<MusicSource>().file = "music.ogg";
    });
    runner.LoadScene(0);
    runner.RunFrame(Frame);
    EXPECT_EQ(runner.GetMixer().GetMusicFile(), "music.ogg");
    music->SetActive(false);
    runner.RunFrame(Frame);
    EXPECT_EQ(runner.GetMixer().GetMusicFile(), "");
}

// Gives its own object another recorder when it begins.
class Grower : public Behaviour {
public:
    explicit Grower(std::vector<std::string>& log) : _log(log) {}
    // Adds to its own object while the begin pass is under way, so that pass must cope with a
    // component list that grows under it.
    void OnBegin() override { GetObject().AddComponent<Recorder>(_log, "grown"); }

private:
    std::vector<std::string>& _log;
};

TEST_F(SceneRunnerTest, ComponentsAddedAfterTheirObjectBeganAreFoundByEveryPass) {
    SceneObject* first = nullptr;
    SceneObject* holder = nullptr;
    runner.RegisterScene(0, [&](SceneHost& host) {
        first = &AddRecorded(host, "First", {"a"});
        holder = &host.CreateObject("Holder");
    });
    runner.LoadScene(0);
    runner.RunFrame(Frame);
    Take();

    first->AddComponent<Recorder>(log, "late");
    holder->AddComponent<Grower>(log);
    holder->AddComponent<MusicSource>().file = "late.ogg";
    ParticleEmitter& emitter = holder->AddComponent<ParticleEmitter>();
    holder->AddComponent<TextField>();
    runner.RunFrame(Frame);
    // First was created before Holder, so late begins before grown, and grown still begins in the
    // very pass that added it. The recorder a began a frame earlier and does not begin again. No
    // create entry is expected for late or grown: OnCreate does not run for components added this
    // way.
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin late", "begin grown", "frame a",
                                                "frame late", "frame grown"}));
    EXPECT_EQ(runner.GetMixer().GetMusicFile(), "late.ogg");
    EXPECT_EQ(runner.GetParticleEmitters(), (std::vector<ParticleEmitter*>{&emitter}));
    EXPECT_EQ(runner.GetTextFields().size(), 1u);

    // Marked objects leave the lists at once, before they are gone at the end of the frame.
    runner.Destroy(*holder);
    EXPECT_TRUE(runner.GetParticleEmitters().empty());
    EXPECT_TRUE(runner.GetTextFields().empty());
    runner.RunFrame(Frame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"frame a", "frame late"}));
    EXPECT_EQ(runner.GetMixer().GetMusicFile(), "");
}

TEST_F(SceneRunnerTest, LoadOfAnUnregisteredSceneNeverCompletes) {
    runner.RegisterScene(0, [](SceneHost&) {});
    runner.LoadScene(0);
    SceneLoad load = runner.LoadSceneAsync(7);
    // A registered scene is in place by the frame after the request, as the background load test
    // shows, so three frames are enough to tell.
    for (int i = 0; i < 3; ++i) {
        runner.RunFrame(Frame);
    }
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(runner.GetActiveSceneIndex(), 0);
    EXPECT_FALSE(runner.LoadScene(7));
}

TEST_F(SceneRunnerTest, FixedStepsAdvanceScaledTimeInStepsOfTwentyMilliseconds) {
    const BulletWorld& physics = runner.GetBulletWorld();
    for (int i = 0; i < 60; ++i) {
        runner.RunFrame(Frame);
    }
    // 60 frames of 1/60 s make one second, which holds 1 / 0.02 = 50 steps. Frames and steps do
    // not line up, so the time left over must carry into the next frame.
    EXPECT_EQ(physics.GetStepCount(), 50);

    // A scale of zero halts physics and scaled time but not unscaled time: after twice 60 frames
    // they stand at 1 s and 2 s.
    runner.GetClock().SetTimeScale(0);
    for (int i = 0; i < 60; ++i) {
        runner.RunFrame(Frame);
    }
    EXPECT_EQ(physics.GetStepCount(), 50);
    EXPECT_NEAR(runner.GetClock().GetTime(), 1.0, 1e-4);
    EXPECT_NEAR(runner.GetClock().GetUnscaledTime(), 2.0, 1e-4);
}

}  // namespace
