// The panel runs on real time: the game may have stopped its own clock behind it.
#include "host/adverts/HouseAdvert.h"

#include <cmath>

#include "host/adverts/AdvertPanelLayout.h"

void HouseAdvert::Initialize(std::string_view /*gameId*/, bool /*testMode*/) {
    _initialized = true;
}

bool HouseAdvert::IsReady(std::string_view placement) {
    return _initialized && !_showing && placement == Placement;
}

void HouseAdvert::Show(std::string_view placement, std::function<void(ShowResult)> onResult) {
    if (!IsReady(placement)) {
        Deliver(std::move(onResult), ShowResult::Failed);
        return;
    }
    _showing = true;
    _secondsLeft = CountdownSeconds;
    _onResult = std::move(onResult);
}

void HouseAdvert::Advance(float unscaledDeltaSeconds) {
    // A callback may show another advert; its result must wait for the frame after.
    auto due = std::exchange(_due, {});
    for (auto& [onResult, result] : due) {
        onResult(result);
    }
    if (!_showing) {
        return;
    }
    if (std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f) {
        _secondsLeft -= unscaledDeltaSeconds;
    }
    // The small slack keeps float frame times that add up to the countdown from needing a frame
    // more.
    if (_secondsLeft <= 1e-6) {
        Finish(ShowResult::Finished);
    }
}

bool HouseAdvert::Close() {
    if (!_showing) {
        return false;
    }
    Finish(ShowResult::Skipped);
    return true;
}

bool HouseAdvert::TapAt(Vec2 pixel, ScreenSize screen) {
    if (!_showing) {
        return false;
    }
    if (AdvertPanelLayout::Of(screen).close.Contains(pixel)) {
        Close();
    }
    return true;
}

int HouseAdvert::GetCountdownNumber() const {
    return _showing ? static_cast<int>(std::ceil(_secondsLeft - 1e-6)) : 0;
}

void HouseAdvert::Deliver(std::function<void(ShowResult)> onResult, ShowResult result) {
    if (onResult) {
        _due.emplace_back(std::move(onResult), result);
    }
}

void HouseAdvert::Finish(ShowResult result) {
    _showing = false;
    _secondsLeft = 0.0;
    Deliver(std::exchange(_onResult, {}), result);
}
