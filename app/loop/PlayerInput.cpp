// Each input is bracketed by the bank log: the faces before it, the records after it.
#include "app/loop/PlayerInput.h"

#include "app/observers/BankLog.h"
#include "host/adverts/HouseAdvert.h"
#include "host/input/ButtonPress.h"
#include "host/scene/SceneRunner.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Switch.h"
#include "platform/TextField.h"

// Turns player input into calls on the scene's taps, controls and text fields, and brackets all of
// it but scrolling with the bank log. Watched is that bracket: it notes the faces, runs the input,
// then lets the log compare the records. Press, Flip and Type turn down an input that cannot land
// before the bracket opens.
PlayerInput::PlayerInput(SceneRunner& runner, BankLog& banks)
    : _runner(runner),
      _banks(banks),
      _taps(runner),
      _controls(runner),
      _scroll(runner),
      _text(runner),
      _keys(runner) {}

template <class Act>
auto PlayerInput::Watched(Act act) {
    // The faces must be noted before act runs, since a bank returns the dice to their start spots.
    // The result is held in a variable, so act has to return a value: inputs with nothing to
    // report return true.
    _banks.NoteFaces(_runner);
    auto result = act();
    _banks.Update(_runner);
    return result;
}

TapResult PlayerInput::Tap(const SceneObject& object) {
    return Watched([&] { return _taps.TapObject(object); });
}

void PlayerInput::TapScreen(Vec2 pixel, ScreenSize screen) {
    Watched([&] {
        if (!_text.TapAt(pixel, screen) && !_controls.TapAt(pixel, screen)) {
            // The taps keep a screen size of their own, which Press and Flip also use for the
            // cover test, so the window's size is lent for this one tap and the old one put back.
            ScreenSize scripted = _taps.GetScreenSize();
            _taps.SetScreenSize(screen);
            _taps.TapScreen(pixel);
            _taps.SetScreenSize(scripted);
        }
        return true;
    });
}

void PlayerInput::ScrollScreen(Vec2 pixel, float deltaPixels, ScreenSize screen) {
    _scroll.ScrollAt(pixel, deltaPixels, screen);
}

bool PlayerInput::Press(Button& button) {
    // A finger on a button that a shown panel's blocker covers reaches the blocker.
    if (_controls.IsCovered(button.GetObject(), _taps.GetScreenSize())) {
        return false;
    }
    return Watched([&] {
        bool taken = button.Press();
        if (taken) {
            ButtonPress::Mark(button.GetObject());
        }
        return taken;
    });
}

bool PlayerInput::Flip(Switch& toggle, bool on) {
    if (_controls.IsCovered(toggle.GetObject(), _taps.GetScreenSize())) {
        return false;
    }
    return Watched([&] {
        bool taken = toggle.Flip(on);
        if (taken) {
            ButtonPress::Mark(toggle.GetObject());
        }
        return taken;
    });
}

bool PlayerInput::Type(TextField& field, std::string_view text) {
    if (!field.IsEnabled() || !field.GetObject().IsActive()) {
        return false;
    }
    return Watched([&] {
        _text.Focus(field);
        field.SetText(text);
        _text.EndEdit();
        return true;
    });
}

void PlayerInput::Key(const TextInputEvent& event) {
    Watched([&] {
        const bool formDone = _text.Handle(event);
        if (_runner.GetHouseAdvert().IsShowing()) {
            return false;
        }
        if (event.kind == TextInputEvent::Kind::Back) {
            return _keys.PressBack();
        }
        // Enter counts only when the text entry reported the form done. The bool just satisfies
        // Watched; Key drops it.
        return formDone && _keys.PressEnter();
    });
}
