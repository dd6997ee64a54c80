// WallIcons: one icon of the category wall: selects its category and shows its value.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Sprite.h"

class DicesLogic;
class GameManager;
class PlayersLogic;
class TextLabel;

class WallIcons : public Behaviour {
public:
    // A tap selects the category named by this object, once the turn has a throw at rest.
    void OnTap() override;
    // True: white, with the score the dice would give here; false: blue and no value.
    void SetActivated(bool val);
    // True: grey, the active player has used the category; false: blue, free.
    void SetAchieved(bool val);
    bool GetAchieved() const { return _achieved; }
    // The small score under a free icon after a throw: what banking it would give now. Hidden
    // while the icon is selected (its large value shows then) or used.
    void ShowPreview(int score);
    void HidePreview();

    GameManager* gm = nullptr;
    TextLabel* text = nullptr;
    // Optional: the small score shown after each throw.
    TextLabel* preview = nullptr;
    Sprite blue;
    Sprite white;
    Sprite grey;

private:
    void ShowSprite(const Sprite& sprite);
    // The preview is seen when it holds a score and the icon is neither selected nor used.
    void UpdatePreviewShown();
    // The coordinator and the player logic beside the controller, looked up at each use.
    void LookUpLogic();

    DicesLogic* _dl = nullptr;
    PlayersLogic* _pl = nullptr;
    bool _achieved = false;
    bool _activated = false;
    bool _hasPreview = false;
};
