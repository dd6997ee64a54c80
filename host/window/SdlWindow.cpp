// Opens the window through SDL and keeps its GL context current for the whole run.
#include "host/window/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "host/window/RasterizerThreads.h"

#ifdef __EMSCRIPTEN__
#include "host/web/BrowserKeyboard.h"
#endif

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <vector>
#define QUINBO_KEEP_GL_DRIVER_LOADED 1
#endif

namespace {

// How far one notch of a mouse wheel scrolls, in window points.
constexpr float WheelNotchPoints = 60.0f;

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

// What a key pressed on the keyboard gives the game, if anything. Held down, only Backspace
// repeats: a held Enter or Back would run through the fields and the panels.
// A window event after which the window may no longer show its last frame: a window system
// without backing store leaves an uncovered part to be drawn again.
bool LosesPicture(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

std::optional<TextInputEvent::Kind> KeyKind(SDL_Keycode key, bool repeat) {
    switch (key) {
        case SDLK_BACKSPACE:
            return TextInputEvent::Kind::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return repeat ? std::nullopt : std::optional(TextInputEvent::Kind::Enter);
        case SDLK_TAB:
            return repeat ? std::nullopt : std::optional(TextInputEvent::Kind::Tab);
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return repeat ? std::nullopt : std::optional(TextInputEvent::Kind::Back);
        default:
            return std::nullopt;
    }
}

SDL_Keycode KeyCode(KeyName key) {
    switch (key) {
        case KeyName::Enter:
            return SDLK_RETURN;
        case KeyName::Tab:
            return SDLK_TAB;
        case KeyName::Escape:
            return SDLK_ESCAPE;
        case KeyName::AcBack:
            return SDLK_AC_BACK;
        case KeyName::Backspace:
            return SDLK_BACKSPACE;
    }
    return SDLK_UNKNOWN;
}

#if QUINBO_KEEP_GL_DRIVER_LOADED
// Under the leak checker only. SDL unloads the GL driver when its video stops, and the blocks
// that Mesa keeps for the whole run would then be reported as leaks of an unknown module that no
// suppression can name. Every library loaded so far (the driver among them) stays to the end.
void KeepGlDriverLoaded() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/') {
                static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &paths);
    // Outside the iteration, which holds the loader's lock.
    for (const std::string& path : paths) {
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}
#else
void KeepGlDriverLoaded() {}
#endif

// Keeps what libraries print on standard error while it lives out of the game's own lines: the
// display probes of SDL's drivers may print their own (Wayland's client says that
// XDG_RUNTIME_DIR is not set), and the game says what failed in one line of its own. The
// chatter goes to an unnamed temporary file, dropped at the end.
class LibraryChatterHeld {
public:
    LibraryChatterHeld() : _held(std::tmpfile()) {
        std::fflush(stderr);
        _saved = _held != nullptr ? dup(STDERR_FILENO) : -1;
        if (_saved >= 0) {
            dup2(fileno(_held), STDERR_FILENO);
        }
    }
    ~LibraryChatterHeld() {
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
        if (_held != nullptr) {
            std::fclose(_held);
        }
    }
    LibraryChatterHeld(const LibraryChatterHeld&) = delete;
    LibraryChatterHeld& operator=(const LibraryChatterHeld&) = delete;

private:
    std::FILE* _held;
    int _saved = -1;
};

}  // namespace

SdlWindow::VideoSubsystem::~VideoSubsystem() {
    if (!_started) {
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The rest of SDL's state (hints, the event queue) goes once no other subsystem uses it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

Outcome SdlWindow::VideoSubsystem::Start(bool headless) {
    const std::string_view noDisplay = " (--headless runs without a display)";
    // SDL_VIDEODRIVER in the environment counts as a request too.
    const bool driverRequested = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (headless) {
        // Override priority: a headless run must not follow an SDL_VIDEODRIVER meant for windows.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    bool started = false;
    {
        const LibraryChatterHeld held;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        return Fault{SdlError("cannot start the video") +
                     std::string(headless ? std::string_view() : noDisplay)};
    }
    _started = true;
    // Left to itself, SDL falls back to a driver that shows nothing when there is no display; a
    // windowed run would then play to nobody.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!headless && !driverRequested && (driver == "offscreen" || driver == "dummy")) {
        return Fault{"cannot start the video: no display found" + std::string(noDisplay)};
    }
    return Outcome::Success();
}

void SdlWindow::DestroyWindow::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void SdlWindow::DeleteContext::operator()(void* context) const {
    SDL_GL_DeleteContext(context);
}

SdlWindow::~SdlWindow() = default;

Result<SdlWindow> SdlWindow::Open(const WindowSettings& settings) {
    // Before the video starts, which may load the GL driver. A headless run (tests, screenshots)
    // keeps every core: it draws as fast as it can, not to a display's refresh.
    if (!settings.headless) {
        DefaultRasterizerThreads();
    }
    SdlWindow window;
    if (Outcome started = window._video.Start(settings.headless); !started.IsOk()) {
        return started.GetFault();
    }
    // Attributes apply to the windows made after them, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window._window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                          flags));
    if (window._window == nullptr) {
        return Fault{SdlError("cannot open a window")};
    }
    window._context.reset(SDL_GL_CreateContext(window._window.get()));
    if (window._context == nullptr) {
        return Fault{SdlError("cannot make an OpenGL ES 3.0 context")};
    }
    KeepGlDriverLoaded();
    // Text input starts on with the video on desktops; it belongs to a focused text field only.
    SDL_StopTextInput();
    // Vsync paces a windowed run; a headless one runs as fast as it can. A display that refuses
    // vsync still plays, only with more frames.
    SDL_GL_SetSwapInterval(settings.headless ? 0 : 1);
    return window;
}

Vec2 SdlWindow::PointScale() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window.get(), &width, &height);
    return {
        width > 0 ? static_cast<float>(GetDrawableWidth()) / static_cast<float>(width) : 1.0f,
        height > 0 ? static_cast<float>(GetDrawableHeight()) / static_cast<float>(height) : 1.0f};
}

