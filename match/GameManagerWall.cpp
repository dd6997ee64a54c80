// GameManager's side of the category wall: the selection and the third-throw prompt.
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/AnimationPlayer.h"
#include "platform/Image.h"
#include "rules/DataManager.h"
#include "rules/Scoring.h"

namespace {

// Keeps at most one wall icon selected and highlighted, fills in the score previews for a set of
// faces, and runs the timed prompt to pick a category. A tap on an icon calls UnsetActiveIcon
// before it stores the new name and icon, since UnsetActiveIcon blanks the name. Selection and
// prompt meet in wallGridVfx, whose active state decides whether a choice still cancels the
// prompt.
constexpr Color OpaqueWhite{255, 255, 255, 255};
// The five-of-a-kind icon is twice as wide as the others.
constexpr Vec3 HighlightScale{5.0f, 5.0f, 5.0f};
constexpr Vec3 WideHighlightScale{10.0f, 5.0f, 5.0f};

void TintOpaqueWhite(SceneObject& icon) {
    icon.GetComponent<Image>()->tint = OpaqueWhite;
}

}  // namespace

void GameManager::SetSelectedWallIcon(SceneObject* selected) {
    if (_selectedWallIcon != nullptr) {
        TintOpaqueWhite(*_selectedWallIcon);
    }
    _selectedWallIcon = selected;
    // Clearing the selection returns early, so a prompt that is still waiting goes on.
    if (selected == nullptr) {
        wallIconFx->SetActive(false);
        return;
    }
    TintOpaqueWhite(*selected);
    PlaceHighlight(*wallIconFx, *selected);
    // A choice made before the grid shows makes the prompt pointless; once shown it plays out.
    if (!wallGridVfx->IsActiveSelf()) {
        StopIconSequence();
    }
}

void GameManager::PlaceHighlight(SceneObject& highlight, const SceneObject& icon) {
    highlight.SetPosition(icon.GetPosition());
    // One highlight serves every icon, so its scale is set on each call; otherwise the wide one
    // would outlast "quinbo".
    highlight.SetLocalScale(icon.GetName() == "quinbo" ? WideHighlightScale : HighlightScale);
    highlight.SetActive(true);
}

WallIcons* GameManager::FindWallIcon(std::string_view key) const {
    for (WallIcons* icon : wallIcons) {
        if (icon != nullptr && icon->GetObject().GetName() == key) {
            return icon;
        }
    }
    return nullptr;
}

void GameManager::ShowWallPreviews(const std::array<int, 5>& faces) {
    // A table without its wall or records (the dice's own tests) has nothing to preview.
    if (dm == nullptr) {
        return;
    }
    const ScoreRecord& record = dm->GetScoreForOnePlayer(_activePlayer);
    for (WallIcons* icon : wallIcons) {
        // Used icons and the bonus are passed over, not cleared.
        if (icon != nullptr && icon != GetBonusWallIcon() && !icon->GetAchieved()) {
            icon->ShowPreview(
                scoring::ValueOfBank(icon->GetObject().GetName(), faces, record).score);
        }
    }
}

void GameManager::HideWallPreviews() {
    for (WallIcons* icon : wallIcons) {
        if (icon != nullptr) {
            icon->HidePreview();
        }
    }
}

void GameManager::UnsetActiveIcon() {
    if (_selectedWallIcon == nullptr) {
        return;
    }
    // Needs the pointer that the last call here resets; turns the icon blue and empties its large
    // score.
    _selectedWallIcon->GetComponent<WallIcons>()->SetActivated(false);
    wallIconFx->SetActive(false);
    _selectedWallIconName = "";
    SetSelectedWallIcon(nullptr);
}

Sequence GameManager::SelectIconTime() {
    // A choice can cancel the prompt only during this wait. The grid then shows for 2.5 + 0.5 +
    // 0.5 = 3.5 seconds, the particles for 3.
    co_await WaitSeconds{WaitSelectIconTime};
    wallGridParticleVfx->SetActive(true);
    wallGridVfx->SetActive(true);
    animator->Play("spotLightBank1");
    co_await WaitSeconds{2.5};
    animator->Play("spotLightBank2");
    co_await WaitSeconds{0.5};
    wallGridParticleVfx->SetActive(false);
    co_await WaitSeconds{0.5};
    wallGridVfx->SetActive(false);
}

void GameManager::StopIconSequence() {
    // Hides no effects itself, so a stop while the grid shows would leave it on.
    if (!_selectIconSequence.IsEmpty()) {
        StopSequence(_selectIconSequence);
    }
}
