// The screen-layer builders: every screen object is a rectangle first, then what it shows.
#include "authoring/ScreenLayout.h"

#include <utility>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"

namespace {

// One size for all button captions built here: it does not follow the button's rectangle, so a
// long caption needs a button wide enough for it.
constexpr float CaptionFontSize = 64.0f;

}  // namespace

ScreenRect& PlaceOnScreen(SceneObject& object, const ScreenPlacement& placement) {
    ScreenRect& rect = object.AddComponent<ScreenRect>();
    rect.anchor = placement.anchor;
    rect.offset = placement.offset;
    rect.size = placement.size;
    return rect;
}

// Fills only the rectangle's wide placement and leaves its anchor, offset and size as
// PlaceOnScreen set them. The object must already carry a ScreenRect, since the lookup is
// dereferenced at once. Returning the object lets a call wrap a builder's result.
SceneObject& PlaceWhenWide(SceneObject& object, const ScreenPlacement& placement) {
    object.GetComponent<ScreenRect>()->widePlacement = placement;
    return object;
}

SceneObject& AddScreenRect(SceneHost& host, std::string name, const ScreenPlacement& placement,
                           SceneObject* parent) {
    SceneObject& object = host.CreateObject(std::move(name), parent);
    PlaceOnScreen(object, placement);
    return object;
}

Image& AddScreenImage(SceneHost& host, std::string name, const ScreenPlacement& placement,
                      Sprite sprite, SceneObject* parent, Color tint) {
    return AddScreenRect(host, std::move(name), placement, parent)
        .AddComponent<Image>(std::move(sprite), tint);
}

TextLabel& AddScreenLabel(SceneHost& host, std::string name, const ScreenPlacement& placement,
                          std::string text, float fontSize, SceneObject* parent, Color color) {
    TextLabel& label = AddScreenRect(host, std::move(name), placement, parent)
                           .AddComponent<TextLabel>(std::move(text), fontSize, color);
    // World labels are TextLabels too, so this flag marks the label as one of the screen layer's.
    label.onScreen = true;
    return label;
}

Button& AddScreenButton(SceneHost& host, std::string name, const ScreenPlacement& placement,
                        Sprite sprite, std::string caption, std::function<void()> onClick,
                        SceneObject* parent) {
    SceneObject& object =
        AddScreenImage(host, std::move(name), placement, std::move(sprite), parent).GetObject();
    Button& button = object.AddComponent<Button>();
    // The handler is kept beyond this call, so whatever it captures by pointer must live as long
    // as the button can be pressed.
    button.onClick = std::move(onClick);
    if (!caption.empty()) {
        // The caption is centred on the button and takes its size: a 330 by 150 button gets a 330
        // by 150 label. That size is a copy, so a wide placement given to the button later does
        // not alter it.
        AddScreenLabel(host, "Caption", {{0.5f, 0.5f}, {}, placement.size}, std::move(caption),
                       CaptionFontSize, &object);
    }
    return button;
}

Switch& AddScreenSwitch(SceneHost& host, std::string name, const ScreenPlacement& placement,
                        Sprite sprite, std::function<void(bool)> onValueChanged,
                        SceneObject* parent) {
    Switch& control = AddScreenImage(host, std::move(name), placement, std::move(sprite), parent)
                          .GetObject()
                          .AddComponent<Switch>();
    control.onValueChanged = std::move(onValueChanged);
    return control;
}

SceneObject& AddTapBlocker(SceneHost& host, std::string name, Color tint) {
    Image& image = AddScreenImage(host, std::move(name), FullScreen, Sprite{}, nullptr, tint);
    image.blocksTaps = true;
    // Hidden last, once fully built; whoever owns the returned object activates it to show it and
    // block taps.
    image.GetObject().SetActive(false);
    return image.GetObject();
}
