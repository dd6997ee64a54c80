// The caret stands where the next typed character would go: after the last line of the label's
// text, as the label aligns it. It does not blink, so that a frame is drawn from the scene alone.
#include "host/render/TextFieldDrawer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "art/TextFieldLook.h"
#include "host/render/ColorVector.h"
#include "host/render/FlatDrawer.h"
#include "host/render/FontFace.h"
#include "host/render/TextLayout.h"
#include "host/view/ScreenRectResolver.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"

namespace {

// A plain rectangle through the sprite atlas's white texture; pixels grow downwards.
void FillRect(FlatDrawer& flats, float centerX, float centerY, float width, float height,
              glm::vec4 color, FrameStats& stats) {
    glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {centerX, centerY, 0.0f}),
                                 {width, -height, 1.0f});
    flats.Image(model, "", color, 0.0f, stats);
}

void PaintCaret(const TextLabel& label, FontFace& font, FlatDrawer& flats, int widthPixels,
                int heightPixels, FrameStats& stats) {
    const SceneObject& object = label.GetObject();
    if (!font.IsLoaded() || object.GetComponentInParent<ScreenRect>() == nullptr) {
        return;
    }
    const SceneObject* placed = &object;
    while (placed->GetComponent<ScreenRect>() == nullptr) {
        placed = placed->GetParent();
    }
    PixelRect rect = ResolveScreenRect(*placed, widthPixels, heightPixels);
    float scale = ResolveScreenScale(*placed, widthPixels, heightPixels);
    float perPixel = label.fontSize * scale / font.GetLineHeight();
    // Laid out as the label is drawn, so that the caret follows a name that was shrunk to fit.
    TextBlock block = LayoutText(font, label.GetShownText(), label.alignment,
                                 LabelWrap(label, rect.width, perPixel));
    float textWidth = block.width * perPixel;
    float height = label.fontSize * scale;
    float x = label.alignment == TextLabel::Alignment::Left    ? rect.x + textWidth
              : label.alignment == TextLabel::Alignment::Right ? rect.x + rect.width
                                                               : rect.Center().x + textWidth / 2;
    float width =
        std::max(TextFieldLook::CaretMinWidthPixels, height * TextFieldLook::CaretWidthShare);
    FillRect(flats, x + width, rect.Center().y, width, height, ToVec4(label.color), stats);
}

}  // namespace

void DrawTextField(const TextField& field, FontFace& font, FlatDrawer& flats, int widthPixels,
                   int heightPixels, FrameStats& stats) {
    const SceneObject& object = field.GetObject();
    if (const Image* image = object.GetComponent<Image>();
        image == nullptr || !image->IsEnabled()) {
        PixelRect rect = ResolveScreenRect(object, widthPixels, heightPixels);
        Vec2 center = rect.Center();
        FillRect(flats, center.x, center.y, rect.width, rect.height, TextFieldLook::BoxShade,
                 stats);
    }
    if (field.IsEditing() && field.textComponent != nullptr && field.textComponent->IsEnabled() &&
        field.textComponent->GetObject().IsActive()) {
        PaintCaret(*field.textComponent, font, flats, widthPixels, heightPixels, stats);
    }
}
