// PlayerInput: what a player's finger does to the game, for the script and the built-in player:
// taps through the camera ray, presses of on-screen buttons, flips of switches, typing and keys.
// The bank log watches every input, since a press of Bank is the one way a score is banked.
#pragma once

#include <string_view>

#include "host/input/KeyButtons.h"
#include "host/input/ScreenControls.h"
#include "host/input/ScreenScroll.h"
#include "host/input/TapInput.h"
#include "host/input/TextEntry.h"

class BankLog;
class Button;
class SceneRunner;
class Switch;
class TextField;

class PlayerInput {
public:
    PlayerInput(SceneRunner& runner, BankLog& banks);

    TapResult Tap(const SceneObject& object);
    // A finger at a pixel of a window of that size: the screen's controls first, then the world.
    void TapScreen(Vec2 pixel, ScreenSize screen);
    // A wheel or a drag of deltaPixels over a pixel (positive shows what lies further down).
    void ScrollScreen(Vec2 pixel, float deltaPixels, ScreenSize screen);
    // False when the button ignored the press (not interactable, hidden or disabled) or a shown
    // blocker covers it, as it would a finger.
    bool Press(Button& button);
    // False when the switch ignored the finger (hidden, disabled or covered by a blocker).
    bool Flip(Switch& toggle, bool on);
    // Enters the text as the keyboard would, cut to the field's character limit, and ends the
    // edit; false when the field is hidden or disabled.
    bool Type(TextField& field, std::string_view text);
    // A key from the keyboard: for the focused field first; then Back presses the close control
    // of the panel on top, and Enter at the end of a form the control that ends it. While the
    // house advert covers the screen, no key reaches the controls under it.
    void Key(const TextInputEvent& event);
    // The keyboard's side of the text fields: focus, typing, the end of an edit.
    TextEntry& GetTextEntry() { return _text; }

private:
    template <class Act>
    auto Watched(Act act);

    SceneRunner& _runner;
    BankLog& _banks;
    TapInput _taps;
    ScreenControls _controls;
    ScreenScroll _scroll;
    TextEntry _text;
    KeyButtons _keys;
};
