// Quads are transformed on the CPU, so that each image or label costs exactly one draw call.
#include "host/render/FlatDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

#include <glm/gtc/matrix_transform.hpp>

#include "host/render/FontFace.h"
#include "host/render/ShaderSources.h"
#include "host/render/SpriteAtlas.h"

namespace {

// Draws images, labels and carets as textured quads through one shared program, both with a
// caller's view and projection and as a screen layer in window pixels. Begin or BeginPixels must
// come first, since Image and Text set only tint, coverage and grey and rely on the transform
// already in the program. Draw walks a scene's draws in order, limits each with the scissor and
// hands it to Image or Text. Bounds goes through the same placement as drawing does, so its boxes
// match what Draw puts on the screen.
glm::vec3 Apply(const glm::mat4& model, float x, float y) {
    return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f));
}

// Boxes that lie apart give a negative size, which callers must test for: x 0 width 10 and x 20
// width 5 give width -10.
PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

// Where a block's centre goes along one side of its box: at the box's start, middle or end.
float Place(int slot, float start, float length, float blockLength) {
    // For a box from 100, 200 long, and a block of 50, the centres are 125, 200 and 275; a slot
    // other than 0 or 1 counts as the end.
    switch (slot) {
        case 0:
            return start + blockLength / 2;
        case 1:
            return start + length / 2;
        default:
            return start + length - blockLength / 2;
    }
}

// Pixels grow downwards, the quad's and the font's y upwards.
glm::mat4 PixelModel(float centerX, float centerY, float width, float height) {
    // With height 20 and centre y 100, the quad's upper edge at y 0.5 lands on pixel row 90, above
    // the centre.
    return glm::scale(glm::translate(glm::mat4(1.0f), {centerX, centerY, 0.0f}),
                      {width, -height, 1.0f});
}

// Window pixels from the top left, y down, onto the whole frame.
glm::mat4 PixelProjection(int widthPixels, int heightPixels) {
    return glm::ortho(0.0f, static_cast<float>(widthPixels), static_cast<float>(heightPixels), 0.0f,
                      -1.0f, 1.0f);
}

}  // namespace

FlatDrawer::FlatDrawer(SpriteAtlas& sprites, FontFace& font)
    : _sprites(sprites),
      _font(font),
      _program("sprite", SpriteVertexShader, SpriteFragmentShader) {}

void FlatDrawer::Begin(const glm::mat4& viewProjection) {
    if (_program.Use()) {
        _program.Set("uTransform", viewProjection);
        // Texture unit 0 is the one that Image and Text bind to.
        _program.Set("uTexture", 0);
    }
}

// With the depth test off, later draws cover earlier ones. Draw turns the test back on when it
// ends, but culling stays off and blending on; a caller that uses this directly has to restore all
// three.
void FlatDrawer::BeginPixels(int widthPixels, int heightPixels) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Begin(PixelProjection(widthPixels, heightPixels));
}

// The model places a unit square centred on the origin, which shows the whole sprite. Nothing is
// drawn or counted when the program cannot be used.
void FlatDrawer::Image(const glm::mat4& model, std::string_view sprite, glm::vec4 tint, float grey,
                       FrameStats& stats) {
    if (!_program.Use()) {
        return;
    }
    _quads.Clear();
    const glm::vec3 corners[4] = {Apply(model, -0.5f, 0.5f), Apply(model, 0.5f, 0.5f),
                                  Apply(model, 0.5f, -0.5f), Apply(model, -0.5f, -0.5f)};
    _quads.Add(corners, {0.0f, 0.0f}, {1.0f, 1.0f});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _sprites.Get(sprite));
    _program.Set("uTint", tint);
    // Uniforms persist between draws, so Image and Text each set this; otherwise an image after a
    // label would still be drawn as coverage.
    _program.Set("uCoverage", 0);
    _program.Set("uGrey", grey);
    if (_quads.Draw()) {
        ++stats.drawCalls;
        ++stats.images;
    }
}

void FlatDrawer::Text(const glm::mat4& model, const TextBlock& block, glm::vec4 color, float grey,
                      FrameStats& stats) {
    if (block.quads.empty() || !_program.Use()) {
        return;
    }
    // The glyphs that this label was the first to show were drawn into the atlas as it was laid
    // out; the quads name atlas pixels, which stay where they are as the atlas grows.
    const GLuint texture = _fontTexture.Update(_font.GetAtlas());
    const float toU = 1.0f / static_cast<float>(GlyphAtlas::Width);
    // Read after Update, which may have taken over a taller atlas: pixel row 256 is v 0.5 at
    // height 512 but 0.25 at 1024. The lower limit of 1 avoids dividing by zero.
    const float toV = 1.0f / static_cast<float>(std::max(1, _fontTexture.GetHeight()));
    _quads.Clear();
    for (const TextQuad& q : block.quads) {
        const glm::vec3 corners[4] = {Apply(model, q.left, q.top), Apply(model, q.right, q.top),
                                      Apply(model, q.right, q.bottom),
                                      Apply(model, q.left, q.bottom)};
        _quads.Add(corners, {q.u0 * toU, q.v0 * toV}, {q.u1 * toU, q.v1 * toV});
    }
    glActiveTexture(GL_TEXTURE0);
    // Bound here because an upload in Update leaves no 2D texture bound.
    glBindTexture(GL_TEXTURE_2D, texture);
    _program.Set("uTint", color);
    _program.Set("uCoverage", 1);
    _program.Set("uGrey", grey);
    if (_quads.Draw()) {
        ++stats.drawCalls;
        ++stats.labels;
    }
}

