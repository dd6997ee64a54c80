// Runs a script's commands on the scene through the player's inputs. A wait counts unscaled time,
// so that a script keeps its pace while a panel holds the game.
#include "app/drivers/ScriptRunner.h"

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/loop/PlayerInput.h"
#include "app/observers/StateDump.h"
#include "host/Quoted.h"
#include "host/scene/SceneRunner.h"
#include "host/view/ScreenRectResolver.h"
#include "host/view/ScrollViewport.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Switch.h"
#include "platform/TextField.h"

namespace {

// Frame times are floats summed into a double: a wait of a whole number of frames must not need
// one frame more for the rounding.
constexpr double WaitTolerance = 1e-6;

}  // namespace

// The script, the file name and the functions are moved in and kept; the runner, the input and the
// dump are held by reference, so they must outlive this object.
ScriptRunner::ScriptRunner(Script script, std::string fileName, SceneRunner& runner,
                           PlayerInput& input, const StateDump& dump, Screenshooter screenshot,
                           Window window)
    : _script(std::move(script)),
      _fileName(std::move(fileName)),
      _runner(runner),
      _input(input),
      _dump(dump),
      _screenshot(std::move(screenshot)),
      _window(std::move(window)) {}

// Each turn of the loop passes the gates in order (fault, frames, wait, end) and then runs one
// command, which may close a gate for the next turn. After "frames 2" the same call counts down to
// 1 and returns Running, the next call counts to 0 and returns Running, and the third goes on to
// the next command: two frames have run in between.
Result<ScriptRunner::Progress> ScriptRunner::RunDue() {
    const std::vector<ScriptCommand>& commands = _script.GetCommands();
    while (true) {
        // Checked first, so that a command's fault is returned in the call that ran it and no
        // later command runs. The fault is kept, so further calls return it again.
        if (_fault) {
            return *_fault;
        }
        if (_framesLeft > 0) {
            --_framesLeft;
            return Progress::Running;
        }
        // A wait of 0.5 at time 2.0 sets the deadline to 2.5; a clock that has summed to 2.4999996
        // passes, because the tolerance lifts it to 2.5000006. A deadline once passed needs no
        // reset.
        if (_runner.GetFrameClock().GetUnscaledTime() + WaitTolerance < _waitUntil) {
            return Progress::Running;
        }
        // Tested after the frames and the wait, so that a script ending in either still lets them
        // run out. An empty script is done at the first call.
        if (_quit || _next == commands.size()) {
            return Progress::Done;
        }
        // The index moves on before the command runs, so no command runs twice, not even one that
        // fails.
        Run(commands[_next++]);
    }
}

void ScriptRunner::Run(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Frames:
            // A count of 0 leaves the gate open, and the next command runs in the same call.
            _framesLeft = command.frames;
            break;
        case Kind::Wait:
            _waitUntil = _runner.GetFrameClock().GetUnscaledTime() + command.seconds;
            break;
        case Kind::Tap:
            RunTap(command);
            break;
        case Kind::Press:
            RunPress(command);
            break;
        case Kind::Switch:
            RunSwitch(command);
            break;
        case Kind::Type:
            RunType(command);
            break;
        case Kind::Click:
            // This only queues the click. RunFrames polls events before it steps the drivers, so a
            // dump or a tap on the next line acts before the click does, unless frames stand
            // between them.
            _window.clickAtPoint(command.x, command.y);
            break;
        case Kind::ClickObject:
            RunClickObject(command);
            break;
        case Kind::Scroll:
            RunScroll(command);
            break;
        case Kind::Key:
            _window.pressKey(command.key);
            break;
        case Kind::Screenshot:
            if (Outcome shot = _screenshot(command.name); !shot.IsOk()) {
                // The kind is passed on unchanged because Drive derives the exit status from the
                // fault.
                Fail(command, "screenshot: " + shot.GetFault().message, shot.GetFault().kind);
            }
            break;
        case Kind::Dump:
            if (Outcome written = _dump.WriteTo(command.name); !written.IsOk()) {
                Fail(command, "dump: " + written.GetFault().message, written.GetFault().kind);
            }
            break;
        case Kind::Echo:
            // Flushed at once: whoever reads it learns that every command before it has run,
            // even if the game is killed the next moment.
            std::fwrite(command.text.data(), 1, command.text.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            break;
        case Kind::Quit:
            _quit = true;
            break;
    }
}

void ScriptRunner::RunTap(const ScriptCommand& command) {
    if (SceneObject* object = FindNamed(command, "tap")) {
        _input.Tap(*object);
    }
}

