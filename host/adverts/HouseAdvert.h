// HouseAdvert: the desktop build's rewarded advert, a full-screen panel for the game itself that
// counts down a few seconds of real time. Watched to the end it reports Finished, closed early
// Skipped, and Failed when it cannot show. It fetches nothing and sends nothing.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "art/AdvertContent.h"
#include "host/view/CameraRay.h"
#include "platform/Adverts.h"
#include "platform/ScreenRect.h"

class HouseAdvert final : public Adverts {
public:
    static constexpr std::string_view Placement = "rewardedVideo";
    static constexpr double CountdownSeconds = 5.0;
    // What the panel says under the title (art/AdvertContent).
    static constexpr std::string_view Pitch = AdvertContent::Pitch;

    void Initialize(std::string_view gameId, bool testMode) override;
    // True for the rewarded placement once initialised, while no advert is showing.
    bool IsReady(std::string_view placement) override;
    void Show(std::string_view placement, std::function<void(ShowResult)> onResult) override;

    // Once a frame on the main loop, before the game's hooks: hands over the results of adverts
    // that closed before this frame, then counts the shown panel down by that much real time.
    void Advance(float unscaledDeltaSeconds);
    // The close control: ends the shown advert as skipped. False when none is showing.
    bool Close();
    // A finger at a pixel of a window of that size. While the panel shows it takes every tap
    // (true), and a tap on its close control closes it; otherwise the tap is not its own.
    bool TapAt(Vec2 pixel, ScreenSize screen);

    bool IsShowing() const { return _showing; }
    // Real seconds until the reward, while showing; 0 otherwise.
    double GetSecondsLeft() const { return _showing ? _secondsLeft : 0.0; }
    // The whole seconds the panel shows, counted up: "Reward in 5" right after Show.
    int GetCountdownNumber() const;

private:
    void Deliver(std::function<void(ShowResult)> onResult, ShowResult result);
    void Finish(ShowResult result);

    bool _initialized = false;
    bool _showing = false;
    double _secondsLeft = 0.0;
    std::function<void(ShowResult)> _onResult;
    // Results of closed adverts, held until the next frame so that none runs inside Show or
    // inside the input that closed the panel.
    std::vector<std::pair<std::function<void(ShowResult)>, ShowResult>> _due;
};
