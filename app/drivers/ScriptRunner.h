// ScriptRunner: plays a parsed script between frames: each command runs before the frame that
// follows it, and frames and wait let frames run before the next command. click, click-object and
// key go through the window's event queue, as a mouse or a keyboard would; the other commands act
// on the scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/drivers/Script.h"
#include "host/Fault.h"
#include "host/view/CameraRay.h"
#include "platform/ScreenRect.h"

class PlayerInput;
class SceneObject;
class SceneRunner;
class StateDump;

class ScriptRunner {
public:
    enum class Progress {
        // A frame is due before the next command.
        Running,
        // Every command has run, or quit has: the run ends.
        Done,
    };

    // Draws the frame as the scene is now into a PNG.
    using Screenshooter = std::function<Outcome(const std::filesystem::path&)>;
    // What a script reaches of the window: mouse presses and releases and keys through its event
    // queue, and the size of its frame.
    struct Window {
        // At a point of the window, in window points from the top left.
        std::function<void(int x, int y)> clickAtPoint;
        // At a pixel of the frame, from the top left.
        std::function<void(Vec2 pixel)> clickAtPixel;
        // A press and release of that key.
        std::function<void(KeyName key)> pressKey;
        std::function<ScreenSize()> drawableSize;
    };

    // The file name is what faults are reported under.
    ScriptRunner(Script script, std::string fileName, SceneRunner& runner, PlayerInput& input,
                 const StateDump& dump, Screenshooter screenshot, Window window);

    // Runs the commands that are due before the next frame. A command that cannot run ends the
    // run with its fault, "script FILE:LINE: what is wrong": a bad request for a line that names
    // no such object, else one that the host cannot carry out.
    [[nodiscard]] Result<Progress> RunDue();

private:
    void Run(const ScriptCommand& command);
    void RunTap(const ScriptCommand& command);
    void RunPress(const ScriptCommand& command);
    void RunSwitch(const ScriptCommand& command);
    void RunType(const ScriptCommand& command);
    void RunClickObject(const ScriptCommand& command);
    void RunScroll(const ScriptCommand& command);
    // Where the object shows in a frame of that size: the centre of a screen rectangle, or where
    // the first active camera sees a world object's position; empty when no camera sees it.
    std::optional<Vec2> PixelOf(const SceneObject& object, ScreenSize screen) const;
    // The active object that a tap or click-object names, or null once the fault is reported.
    SceneObject* FindNamed(const ScriptCommand& command, std::string_view verb);
    // The first object of that name that has a component of that type, shown or not.
    template <class T>
    T* FindWith(std::string_view name) const;
    void Fail(const ScriptCommand& command, std::string message, Fault::Kind kind);

    Script _script;
    std::string _fileName;
    SceneRunner& _runner;
    PlayerInput& _input;
    const StateDump& _dump;
    Screenshooter _screenshot;
    Window _window;
    std::size_t _next = 0;
    std::int64_t _framesLeft = 0;
    double _waitUntil = 0.0;
    bool _quit = false;
    std::optional<Fault> _fault;
};