// Only active objects of that name are counted, so hiding an earlier one shifts the numbers of
// those after it.
SceneObject* ScriptRunner::FindNamed(const ScriptCommand& command, std::string_view verb) {
    int found = 0;
    for (SceneObject* object : _runner.GetObjects()) {
        if (object->GetName() != command.name || !object->IsActive()) {
            continue;
        }
        // Compares the count before this object with the index: for index 1 the first match gives
        // 0 and is passed over, the second gives 1 and is returned.
        if (found++ == command.index) {
            return object;
        }
    }
    std::string prefix = std::string(verb) + ": ";
    if (found == 0) {
        Fail(command, prefix + "no active object named " + Quoted(command.name),
             Fault::Kind::BadRequest);
        return nullptr;
    }
    // The loop has run to its end, so the count is now the total: with two matches and index 5 the
    // numbers 0 and 1 would have done.
    Fail(command,
         prefix + "only " + std::to_string(found) + " active object" + (found == 1 ? "" : "s") +
             " named " + Quoted(command.name) + ", no number " + std::to_string(command.index),
         Fault::Kind::BadRequest);
    return nullptr;
}

void ScriptRunner::RunClickObject(const ScriptCommand& command) {
    SceneObject* object = FindNamed(command, "click-object");
    if (object == nullptr) {
        return;
    }
    ScreenSize screen = _window.drawableSize();
    std::optional<Vec2> pixel = PixelOf(*object, screen);
    // The right and bottom edges are outside: in a frame 640 wide, x may be 0 but not 640. The
    // object exists, so this is a CannotDo rather than a BadRequest.
    if (!pixel || pixel->x < 0.0f || pixel->y < 0.0f ||
        pixel->x >= static_cast<float>(screen.width) ||
        pixel->y >= static_cast<float>(screen.height)) {
        Fail(command, "click-object: " + Quoted(command.name) + " is not in the window",
             Fault::Kind::CannotDo);
        return;
    }
    _window.clickAtPixel(*pixel);
}

std::optional<Vec2> ScriptRunner::PixelOf(const SceneObject& object, ScreenSize screen) const {
    // A screen rectangle takes precedence and needs no camera.
    if (object.GetComponent<ScreenRect>() != nullptr) {
        return ResolveScreenRect(object, screen.width, screen.height).Center();
    }
    for (SceneObject* holder : _runner.GetObjects()) {
        const Camera* camera = holder->GetComponent<Camera>();
        // The first enabled camera on an active object decides; no later camera is tried if it
        // does not see the position.
        if (camera != nullptr && camera->IsEnabled() && holder->IsActive()) {
            return CameraRay::Of(*camera, screen).Project(object.GetPosition());
        }
    }
    return std::nullopt;
}

// Only a shown view moves, as under a finger; the distance is taken at the view's own scale so
// that it means the same in any window.
void ScriptRunner::RunScroll(const ScriptCommand& command) {
    ScrollView* view = FindWith<ScrollView>(command.name);
    if (view == nullptr) {
        Fail(command, "scroll: no scroll view named " + Quoted(command.name),
             Fault::Kind::BadRequest);
        return;
    }
    // FindWith also returns hidden views, so a wrong name is a fault while a hidden view is left
    // as it is and the script goes on.
    if (!view->IsEnabled() || !view->GetObject().IsActive()) {
        return;
    }
    ScreenSize screen = _window.drawableSize();
    // At a scale of 2, a scroll by 100 units moves the view 200 pixels.
    float scale = ResolveScreenScale(view->GetObject(), screen.width, screen.height);
    ScrollByPixels(*view, static_cast<float>(command.scrollBy) * scale, screen.width,
                   screen.height);
}

void ScriptRunner::RunPress(const ScriptCommand& command) {
    // Unlike tap, this ignores the command's index and does not ask whether the object is active.
    if (Button* button = FindWith<Button>(command.name)) {
        _input.Press(*button);
    } else {
        Fail(command, "press: no button named " + Quoted(command.name), Fault::Kind::BadRequest);
    }
}

void ScriptRunner::RunSwitch(const ScriptCommand& command) {
    if (Switch* toggle = FindWith<Switch>(command.name)) {
        _input.Flip(*toggle, command.on);
    } else {
        Fail(command, "switch: no switch named " + Quoted(command.name), Fault::Kind::BadRequest);
    }
}

void ScriptRunner::RunType(const ScriptCommand& command) {
    if (TextField* field = FindWith<TextField>(command.name)) {
        _input.Type(*field, command.text);
    } else {
        Fail(command, "type: no text field named " + Quoted(command.name), Fault::Kind::BadRequest);
    }
}

// An object of that name without the component is passed over, so a label may share its button's
// name. The template's body is here, so only this file can instantiate it for a new type.
template <class T>
T* ScriptRunner::FindWith(std::string_view name) const {
    for (SceneObject* object : _runner.GetObjects()) {
        if (object->GetName() == name) {
            if (T* component = object->GetComponent<T>()) {
                return component;
            }
        }
    }
    return nullptr;
}

void ScriptRunner::Fail(const ScriptCommand& command, std::string message, Fault::Kind kind) {
    _fault = Fault{
        "script " + _fileName + ":" + std::to_string(command.line) + ": " + std::move(message),
        kind};
}
