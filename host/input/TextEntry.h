// TextEntry: the keyboard side of the text fields. A tap on a shown field gives it the focus and
// shows the keyboard; typed text goes to the focused field, Backspace removes its last character,
// Enter and Tab move the focus to the next shown field (Tab from the last goes round to the
// first), and Enter in the last field, Back or a tap elsewhere end the edit.
#pragma once

#include <functional>
#include <utility>

#include "host/input/TextInputEvent.h"
#include "host/view/CameraRay.h"
#include "platform/ScreenRect.h"

class SceneRunner;
class TextField;

class TextEntry {
public:
    // Shows (true) or hides the platform's text input while a field has the focus.
    using Keyboard = std::function<void(bool shown)>;

    explicit TextEntry(SceneRunner& runner) : _runner(runner) {}

    void SetKeyboard(Keyboard keyboard) { _keyboard = std::move(keyboard); }

    // A finger at a pixel of a window of that size. When the topmost control under it is a shown
    // field, that field takes the focus and the tap (true); otherwise the edit in progress ends
    // and the tap goes on to the other controls (false).
    bool TapAt(Vec2 pixel, ScreenSize screen);
    // Gives the field the focus, ending the edit of another one first.
    void Focus(TextField& field);
    // Ends the edit in progress, if any.
    void EndEdit();
    // A key for the focused field; ignored without one. True when Enter ended the edit of the
    // last shown field: the form is done.
    bool Handle(const TextInputEvent& event);
    // Once a frame, before input: every shown field sets its label, and a field that is hidden
    // or gone loses the focus.
    void Update();

    // The focused field, or null.
    TextField* GetFocused() const;

private:
    void SetFocus(TextField* field);
    // The shown field after that one in the scene's order; with wrap, the first after the last.
    TextField* NextShown(const TextField& field, bool wrap) const;

    SceneRunner& _runner;
    Keyboard _keyboard;
    TextField* _focused = nullptr;
};
