// FlatDrawer: sprites and labels drawn as flat textured quads through a transform, the same way on
// the screen layer and in the world. A model matrix maps the unit quad (x and y in [-0.5, 0.5], y
// up) for an image, and the font's baked pixels (y up, block centred on 0) for a label.
#pragma once

#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "host/render/CoverageTexture.h"
#include "host/render/FrameStats.h"
#include "host/render/GlProgram.h"
#include "host/render/QuadBatch.h"
#include "host/render/ScreenScene.h"
#include "host/render/TextLayout.h"

class FontFace;
class SpriteAtlas;

class FlatDrawer {
public:
    FlatDrawer(SpriteAtlas& sprites, FontFace& font);

    // Compiles the program now, if it is not yet.
    void CompileProgram() { _program.Compile(); }
    // Links the program from that cache's binary, and keeps its own there.
    void UseProgramCache(ProgramCache& cache) { _program.UseCache(cache); }
    // Binds the program for a run of flat draws through that view and projection.
    void Begin(const glm::mat4& viewProjection);
    // Begins a run of flat draws over the whole frame in pixels from the top left (y down),
    // blended, with no depth test: the screen layer and the overlay.
    void BeginPixels(int widthPixels, int heightPixels);
    // grey: 0 for the sprite's own colours, 1 for the greyed look of a disabled control.
    void Image(const glm::mat4& model, std::string_view sprite, glm::vec4 tint, float grey,
               FrameStats& stats);
    void Text(const glm::mat4& model, const TextBlock& block, glm::vec4 color, float grey,
              FrameStats& stats);
    // Draws a screen scene over the frame in pixels (see BeginPixels), each text laid out just
    // before it is drawn; given boxes, only inside them. Leaves the scissor test off and the
    // depth test on.
    void Draw(const ScreenScene& scene, FrameStats& stats,
              const std::vector<PixelBox>* within = nullptr);

    // The box of the window that a draw of a screen scene that size can touch, within its
    // scissor box; a text is laid out for it as drawing it would.
    PixelBox Bounds(const ScreenDraw& draw, int widthPixels, int heightPixels);

private:
    void Draw(const ScreenText& text, FrameStats& stats);
    void Draw(const ScreenCaret& caret, FrameStats& stats);
    // Where a text or a caret goes: the model matrix of its block, or of its caret's quad.
    glm::mat4 PlaceText(const ScreenText& text, const TextBlock& block) const;
    glm::mat4 PlaceCaret(const ScreenCaret& caret);

    SpriteAtlas& _sprites;
    FontFace& _font;
    GlProgram _program;
    CoverageTexture _fontTexture;
    QuadBatch _quads;
};
