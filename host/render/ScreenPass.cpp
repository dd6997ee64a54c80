// Pixels with y down, in painter's order: parents under their children, earlier objects under
// later.
#include "host/render/ScreenPass.h"
#include "host/render/ColorVector.h"
#include "host/view/ScreenRectResolver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "host/input/ButtonPress.h"
#include "host/render/FontFace.h"
#include "host/render/TextFieldDrawer.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/ScrollView.h"
#include "platform/Switch.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"

namespace {

constexpr float SwitchOffShade = 0.55f;
// An off switch is struck through from its top left to its bottom right, as phones mark a muted
// sound: a light bar, parted from the icon by a dark rim. In shares of the switch's smaller side.
constexpr float StrikeLength = 0.74f;
constexpr float StrikeWidth = 0.09f;
// Counted once in the length but twice in the width: at a side of 100 pixels the rim is 79 by 19
// under a bar of 74 by 9, so 2.5 pixels show at each end and 5 along each side.
constexpr float StrikeRim = 0.05f;
constexpr glm::vec4 StrikeColor{0.95f, 0.96f, 0.98f, 1.0f};
constexpr glm::vec4 StrikeRimColor{0.05f, 0.09f, 0.16f, 1.0f};
// A control at the moment of its press: a little darker and a little smaller, about its centre.
constexpr float PressedShade = 0.72f;
constexpr float PressedScale = 0.93f;

// Looks up the parents, so that an icon or label inside a disabled button greys with it; without a
// Button the result is 0.
float Greyness(const SceneObject& object) {
    const Button* button = object.GetComponentInParent<Button>();
    return button != nullptr && !button->IsInteractable() ? 1.0f : 0.0f;
}

// Asks only the object itself, unlike SwitchShade: the bar belongs on the object that holds the
// Switch, not on each child again.
bool IsOffSwitch(const SceneObject& object) {
    const Switch* control = object.GetComponent<Switch>();
    return control != nullptr && !control->GetIsOn();
}

// Searches the parents, so that the pieces inside an off switch dim with it. The alpha of 1 leaves
// a colour's transparency as it was.
glm::vec4 SwitchShade(const SceneObject& object) {
    const Switch* control = object.GetComponentInParent<Switch>();
    if (control == nullptr || control->GetIsOn()) {
        return glm::vec4(1.0f);
    }
    return {SwitchOffShade, SwitchOffShade, SwitchOffShade, 1.0f};
}

// How a control's press, fading, changes what lies inside the control.
struct PressLook {
    // The defaults change nothing: at a scale of 1 the centre cancels out in Apply.
    float shade = 1.0f;
    float scale = 1.0f;
    Vec2 center{};

    // Scales the distance from the centre along with the size, so that a control's parts keep
    // their arrangement. About x = 100 at 0.93, a rectangle from 50 to 150 becomes 53.5 to 146.5.
    PixelRect Apply(const PixelRect& rect) const {
        return {center.x + (rect.x - center.x) * scale, center.y + (rect.y - center.y) * scale,
                rect.width * scale, rect.height * scale};
    }
};

PressLook PressLookOf(const SceneObject& object, int widthPixels, int heightPixels) {
    const ButtonPress* press = object.GetComponentInParent<ButtonPress>();
    float strength = press != nullptr ? press->GetStrength() : 0.0f;
    if (strength <= 0.0f) {
        return {};
    }
    // Strength blends from no change at 0 to the full look at 1: 0.5 gives a shade of 0.86 and a
    // scale of 0.965. The centre is that of the object holding the ButtonPress, so that all its
    // pieces shrink towards one point.
    return {1.0f - (1.0f - PressedShade) * strength, 1.0f - (1.0f - PressedScale) * strength,
            ResolveScreenRect(press->GetObject(), widthPixels, heightPixels).Center()};
}

}  // namespace

void ScreenPass::Resolve(const std::vector<SceneObject*>& objects, ScreenScene& scene) const {
    for (const SceneObject* object : objects) {
        // ResolveTree reaches the children itself; starting from one here as well would add its
        // draws twice.
        if (object->GetParent() == nullptr) {
            ResolveTree(*object, std::nullopt, scene);
        }
    }
}

void ScreenPass::ResolveTree(const SceneObject& object, const std::optional<PixelRect>& clip,
                             ScreenScene& scene) const {
    // Skips the whole subtree: an active child of an inactive parent is not drawn either.
    if (!object.IsActiveSelf()) {
        return;
    }
    if (object.GetComponent<ScreenRect>() != nullptr) {
        ResolveObject(object, Clip(clip, scene.heightPixels), scene);
    }
    // The object itself was drawn under the clip from above; its own scroll view narrows only what
    // its children get. Nested views intersect, so an inner one cannot show anything outside the
    // outer.
    std::optional<PixelRect> inner = clip;
    if (const ScrollView* view = object.GetComponent<ScrollView>();
        view != nullptr && view->IsEnabled()) {
        PixelRect rect = ResolveScreenRect(object, scene.widthPixels, scene.heightPixels);
        inner = clip ? Intersect(*clip, rect) : rect;
    }
    for (const SceneObject* child : object.GetChildren()) {
        ResolveTree(*child, inner, scene);
    }
}

