// The box's own background is its first image, so the icon is the second one found depth first.
#include "sheet/ScoreBox.h"

#include "platform/Image.h"
#include "platform/Quat.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/TextLabel.h"

namespace {

// A cell's text keeps this far from each of its edges, so that a long name never touches the
// next column; the columns of four players are narrow, so a name may shrink further than most
// texts before it is cut short.
constexpr float CellPadding = 12.0f;
constexpr float CellMinFitScale = 0.55f;

// The images of a hierarchy depth first, the root's own first; the n-th (0-based) or null.
Image* NthImage(SceneObject& root, int& n) {
    for (const auto& component : root.GetComponents()) {
        if (auto* image = dynamic_cast<Image*>(component.get()); image != nullptr && n-- == 0) {
            return image;
        }
    }
    for (SceneObject* child : root.GetChildren()) {
        if (Image* found = NthImage(*child, n)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

SceneObject& PlaceScoreBox(SceneHost& host, const Template& box, SceneObject* container, float x,
                           float y, float w, float h, std::string_view text, const Sprite* icon) {
    SceneObject& copy = host.Instantiate(box, {x, y, 0.0f}, Quat::Identity());
    int second = 1;
    Image* iconImage = NthImage(copy, second);
    copy.SetParent(container);
    copy.SetLocalPosition({x, y, 0.0f});
    copy.GetComponent<ScreenRect>()->size = {w, h};
    TextLabel& label = *copy.GetComponentInChildren<TextLabel>();
    label.text = text;
    label.fitWidth = w - 2 * CellPadding;
    label.minFitScale = CellMinFitScale;
    if (icon != nullptr) {
        iconImage->sprite = *icon;
    } else {
        iconImage->SetEnabled(false);
    }
    return copy;
}