FrameInput SdlWindow::PollEvents() {
    FrameInput input;
    auto tap = [&](std::optional<Vec2> pixel) {
        if (pixel) {
            input.taps.push_back(*pixel);
        }
    };
    auto scroll = [&](const PointerGesture& gesture, std::optional<float> delta) {
        if (delta) {
            input.scrolls.push_back({gesture.GetPressedAt().value_or(Vec2{}), *delta});
        }
    };
    auto typing = [&](TextInputEvent typed) { input.typed.push_back(std::move(typed)); };
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Mouse positions are in window points; the frame may have more pixels than that.
        Vec2 scale = PointScale();
        // Touches come normalised to the window.
        auto finger = [&] {
            return Vec2{event.tfinger.x * static_cast<float>(GetDrawableWidth()),
                        event.tfinger.y * static_cast<float>(GetDrawableHeight())};
        };
        // The mouse events SDL makes from touches are skipped so that one touch is one gesture.
        switch (event.type) {
            case SDL_QUIT:
                input.quit = true;
                break;
            case SDL_WINDOWEVENT:
                _exposed = _exposed || LosesPicture(event.window.event);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                _exposed = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    _mouse.Press({static_cast<float>(event.button.x) * scale.x,
                                  static_cast<float>(event.button.y) * scale.y});
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    scroll(_mouse, _mouse.Move({static_cast<float>(event.motion.x) * scale.x,
                                                static_cast<float>(event.motion.y) * scale.y}));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    tap(_mouse.Release());
                }
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                    // A notch up (away from the user) shows what lies further up.
                    float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    input.scrolls.push_back(
                        {{static_cast<float>(event.wheel.mouseX) * scale.x,
                          static_cast<float>(event.wheel.mouseY) * scale.y},
                         -event.wheel.preciseY * flip * WheelNotchPoints * scale.y});
                }
                break;
            case SDL_FINGERDOWN:
                if (!_fingerId) {
                    _fingerId = event.tfinger.fingerId;
                    _finger.Press(finger());
                }
                break;
            case SDL_FINGERMOTION:
                if (_fingerId == event.tfinger.fingerId) {
                    scroll(_finger, _finger.Move(finger()));
                }
                break;
            case SDL_FINGERUP:
                if (_fingerId == event.tfinger.fingerId) {
                    _fingerId.reset();
                    tap(_finger.Release());
                }
                break;
            case SDL_TEXTINPUT:
                typing({TextInputEvent::Kind::Text, event.text.text});
                break;
            case SDL_KEYDOWN:
                if (std::optional<TextInputEvent::Kind> kind =
                        KeyKind(event.key.keysym.sym, event.key.repeat != 0)) {
                    typing({*kind, {}});
                }
                break;
            default:
                break;
        }
    }
    return input;
}

void SdlWindow::WaitForEvent(double seconds) {
    if (!(seconds > 0.0)) {
        return;
    }
    // Rounded up: waking a little early would only find the timer not yet due and sleep again.
    constexpr double LongestTimeoutMs = 1e9;
    const double milliseconds = std::ceil(seconds * 1000.0);
    if (milliseconds > LongestTimeoutMs) {
        SDL_WaitEvent(nullptr);
    } else {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
    }
}

void SdlWindow::SetTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
#ifdef __EMSCRIPTEN__
    // SDL has no on-screen keyboard in a browser; a focused text field of the page brings one.
    ShowBrowserKeyboard(on);
#endif
}

void SdlWindow::PushClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(_window.get());
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

void SdlWindow::PushKey(KeyName key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(_window.get());
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = KeyCode(key);
        event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
        SDL_PushEvent(&event);
    }
}

void SdlWindow::PushClickAtPixel(Vec2 pixel) {
    Vec2 scale = PointScale();
    PushClick(static_cast<int>(std::floor(pixel.x / scale.x)),
              static_cast<int>(std::floor(pixel.y / scale.y)));
}

int SdlWindow::GetDrawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(_window.get(), &width, nullptr);
    return width;
}

int SdlWindow::GetDrawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(_window.get(), nullptr, &height);
    return height;
}

void SdlWindow::Clear(Color color) {
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int SdlWindow::GetRefreshRate() const {
    SDL_DisplayMode mode{};
    if (_window == nullptr || SDL_GetWindowDisplayMode(_window.get(), &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(_window.get());
}
