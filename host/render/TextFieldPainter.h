// TextFieldPainter: how a text field looks on the screen layer: a box under it (unless it has an
// image of its own) and, while it is being edited, a caret after the text of its label.
#pragma once

#include "host/render/FrameStats.h"

class FlatDrawer;
class FontFace;
class TextField;

// Drawn before the field's label, which lies over the box.
void PaintTextField(const TextField& field, FontFace& font, FlatDrawer& flats, int widthPixels,
                    int heightPixels, FrameStats& stats);
