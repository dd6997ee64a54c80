// One icon of the category wall. Its category key is its object's name; the selection itself is
// held by the match controller.
#include "match/WallIcons.h"

#include <string>

#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "platform/Image.h"
#include "platform/TextLabel.h"
#include "rules/PlayersLogic.h"

void WallIcons::OnTap() {
    if (!gm->AcceptsTap()) {
        return;
    }
    LookUpLogic();
    const std::string& key = GetObject().GetName();
    // The bonus is never chosen: it is won, so its icon takes no selection.
    if (_dl->GetRollCount() <= 0 || _achieved || gm->GetActiveRoll() ||
        this == gm->GetBonusWallIcon()) {
        return;
    }
    gm->UnsetActiveIcon();
    gm->PlaySound(gm->clickDiceFileId, 1.0f, 1.0f);
    gm->SetSelectedWallIconName(key);
    gm->SetSelectedWallIcon(&GetObject());
    SetActivated(true);
}

void WallIcons::SetActivated(bool val) {
    _activated = val;
    UpdatePreviewShown();
    if (!val) {
        ShowSprite(blue);
        text->text = "";
        return;
    }
    LookUpLogic();
    ShowSprite(white);
    text->text =
        std::to_string(_pl->CalculateScore(GetObject().GetName(), gm->GetActivePlayer(), true));
}

void WallIcons::SetAchieved(bool val) {
    ShowSprite(val ? grey : blue);
    _achieved = val;
    // Marked used or shown afresh for the player on turn: no longer the selected icon.
    _activated = false;
    UpdatePreviewShown();
}

void WallIcons::ShowPreview(int score) {
    _hasPreview = preview != nullptr;
    if (_hasPreview) {
        preview->text = std::to_string(score);
    }
    UpdatePreviewShown();
}

void WallIcons::HidePreview() {
    _hasPreview = false;
    UpdatePreviewShown();
}

void WallIcons::UpdatePreviewShown() {
    if (preview != nullptr) {
        preview->GetObject().SetActive(_hasPreview && !_activated && !_achieved);
    }
}

void WallIcons::ShowSprite(const Sprite& sprite) {
    GetObject().GetComponent<Image>()->sprite = sprite;
}

void WallIcons::LookUpLogic() {
    _dl = gm->GetObject().GetComponent<DicesLogic>();
    _pl = gm->GetObject().GetComponent<PlayersLogic>();
}