// Without within, the whole window is drawn once; with it, every draw is repeated for each box it
// touches, and the stats count each repeat. Boxes and clips count rows from the bottom, as
// glScissor does, while models and text boxes count from the top.
void FlatDrawer::Draw(const ScreenScene& scene, FrameStats& stats,
                      const std::vector<PixelBox>* within) {
    BeginPixels(scene.widthPixels, scene.heightPixels);
    const std::vector<PixelBox> whole = {
        PixelBox{0, 0, std::max(scene.widthPixels, 0), std::max(scene.heightPixels, 0)}};
    for (const PixelBox& box : within != nullptr ? *within : whole) {
        for (const ScreenDraw& draw : scene.draws) {
            if (within == nullptr && !draw.clip.has_value()) {
                // An earlier clipped draw may have left the scissor on.
                glDisable(GL_SCISSOR_TEST);
            } else {
                const PixelBox limit = draw.clip.has_value() ? Intersect(box, *draw.clip) : box;
                // GL rejects a negative scissor size and would keep the previous draw's rectangle
                // in force.
                if (limit.width <= 0 || limit.height <= 0) {
                    continue;
                }
                glEnable(GL_SCISSOR_TEST);
                glScissor(limit.x, limit.y, limit.width, limit.height);
            }
            std::visit(
                [&](const auto& what) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(what)>, ScreenImage>) {
                        Image(what.model, what.sprite, what.tint, what.grey, stats);
                    } else {
                        Draw(what, stats);
                    }
                },
                draw.what);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// The layout is made anew on each call, so a label that touches several boxes is laid out once for
// each.
void FlatDrawer::Draw(const ScreenText& text, FrameStats& stats) {
    const TextBlock block = LayoutText(_font, text.text, text.alignment, text.wrap);
    Text(PlaceText(text, block), block, text.color, text.grey, stats);
}

// A caret is drawn as an image and so adds to the image count.
void FlatDrawer::Draw(const ScreenCaret& caret, FrameStats& stats) {
    Image(PlaceCaret(caret), "", caret.color, 0.0f, stats);
}

glm::mat4 FlatDrawer::PlaceText(const ScreenText& text, const TextBlock& block) const {
    // Multiplying by perPixel turns layout units into pixels: a block 10 wide at 2 takes 20
    // pixels.
    const float x = Place(text.column, text.box.x, text.box.width, block.width * text.perPixel);
    const float y = Place(text.row, text.box.y, text.box.height, block.height * text.perPixel);
    return PixelModel(x, y, text.perPixel, text.perPixel);
}

glm::mat4 FlatDrawer::PlaceCaret(const ScreenCaret& caret) {
    const TextBlock block = LayoutText(_font, caret.text, caret.alignment, caret.wrap);
    const float textWidth = block.width * caret.perPixel;
    const PixelRect& rect = caret.rect;
    // Finds where the text ends. Right-aligned text ends at the rectangle's right edge whatever
    // its width; centred text ends half its width past the middle.
    const float x = caret.alignment == TextLabel::Alignment::Left ? rect.x + textWidth
                    : caret.alignment == TextLabel::Alignment::Right
                        ? rect.x + rect.width
                        : rect.Center().x + textWidth / 2;
    // The caret's centre lies one caret width past the text's end, leaving half a width free: text
    // ending at 160 with a caret 2 wide gives a bar from 161 to 163.
    return PixelModel(x + caret.width, rect.Center().y, caret.width, caret.height);
}

// The result counts rows from the bottom, ready for the scissor: a quad from 100 to 120 down a
// window 600 high covers about rows 478 to 502 with the margin. Text is laid out here too, and
// text without quads gives an empty box.
PixelBox FlatDrawer::Bounds(const ScreenDraw& draw, int widthPixels, int heightPixels) {
    std::vector<glm::vec3> points;
    const auto addQuad = [&](const glm::mat4& model, float left, float top, float right,
                             float bottom) {
        for (const auto& [x, y] : {std::pair{left, top}, std::pair{right, top},
                                   std::pair{right, bottom}, std::pair{left, bottom}}) {
            points.push_back(Apply(model, x, y));
        }
    };
    std::visit(
        [&](const auto& what) {
            using What = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<What, ScreenImage>) {
                addQuad(what.model, -0.5f, 0.5f, 0.5f, -0.5f);
            } else if constexpr (std::is_same_v<What, ScreenCaret>) {
                addQuad(PlaceCaret(what), -0.5f, 0.5f, 0.5f, -0.5f);
            } else {
                const TextBlock block = LayoutText(_font, what.text, what.alignment, what.wrap);
                const glm::mat4 model = PlaceText(what, block);
                for (const TextQuad& q : block.quads) {
                    addQuad(model, q.left, q.top, q.right, q.bottom);
                }
            }
        },
        draw.what);
    const PixelBox box =
        BoxAround(points, PixelProjection(widthPixels, heightPixels), widthPixels, heightPixels);
    if (!draw.clip.has_value()) {
        return box;
    }
    const PixelBox within = Intersect(box, *draw.clip);
    // A clip that misses the draw leaves a zero or negative size, returned as the plain empty box.
    return within.width > 0 && within.height > 0 ? within : PixelBox{};
}
