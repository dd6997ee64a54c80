// The device services on SDL: haptics where a unit exists, the browser for links.
#include "host/device/SdlDevice.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>

#include "host/AssetFolder.h"
#include "host/EventLog.h"
#include "host/Log.h"
#include "host/device/ShippedPage.h"
#include "platform/Clock.h"

namespace {

constexpr Uint32 VibrationMilliseconds = 400;

bool IsOpenableLink(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("file://");
}

}  // namespace

void SdlDevice::HapticCloser::operator()(_SDL_Haptic* haptic) const {
    SDL_HapticClose(haptic);
}

SdlDevice::SdlDevice(EventLog& events, const Clock& clock)
    : _events(events), _clock(clock), _assetFolder(AssetFolder()) {}

SdlDevice::~SdlDevice() {
    bool hadHaptic = _haptic != nullptr;
    // The unit has to be closed while the haptic subsystem still runs. The quit below is made only
    // when a unit was held, because OpenHaptic has already quit the subsystem on its failure
    // paths.
    _haptic.reset();
    if (hadHaptic) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

bool SdlDevice::EnsureHaptic() {
    if (_triedHaptic) {
        return _haptic != nullptr;
    }
    // Set before the attempt, so a failure is remembered too: later calls return false without
    // opening again or logging a second line.
    _triedHaptic = true;
    if (Outcome opened = OpenHaptic(); !opened.IsOk()) {
        hostlog::Line("device", opened.GetFault().message + "; vibrations are not felt");
        return false;
    }
    return true;
}

Outcome SdlDevice::OpenHaptic() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        return Fault{"no haptic unit"};
    }
    _haptic.reset(SDL_HapticOpen(0));
    if (!_haptic || SDL_HapticRumbleInit(_haptic.get()) != 0) {
        // Closes the unit, if one was opened, before its subsystem quits, and leaves the null that
        // EnsureHaptic and the destructor read as "no unit".
        _haptic.reset();
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        return Fault{"the haptic unit cannot rumble"};
    }
    return Outcome::Success();
}

void SdlDevice::Vibrate() {
    // Recorded before the unit is tried, so the event log holds the vibration even where none can
    // be felt.
    _events.Add({HostEvent::Kind::Vibration, _clock.GetFrameCount(), _clock.GetTime(), "", 0, 0});
    if (EnsureHaptic()) {
        SDL_HapticRumblePlay(_haptic.get(), 0.75f, VibrationMilliseconds);
    }
}

void SdlDevice::OpenUrl(std::string_view url) {
    // The link is logged as it was given, before any check, so refused links are recorded as well.
    _events.Add(
        {HostEvent::Kind::Link, _clock.GetFrameCount(), _clock.GetTime(), std::string(url), 0, 0});
    std::string target(url);
    if (!IsOpenableLink(url)) {
        std::optional<std::string> page = ShippedPageUrl(url, _assetFolder);
        if (!page) {
            hostlog::Line("device",
                          "refused to open a link that is not http, https, file or a page shipped "
                          "with the game");
            return;
        }
#ifdef __EMSCRIPTEN__
        // In the browser the shipped pages sit beside the game's own page, where the link leads.
        target = std::string(url);
#else
        target = std::move(*page);
#endif
    }
    if (_openLinks && SDL_OpenURL(target.c_str()) != 0) {
        hostlog::Line("device", std::string("cannot open the link: ") + SDL_GetError());
    }
}

void SdlDevice::Quit() {
    _events.Add({HostEvent::Kind::Quit, _clock.GetFrameCount(), _clock.GetTime(), "", 0, 0});
    // Only raises the flag that IsQuitRequested reports; nothing is shut down here.
    _quitRequested = true;
}
