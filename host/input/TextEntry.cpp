// Fields are hit-tested like the other controls, topmost first, against the rectangles they are
// drawn in. The focused field is looked up among the live objects before each use, since a scene
// swap may have removed it.
#include "host/input/TextEntry.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "host/scene/SceneRunner.h"
#include "host/view/ScreenRectResolver.h"
#include "host/view/ScrollViewport.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Switch.h"
#include "platform/TextField.h"

namespace {

bool IsShown(const TextField& field) {
    return field.IsEnabled() && field.GetObject().IsActive();
}

bool IsUnder(const SceneObject& object, Vec2 pixel, ScreenSize screen) {
    PixelRect rect = ResolveScreenRect(object, screen.width, screen.height);
    std::optional<PixelRect> clip = ScrollClip(object, screen.width, screen.height);
    // No clip means that no viewport cuts the object. Otherwise the pixel must lie in both
    // rectangles: for a field from y 100 to 140 in a viewport that ends at y 120, a tap at y 130
    // misses.
    return rect.Contains(pixel) && (!clip || clip->Contains(pixel));
}

}  // namespace

bool TextEntry::TapAt(Vec2 pixel, ScreenSize screen) {
    std::vector<SceneObject*> objects = _runner.GetObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        SceneObject& object = **it;
        auto* field = object.GetComponent<TextField>();
        // Buttons and switches are searched too, so that one drawn over a field keeps the tap from
        // reaching the field beneath it.
        bool isControl = field != nullptr || object.GetComponent<Button>() != nullptr ||
                         object.GetComponent<Switch>() != nullptr;
        if (!isControl || !object.IsActive() || object.GetComponent<ScreenRect>() == nullptr ||
            !IsUnder(object, pixel, screen)) {
            continue;
        }
        if (field == nullptr || !field->IsEnabled()) {
            // Leaves the search instead of trying lower objects: the topmost control is no usable
            // field, so the edit ends and the tap is left to the caller.
            break;
        }
        Focus(*field);
        return true;
    }
    EndEdit();
    return false;
}

void TextEntry::Focus(TextField& field) {
    if (GetFocused() == &field) {
        return;
    }
    // The old edit ends before the new one begins. As this clears the focus in between, the
    // keyboard callback gets false and then true when the focus moves between two fields.
    EndEdit();
    SetFocus(&field);
    field.BeginEdit();
}

void TextEntry::EndEdit() {
    TextField* field = GetFocused();
    // The focus is cleared before the field's own EndEdit runs, so GetFocused is already null
    // during that call.
    SetFocus(nullptr);
    if (field != nullptr) {
        field->EndEdit();
    }
}

bool TextEntry::Handle(const TextInputEvent& event) {
    TextField* field = GetFocused();
    if (field == nullptr) {
        return false;
    }
    switch (event.kind) {
        case TextInputEvent::Kind::Text:
            field->Insert(event.text);
            break;
        case TextInputEvent::Kind::Backspace:
            field->DeleteLastCharacter();
            break;
        case TextInputEvent::Kind::Enter:
            // Enter does not wrap. With shown fields A, B and C, Enter in A moves to B, while
            // Enter in C finds no next field, ends the edit and returns true; Tab in C goes to A.
            if (TextField* next = NextShown(*field, false)) {
                Focus(*next);
                break;
            }
            EndEdit();
            return true;
        case TextInputEvent::Kind::Tab:
            // A field alone keeps the focus.
            if (TextField* next = NextShown(*field, true)) {
                Focus(*next);
            }
            break;
        case TextInputEvent::Kind::Back:
            EndEdit();
            break;
    }
    return false;
}

void TextEntry::Update() {
    for (TextField* field : _runner.GetTextFields()) {
        if (IsShown(*field) && !field->IsLabelShowingEntry()) {
            field->ShowOnLabel();
        }
    }
    TextField* field = GetFocused();
    if (field != nullptr && !IsShown(*field)) {
        EndEdit();
    } else if (field == nullptr && _focused != nullptr) {
        // The field has left the scene, so its pointer is dropped without a call on it, and going
        // through SetFocus still hides the keyboard.
        SetFocus(nullptr);
    }
}

TextField* TextEntry::GetFocused() const {
    if (_focused == nullptr) {
        return nullptr;
    }
    const std::vector<TextField*>& fields = _runner.GetTextFields();
    // The stored pointer is only compared with the live fields, not followed, since its object may
    // be gone.
    return std::find(fields.begin(), fields.end(), _focused) != fields.end() ? _focused : nullptr;
}

TextField* TextEntry::NextShown(const TextField& field, bool wrap) const {
    const std::vector<TextField*>& fields = _runner.GetTextFields();
    auto at = std::find(fields.begin(), fields.end(), &field);
    auto shown = [](const TextField* other) { return IsShown(*other); };
    // A field missing from the list leaves the search at the end, since stepping past the end
    // would be undefined.
    auto after = std::find_if(at == fields.end() ? at : std::next(at), fields.end(), shown);
    if (after != fields.end()) {
        return *after;
    }
    auto first = std::find_if(fields.begin(), fields.end(), shown);
    return wrap && first != fields.end() && *first != &field ? *first : nullptr;
}

void TextEntry::SetFocus(TextField* field) {
    bool wasFocused = _focused != nullptr;
    _focused = field;
    // The callback runs only when focus is gained or lost, not when it is set to the same state
    // again.
    if (_keyboard && wasFocused != (field != nullptr)) {
        _keyboard(field != nullptr);
    }
}
