// Device: vibration, opening a link in the browser, and ending the application.
#pragma once

#include <string_view>

class Device {
public:
    virtual ~Device() = default;

    // The device's default single vibration; nothing where it cannot vibrate.
    virtual void Vibrate() = 0;
    virtual void OpenUrl(std::string_view url) = 0;
    // Ends the main loop cleanly at the end of this frame.
    virtual void Quit() = 0;
};
