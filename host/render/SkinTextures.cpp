// A texture is known by the look that it was painted from, not by the material's name: two
// materials of one name but other colours get textures of their own.
#include "host/render/SkinTextures.h"

#include <future>
#include <utility>

#include "host/render/PaintLaunch.h"
#include "host/render/SkinPainter.h"
#include "host/render/TextureUpload.h"

namespace {

std::string LookKey(const Material& material) {
    std::string key;
    auto add = [&key](int value) {
        key += std::to_string(value);
        key += ',';
    };
    add(static_cast<int>(material.pattern));
    for (Color c : {material.color, material.patternColor, material.pipColor}) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
    add(material.patternSeed);
    return key;
}

using Painter = RgbaImage (*)(const Material&);

// Paints the looks of those materials that `textures` lacks, each on a thread of its own (or in
// turn where no thread can be made), and keeps them.
void PaintMissing(std::unordered_map<std::string, GlTexture>& textures,
                  const std::vector<const Material*>& materials, Painter paint, bool repeats) {
    std::vector<std::pair<std::string, std::future<RgbaImage>>> painting;
    for (const Material* material : materials) {
        std::string key = LookKey(*material);
        if (textures.contains(key)) {
            continue;
        }
        bool queued = false;
        for (const auto& [queuedKey, image] : painting) {
            queued = queued || queuedKey == key;
        }
        if (!queued) {
            painting.emplace_back(std::move(key),
                                  std::async(PaintLaunch, paint, std::cref(*material)));
        }
    }
    for (auto& [key, image] : painting) {
        textures.emplace(std::move(key), UploadRgba(image.get(), repeats));
    }
}

// The texture of that material's look, painted now if it has none yet.
GLuint FindOrPaint(std::unordered_map<std::string, GlTexture>& textures, const Material& material,
                   Painter paint, bool repeats) {
    std::string key = LookKey(material);
    auto found = textures.find(key);
    if (found == textures.end()) {
        found = textures.emplace(std::move(key), UploadRgba(paint(material), repeats)).first;
    }
    return found->second.Get();
}

}  // namespace

void SkinTextures::Prepare(const std::vector<const Material*>& dice,
                           const std::vector<const Material*>& surfaces) {
    PaintMissing(_dice, dice, PaintDieSkin, false);
    PaintMissing(_surfaces, surfaces, PaintSurface, true);
}

GLuint SkinTextures::Die(const Material& material) {
    return FindOrPaint(_dice, material, PaintDieSkin, false);
}

GLuint SkinTextures::Surface(const Material& material) {
    return FindOrPaint(_surfaces, material, PaintSurface, true);
}
