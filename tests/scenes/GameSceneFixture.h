// GameSceneFixture: the authored game scene, loaded from the game's build order into a real scene
// host on real Bullet, with a store in memory that starts empty (so the first-run choices hold:
// two players).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "authoring/GameScene.h"
#include "authoring/Scenes.h"
#include "host/scene/SceneRunner.h"
#include "match/GameManager.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "support/MemoryStore.h"
#include "support/NamedObjects.h"

namespace scene_test {

constexpr float Frame = 1.0f / 60.0f;

// The wall's order; the authored bonus icon is named "bonus".
inline constexpr std::array<std::string_view, 14> WallKeys{
    "one",   "two",       "three", "four",  "five",   "six",    "brelan",
    "carre", "fullhouse", "small", "large", "chance", "quinbo", "bonus"};

class GameSceneFixture : public testing::Test {
protected:
    explicit GameSceneFixture(std::uint64_t seed = 5) : runner(store, seed) {
        for (auto& [index, recipe] : BuildScenes()) {
            runner.RegisterScene(index, recipe);
        }
    }

    // Builds the scene as authored; no hook has run yet.
    void Load() {
        ASSERT_TRUE(runner.LoadScene(GameSceneIndex));
        SceneObject* controller = runner.FindObject("GameManager");
        ASSERT_NE(controller, nullptr);
        gm = controller->GetComponent<GameManager>();
        ASSERT_NE(gm, nullptr);
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            runner.RunFrame(Frame);
        }
    }

    // Presses Roll as a finger would and runs until the controller has read the throw at rest;
    // false when Roll refused or the dice never came to rest.
    bool ThrowAndRead() {
        if (!ComponentOf<Button>("Roll").Press()) {
            return false;
        }
        for (int frame = 0; frame < 30 * 60 && gm->GetActiveRoll(); ++frame) {
            runner.RunFrame(Frame);
        }
        return !gm->GetActiveRoll();
    }

    // The object of that name, failing the test when the scene lacks it.
    SceneObject& Object(std::string_view name) { return named_objects::Object(runner, name); }

    template <class T>
    T& ComponentOf(std::string_view name) {
        return named_objects::ComponentOf<T>(runner, name);
    }

    MemoryStore store;
    SceneRunner runner;
    GameManager* gm = nullptr;
};

}  // namespace scene_test
