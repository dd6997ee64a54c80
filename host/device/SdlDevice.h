// SdlDevice: vibration through SDL haptics, links through SDL_OpenURL, and the quit request.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "host/Fault.h"
#include "platform/Device.h"

class Clock;
class EventLog;
struct _SDL_Haptic;

class SdlDevice final : public Device {
public:
    SdlDevice(EventLog& events, const Clock& clock);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    void Vibrate() override;
    // Opens http(s) and file links in the browser, and a relative path such as
    // "pages/privacy.html" as the page of that name in the game's asset folder; anything else is
    // refused. Never a shell.
    void OpenUrl(std::string_view url) override;
    void Quit() override;

    bool IsQuitRequested() const { return _quitRequested; }
    // Where a run must not leave the process (tests, headless), links are only logged.
    void SetOpenLinks(bool openLinks) { _openLinks = openLinks; }

private:
    struct HapticCloser {
        void operator()(_SDL_Haptic* haptic) const;
    };

    // Whether the haptic unit can rumble, opening it at the first call; one that cannot is
    // logged then, and vibrations are not felt.
    bool EnsureHaptic();
    [[nodiscard]] Outcome OpenHaptic();

    EventLog& _events;
    const Clock& _clock;
    bool _triedHaptic = false;
    std::unique_ptr<_SDL_Haptic, HapticCloser> _haptic;
    bool _quitRequested = false;
    bool _openLinks = true;
    std::filesystem::path _assetFolder;
};
