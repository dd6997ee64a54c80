// A texture is known by the look that it was painted from, not by the material's name: two
// materials of one name but other colours get textures of their own.
#include "host/render/SkinTextures.h"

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

}  // namespace

GLuint SkinTextures::Die(const Material& material) {
    std::string key = LookKey(material);
    auto found = _dice.find(key);
    if (found == _dice.end()) {
        found = _dice.emplace(std::move(key), UploadRgba(PaintDieSkin(material), false)).first;
    }
    return found->second.Get();
}

GLuint SkinTextures::Surface(const Material& material) {
    std::string key = LookKey(material);
    auto found = _surfaces.find(key);
    if (found == _surfaces.end()) {
        found = _surfaces.emplace(std::move(key), UploadRgba(PaintSurface(material), true)).first;
    }
    return found->second.Get();
}
