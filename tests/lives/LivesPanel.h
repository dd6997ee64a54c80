// LivesPanel: the menu's lives panel on a real scene runner, with a wall clock and an advertising
// service that the test drives.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/scene/SceneRunner.h"
#include "lives/DateTimeExtension.h"
#include "lives/Life.h"
#include "lives/RewardedAds.h"
#include "platform/Adverts.h"
#include "platform/Clock.h"
#include "platform/LocalClock.h"
#include "platform/PreferenceKeys.h"
#include "platform/TextLabel.h"
#include "support/MemoryStore.h"

// A wall clock that moves only when the test moves it.
class TestLocalClock final : public LocalClock {
public:
    LocalDateTime Now() const override { return now; }

    LocalDateTime now;
};

// An advertising service whose adverts end when the test says so.
class TestAdverts final : public Adverts {
public:
    void Initialize(std::string_view id, bool test) override {
        gameId = std::string(id);
        testMode = test;
        ++initializations;
    }
    bool IsReady(std::string_view placement) override {
        askedFor.emplace_back(placement);
        return ready;
    }
    void Show(std::string_view placement, std::function<void(ShowResult)> onResult) override {
        shown.emplace_back(placement);
        pending = std::move(onResult);
    }
    // Closes the advert being shown with that result.
    void End(ShowResult result) { std::exchange(pending, {})(result); }

    bool ready = false;
    int initializations = 0;
    std::string gameId;
    bool testMode = true;
    std::vector<std::string> askedFor;
    std::vector<std::string> shown;
    std::function<void(ShowResult)> pending;
};

class LivesPanel {
public:
    // Frames of a quarter second: a wait of one second ends after exactly four.
    static constexpr float FrameSeconds = 0.25f;
    static constexpr const char* AuthoredTimerText = "authored";

    LivesPanel() {
        runner.SetLocalClock(clock);
        runner.SetAdverts(adverts);
        clock.now = LocalDateTime::FromCivil(2024, 3, 5, 14, 7, 9).value();
    }

    // The stored due date, that far from now (negative: in the past).
    void StoreDueDateIn(double minutes) {
        DateTimeExtension::SaveDate(store, clock.now.AddMinutes(minutes), PrefKey::SavedDate);
    }

    // Opens the menu's lives panel with that count stored; its OnBegin runs at once.
    void Open(int lives) {
        store.SetInt(PrefKey::NbLives, lives);
        runner.RegisterScene(1, [this](SceneHost& host) {
            SceneObject& panel = host.CreateObject("LivesPanel");
            life = &panel.AddComponent<Life>();
            life->txtTimer =
                &host.CreateObject("Timer", &panel).AddComponent<TextLabel>(AuthoredTimerText);
            life->txtHeart = &host.CreateObject("Heart", &panel).AddComponent<TextLabel>("");
            life->playGame = &host.CreateObject("PlayGame", &panel);
            life->playAds = &host.CreateObject("PlayAds", &panel);
            ads = &host.CreateObject("Adverts").AddComponent<RewardedAds>();
            ads->life = life;
        });
        runner.LoadScene(1);
        runner.BeginPendingBehaviours();
    }

    // Real and game time go on together, a frame at a time.
    void Wait(double seconds) {
        for (double waited = 0.0; waited < seconds - 1e-9; waited += FrameSeconds) {
            clock.now = clock.now.AddMinutes(FrameSeconds / 60.0);
            runner.RunFrame(FrameSeconds);
        }
    }

    int StoredLives() const { return store.GetInt(PrefKey::NbLives); }
    std::string StoredDate() const { return store.GetString(PrefKey::SavedDate); }
    const std::string& Timer() const { return life->txtTimer->text; }
    const std::string& Heart() const { return life->txtHeart->text; }
    bool PlayShown() const { return life->playGame->IsActiveSelf(); }
    bool AdvertShown() const { return life->playAds->IsActiveSelf(); }

    MemoryStore store;
    TestLocalClock clock;
    TestAdverts adverts;
    SceneRunner runner{store, 1};
    Life* life = nullptr;
    RewardedAds* ads = nullptr;
};
