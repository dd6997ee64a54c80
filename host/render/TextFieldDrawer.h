// TextFieldDrawer: a text field on the screen layer as art/TextFieldLook has it: a box under it
// (unless it has an image of its own) and, while it is being edited, a caret after its text.
#pragma once

#include <optional>

#include "host/render/ScreenScene.h"

class FontFace;
class TextField;

// Adds the field's draws to the scene, limited to the clip; they go before the field's label,
// which lies over the box.
void AddTextField(const TextField& field, const FontFace& font, const std::optional<PixelBox>& clip,
                  ScreenScene& scene);
