// The caret stands where the next typed character would go: after the last line of the label's
// text, as the label aligns it. It does not blink, so that a frame is drawn from the scene alone.
#include "host/render/TextFieldDrawer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "art/TextFieldLook.h"
#include "host/render/ColorVector.h"
#include "host/render/FontFace.h"
#include "host/view/ScreenRectResolver.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"

namespace {

void PlaceCaret(const TextLabel& label, const FontFace& font, const std::optional<PixelBox>& clip,
                ScreenScene& scene) {
    const SceneObject& object = label.GetObject();
    if (!font.IsLoaded() || object.GetComponentInParent<ScreenRect>() == nullptr) {
        return;
    }
    const SceneObject* placed = &object;
    while (placed->GetComponent<ScreenRect>() == nullptr) {
        placed = placed->GetParent();
    }
    PixelRect rect = ResolveScreenRect(*placed, scene.widthPixels, scene.heightPixels);
    float scale = ResolveScreenScale(*placed, scene.widthPixels, scene.heightPixels);
    float perPixel = label.fontSize * scale / font.GetLineHeight();
    float height = label.fontSize * scale;
    float width =
        std::max(TextFieldLook::CaretMinWidthPixels, height * TextFieldLook::CaretWidthShare);
    // Laid out as the label is drawn, so that the caret follows a name that was shrunk to fit.
    scene.draws.push_back({clip, ScreenCaret{rect, perPixel, label.GetShownText(), label.alignment,
                                             LabelWrap(label, rect.width, perPixel), width, height,
                                             ToVec4(label.color)}});
}

}  // namespace

void AddTextField(const TextField& field, const FontFace& font, const std::optional<PixelBox>& clip,
                  ScreenScene& scene) {
    const SceneObject& object = field.GetObject();
    if (const Image* image = object.GetComponent<Image>();
        image == nullptr || !image->IsEnabled()) {
        PixelRect rect = ResolveScreenRect(object, scene.widthPixels, scene.heightPixels);
        Vec2 center = rect.Center();
        // Pixels grow downwards, the unit quad's y upwards.
        glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {center.x, center.y, 0.0f}),
                                     {rect.width, -rect.height, 1.0f});
        scene.draws.push_back({clip, ScreenImage{model, "", TextFieldLook::BoxShade, 0.0f}});
    }
    if (field.IsEditing() && field.textComponent != nullptr && field.textComponent->IsEnabled() &&
        field.textComponent->GetObject().IsActive()) {
        PlaceCaret(*field.textComponent, font, clip, scene);
    }
}
