// MenuCarpetColor: the tappable carpet of the menu; each tap dresses it and the room's three other
// carpets in the next colour.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Material.h"

class MenuCarpetColor : public Behaviour {
public:
    void OnBegin() override;
    void OnTap() override;

    // The carpet colours in order, the same as the match's.
    std::vector<Material> materials;
    SceneObject* carpetDice = nullptr;
    SceneObject* carpetPlayer = nullptr;
    SceneObject* carpetRule = nullptr;

private:
    void DressCarpets();

    int _index = 0;
};
