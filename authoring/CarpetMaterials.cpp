// Three felts; the first-run choice is the last of them.
#include "authoring/CarpetMaterials.h"

#include <string>
#include <utility>

namespace {

Material Felt(std::string name, Color color) {
    Material felt;
    felt.name = std::move(name);
    felt.color = color;
    felt.texture = Sprite{"felt"};
    felt.gloss = 0.05f;
    return felt;
}

}  // namespace

std::vector<Material> CarpetMaterials() {
    return {Felt("felt-red", {150, 34, 40, 255}), Felt("felt-blue", {28, 70, 140, 255}),
            Felt("felt-green", {26, 110, 64, 255})};
}