std::optional<PixelBox> ScreenPass::Clip(const std::optional<PixelRect>& clip, int heightPixels) {
    if (!clip) {
        return std::nullopt;
    }
    // The scissor counts rows from the bottom of the window.
    auto left = static_cast<int>(std::floor(clip->x));
    // Edges round outwards to keep partly covered pixels: in a window 1920 high, a clip at y =
    // 100.5 and 200 high runs from row 1619 to 1820, 201 rows.
    auto bottom =
        static_cast<int>(std::floor(static_cast<float>(heightPixels) - (clip->y + clip->height)));
    auto right = static_cast<int>(std::ceil(clip->x + clip->width));
    auto top = static_cast<int>(std::ceil(static_cast<float>(heightPixels) - clip->y));
    // An empty clip must stay a box of size 0, since std::nullopt would lift the limit.
    return PixelBox{left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

void ScreenPass::ResolveObject(const SceneObject& object, const std::optional<PixelBox>& clip,
                               ScreenScene& scene) const {
    const int widthPixels = scene.widthPixels;
    const int heightPixels = scene.heightPixels;
    PressLook press = PressLookOf(object, widthPixels, heightPixels);
    PixelRect rect = press.Apply(ResolveScreenRect(object, widthPixels, heightPixels));
    float grey = Greyness(object);
    // The shades multiply: an off switch at full press comes to 0.55 × 0.72 = 0.396.
    glm::vec4 shade = SwitchShade(object) * glm::vec4(press.shade, press.shade, press.shade, 1.0f);
    if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->IsEnabled()) {
        Vec2 center = rect.Center();
        // Pixels grow downwards, the unit quad's y upwards.
        glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {center.x, center.y, 0.0f}),
                                     {rect.width, -rect.height, 1.0f});
        scene.draws.push_back(
            {clip, ScreenImage{model, image->sprite.name, ToVec4(image->tint) * shade, grey}});
    }
    if (IsOffSwitch(object)) {
        StrikeThrough(rect, clip, scene);
    }
    if (const TextField* field = object.GetComponent<TextField>();
        field != nullptr && field->IsEnabled()) {
        AddTextField(*field, _font, clip, scene);
    }
    // The checks below return from the method, so a draw added after them would be lost for
    // objects without text.
    const TextLabel* label = object.GetComponent<TextLabel>();
    if (label == nullptr || !label->IsEnabled() || label->GetShownText().empty() ||
        !_font.IsLoaded()) {
        return;
    }
    // Text shrinks by the same press scale as rect, which keeps the ratio of box width to text
    // size that the wrapping is given. A font size of 48 at a screen scale of 0.5 with a line
    // height of 64 gives 0.375.
    float perPixel = label->fontSize * ResolveScreenScale(object, widthPixels, heightPixels) *
                     press.scale / _font.GetLineHeight();
    const int column = label->alignment == TextLabel::Alignment::Left    ? 0
                       : label->alignment == TextLabel::Alignment::Right ? 2
                                                                         : 1;
    scene.draws.push_back(
        {clip,
         ScreenText{rect, column, 1, perPixel, label->GetShownText(), label->alignment,
                    LabelWrap(*label, rect.width, perPixel), ToVec4(label->color) * shade, grey}});
}

void ScreenPass::StrikeThrough(const PixelRect& rect, const std::optional<PixelBox>& clip,
                               ScreenScene& scene) {
    const float side = std::min(rect.width, rect.height);
    const Vec2 center = rect.Center();
    // Pixels grow downwards, so a quarter turn clockwise on the screen runs from top left down.
    const glm::mat4 along = glm::rotate(glm::translate(glm::mat4(1.0f), {center.x, center.y, 0.0f}),
                                        glm::radians(45.0f), {0.0f, 0.0f, 1.0f});
    // The rim comes first, because later draws cover earlier ones.
    for (const auto& [grow, color] :
         {std::pair{StrikeRim, StrikeRimColor}, std::pair{0.0f, StrikeColor}}) {
        const glm::mat4 model = glm::scale(
            along, {side * (StrikeLength + grow), -side * (StrikeWidth + 2 * grow), 1.0f});
        scene.draws.push_back({clip, ScreenImage{model, "", color, 0.0f}});
    }
}
