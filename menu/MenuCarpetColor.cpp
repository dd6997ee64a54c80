// The four carpets of the room always show the same colour, the stored one.
#include "menu/MenuCarpetColor.h"

#include <cstddef>

#include "platform/MeshRenderer.h"
#include "platform/PreferenceKeys.h"
#include "platform/Store.h"

void MenuCarpetColor::OnBegin() {
    _index = GetHost().GetStore().GetInt(PrefKey::CurrentCarpet);
    DressCarpets();
}

void MenuCarpetColor::OnTap() {
    const int count = static_cast<int>(materials.size());
    _index = _index + 1 >= count ? 0 : _index + 1;
    GetHost().GetStore().SetInt(PrefKey::CurrentCarpet, _index);
    DressCarpets();
}

void MenuCarpetColor::DressCarpets() {
    // A stored index outside the table only comes from outside the game; the carpets then keep
    // their authored look.
    if (_index < 0 || _index >= static_cast<int>(materials.size())) {
        return;
    }
    const Material& material = materials[static_cast<std::size_t>(_index)];
    for (SceneObject* carpet : {&GetObject(), carpetDice, carpetPlayer, carpetRule}) {
        if (carpet == nullptr) {
            continue;
        }
        if (auto* renderer = carpet->GetComponent<MeshRenderer>()) {
            renderer->material = material;
        }
    }
}
