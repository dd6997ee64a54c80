// TextFieldDrawer: a text field drawn on the screen layer as art/TextFieldLook has it: a box under
// it (unless it has an image of its own) and, while it is being edited, a caret after its text.
#pragma once

#include "host/render/FrameStats.h"

class FlatDrawer;
class FontFace;
class TextField;

// Drawn before the field's label, which lies over the box.
void DrawTextField(const TextField& field, FontFace& font, FlatDrawer& flats, int widthPixels,
                   int heightPixels, FrameStats& stats);
