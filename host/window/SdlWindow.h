// SdlWindow: the game's window and its OpenGL ES 3.0 context, made by SDL; offscreen when headless.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "host/Fault.h"
#include "host/input/FrameInput.h"
#include "host/input/KeyName.h"
#include "host/input/PointerGesture.h"
#include "host/input/TextInputEvent.h"
#include "platform/Color.h"

struct SDL_Window;

struct WindowSettings {
    std::string title = "Quinbo";
    // Portrait, 9:16.
    int width = 540;
    int height = 960;
    // SDL's offscreen video driver, whatever the environment asks for: no display is needed.
    bool headless = false;
};

class SdlWindow {
public:
    // Starts SDL's video and opens the window with its context current; the fault says which of
    // them could not be made.
    [[nodiscard]] static Result<SdlWindow> Open(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(SdlWindow&&) noexcept = default;
    SdlWindow& operator=(SdlWindow&&) = delete;

    // Gathers the pending events: taps, scrolls, typed text and the keys the game answers
    // (Backspace, Enter, Tab, and Back for Escape or the phone's Back key); quit is set once the
    // user has asked to close the window.
    FrameInput PollEvents();
    // Sleeps until an event is pending (input, or the window shown again or resized) or that
    // many seconds have passed; an infinite time waits for the event alone. Leaves the event to
    // PollEvents.
    void WaitForEvent(double seconds);
    // Starts or stops SDL's text input (the on-screen keyboard on touch devices).
    void SetTextInput(bool on);
    // Queues a left-button press and release at a point of the window, as a mouse would, so
    // that the next PollEvents handles them like a real click.
    void PushClick(int x, int y);
    // The same at a pixel of the frame, as taps are reported in.
    void PushClickAtPixel(Vec2 pixel);
    // Queues a press and release of that key, as a keyboard would.
    void PushKey(KeyName key);
    // The size of the frame in pixels (larger than the window's size on high-DPI screens).
    int GetDrawableWidth() const;
    int GetDrawableHeight() const;
    // How many times a second the window's display refreshes; 0 when it does not say.
    int GetRefreshRate() const;
    // Clears the whole frame (colour and depth) to that colour.
    void Clear(Color color);
    // Shows the frame drawn since the last one (waiting for the display's refresh when windowed).
    void Present();
    // True once PollEvents has seen that the window may have lost the picture it showed (shown
    // again, uncovered, resized, back from the background) since the last call.
    bool TakeExposed() { return std::exchange(_exposed, false); }

private:
    // Each releases one SDL resource; the members are declared in the order they are made, so
    // they are released in reverse.
    class VideoSubsystem {
    public:
        VideoSubsystem() = default;
        VideoSubsystem(VideoSubsystem&& other) noexcept
            : _started(std::exchange(other._started, false)) {}
        VideoSubsystem& operator=(VideoSubsystem&&) = delete;
        ~VideoSubsystem();
        [[nodiscard]] Outcome Start(bool headless);

    private:
        bool _started = false;
    };
    struct DestroyWindow {
        void operator()(SDL_Window* window) const;
    };
    struct DeleteContext {
        void operator()(void* context) const;
    };

    SdlWindow() = default;
    // Drawable pixels per window point, for mouse positions.
    Vec2 PointScale() const;

    VideoSubsystem _video;
    std::unique_ptr<SDL_Window, DestroyWindow> _window;
    std::unique_ptr<void, DeleteContext> _context;
    // The left mouse button, and the first finger down (others are ignored until it lifts).
    PointerGesture _mouse;
    PointerGesture _finger;
    std::optional<std::int64_t> _fingerId;
    bool _exposed = false;
};
