// KeyButtons: the on-screen buttons that keys press: Back (Escape, the phone's Back key) the
// topmost shown control that closes a panel, and Enter from the last field of a form the topmost
// shown control that ends it. A key presses the button as a finger does, through its own handler.
#pragma once

class Button;
class SceneRunner;

class KeyButtons {
public:
    explicit KeyButtons(SceneRunner& runner) : _runner(runner) {}

    // False when no such button is shown, or it ignored the press.
    bool PressBack();
    bool PressEnter();

private:
    // The last shown button of the scene's order (the one drawn on top) that the key presses.
    Button* Topmost(bool Button::*pressedBy) const;
    bool PressTopmost(bool Button::*pressedBy);

    SceneRunner& _runner;
};
