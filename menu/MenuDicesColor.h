// MenuDicesColor: the dice skin shown in the menu, one model per skin, changed by two arrows.
#pragma once

#include <array>

#include "platform/Behaviour.h"

class MenuDicesColor : public Behaviour {
public:
    static constexpr int SkinCount = 15;

    void OnBegin() override;

    // The next skin to the right (true) or to the left, wrapping at both ends; stored at once.
    void ChangeDice(bool right);

    int GetCurrentDice() const { return _currentDice; }

    // One displayed model per skin, in the order of declaration (not quite the skin order).
    SceneObject* marbleBlue = nullptr;
    SceneObject* marbleGreen = nullptr;
    SceneObject* marbleGrey = nullptr;
    SceneObject* marbleGreyRed = nullptr;
    SceneObject* marblePink = nullptr;
    SceneObject* marblePinkBlack = nullptr;
    SceneObject* marbleRed = nullptr;
    SceneObject* marbleWhite = nullptr;
    SceneObject* marbleWhitePink = nullptr;
    SceneObject* marbleWhiteRed = nullptr;
    SceneObject* woodBlack = nullptr;
    SceneObject* woodBlue = nullptr;
    SceneObject* woodGreen = nullptr;
    SceneObject* woodRed = nullptr;
    SceneObject* woodPink = nullptr;

private:
    void SetSkinShown(int index, bool shown);

    // In skin order, the order of the match's die templates.
    std::array<SceneObject*, SkinCount> _allDices{};
    int _currentDice = 0;
};
