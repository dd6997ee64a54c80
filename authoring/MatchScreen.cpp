// Controls run the behaviours' operations through the behaviours' own pointers; the objects come
// in drawing order, the blockers after what they cover. In a wide window the switches stand in a
// column under the lives and the quit-to-menu button under the score sheet's, so that the sides
// hold every control and the view of the table takes the whole height between them.
#include "authoring/MatchScreen.h"

#include "authoring/LoadingOverlay.h"
#include "authoring/MatchController.h"
#include "authoring/MatchTemplates.h"
#include "authoring/QuitAnswers.h"
#include "authoring/ScoreSheetFrame.h"
#include "authoring/ScreenLayout.h"
#include "dice/DicesLogic.h"
#include "match/BestPlayHint.h"
#include "match/GameManager.h"
#include "menu/AudioManager.h"
#include "menu/QuitToMenu.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "rules/PlayersLogic.h"
#include "sheet/ScoreSheet.h"

namespace {

constexpr float TopBarY = -110.0f;
constexpr Vec2 SwitchSize{120.0f, 120.0f};
// The four switches sit between the lives and the quit-to-menu button beside the score sheet's.
constexpr float SwitchRowX = -255.0f;
constexpr float SwitchSpacing = 125.0f;
// The expected final total under the bulb.
constexpr Vec2 HintTotalSize{240.0f, 64.0f};
constexpr float HintTotalDrop = 40.0f;
constexpr float HintTotalFontSize = 46.0f;
constexpr float QuitButtonX = -282.0f;
constexpr float SideColumnX = 120.0f;
constexpr float SideColumnTop = -280.0f;
constexpr float SideColumnSpacing = 155.0f;
constexpr Vec2 PlayButtonSize{430.0f, 190.0f};
constexpr float PlayButtonInset = 285.0f;
constexpr float PlayButtonY = 170.0f;
constexpr float LabelFontSize = 64.0f;
constexpr Color White{255, 255, 255, 255};
constexpr Color Shade{0, 0, 0, 170};
constexpr Color Ink{48, 58, 82, 255};

constexpr Vec2 QuitPanelSize{900.0f, 560.0f};
constexpr float QuestionFontSize = 80.0f;

constexpr float SheetTitleFontSize = 76.0f;
constexpr float SheetTitleDrop = 90.0f;

void AddTopBar(SceneHost& host, const MatchLogic& logic, AudioManager& audio, QuitToMenu& quit) {
    GameManager& gm = logic.gm;
    SceneObject& lives =
        AddScreenImage(host, "Lives", {{0.0f, 1.0f}, {120.0f, TopBarY}, {180.0f, 120.0f}},
                       Sprite{"heart"})
            .GetObject();
    gm.txtHeart = &AddScreenLabel(host, "txtHeart", {{0.5f, 0.5f}, {}, {180.0f, 120.0f}}, "",
                                  LabelFontSize, &lives, White);

    // Columns 0 to 3 from the left.
    auto switchAt = [](float column) {
        return ScreenPlacement{
            {0.5f, 1.0f}, {SwitchRowX + column * SwitchSpacing, TopBarY}, SwitchSize};
    };
    auto sideAt = [](float anchorX, float x, float row) {
        return ScreenPlacement{
            {anchorX, 1.0f}, {x, SideColumnTop - row * SideColumnSpacing}, SwitchSize};
    };
    audio.musicToggle = &AddScreenSwitch(host, "MusicSwitch", switchAt(0), Sprite{"switch-music"},
                                         [audio = &audio](bool isOn) { audio->MusicBool(isOn); });
    audio.sfxToggle = &AddScreenSwitch(host, "SfxSwitch", switchAt(1), Sprite{"switch-sfx"},
                                       [audio = &audio](bool isOn) { audio->SfxBool(isOn); });
    gm.vibrateToggle =
        &AddScreenSwitch(host, "VibrateSwitch", switchAt(2), Sprite{"switch-vibrate"},
                         [gm = &gm](bool) { gm->VibrateBool(); });
    BestPlayHint& hint = logic.hint;
    hint.hintToggle = &AddScreenSwitch(host, "HintSwitch", switchAt(3), Sprite{"switch-hint"},
                                       [hint = &hint](bool isOn) { hint->HintBool(isOn); });
    hint.expectedTotal =
        &AddScreenLabel(host, "HintTotal", {{0.5f, 0.0f}, {0.0f, -HintTotalDrop}, HintTotalSize},
                        "", HintTotalFontSize, &hint.hintToggle->GetObject(), White);
    PlaceWhenWide(audio.musicToggle->GetObject(), sideAt(0.0f, SideColumnX, 0));
    PlaceWhenWide(audio.sfxToggle->GetObject(), sideAt(0.0f, SideColumnX, 1));
    PlaceWhenWide(gm.vibrateToggle->GetObject(), sideAt(0.0f, SideColumnX, 2));
    // The left column is full down to Bank; the bulb stands under the quit-to-menu button.
    PlaceWhenWide(hint.hintToggle->GetObject(), sideAt(1.0f, -SideColumnX, 1));

    Button& home =
        AddScreenButton(host, "QuitToMenuOpen", {{1.0f, 1.0f}, {QuitButtonX, TopBarY}, SwitchSize},
                        Sprite{"button-home"}, "", [quit = &quit] { quit->Pause(); });
    PlaceWhenWide(home.GetObject(), sideAt(1.0f, -SideColumnX, 0));
    AddScreenButton(host, "ScoreSheetOpen", {{1.0f, 1.0f}, {-120.0f, TopBarY}, {150.0f, 150.0f}},
                    Sprite{"button-sheet"}, "", [sheet = &logic.ss] { sheet->Pause(); });
}

void AddPlayButtons(SceneHost& host, const MatchLogic& logic) {
    logic.gm.bankBtn = &AddScreenButton(
        host, "Bank", {{0.0f, 0.0f}, {PlayButtonInset, PlayButtonY}, PlayButtonSize},
        Sprite{"button-bank"}, "BANK", [players = &logic.pl] { players->BankScore(); });
    // Nothing is chosen before the first throw: drawn greyed from the first frame on.
    logic.gm.bankBtn->SetInteractable(false);
    logic.gm.rollBtn = &AddScreenButton(
        host, "Roll", {{1.0f, 0.0f}, {-PlayButtonInset, PlayButtonY}, PlayButtonSize},
        Sprite{"button-roll"}, "ROLL", [dice = &logic.dl] { dice->SetRoll(); });
}

void AddScoreSheet(SceneHost& host, const MatchLogic& logic) {
    ScoreSheet& sheet = logic.ss;
    logic.gm.scoreSheetBlocker = &AddTapBlocker(host, "ScoreSheetBlocker", Shade);
    SceneObject& overlay = AddScreenImage(host, "ScoreSheetOverlay",
                                          {{0.5f, 0.5f}, {}, SheetPanelSize}, Sprite{"sheet-panel"})
                               .GetObject();
    overlay.SetActive(false);
    logic.gm.scoreSheetOverlay = &overlay;
    AddScreenLabel(host, "ScoreSheetTitle",
                   {{0.5f, 1.0f}, {0.0f, -SheetTitleDrop}, {SheetPanelSize.x - 240.0f, 110.0f}},
                   "SCORES", SheetTitleFontSize, &overlay, Ink);
    SceneObject& viewport =
        AddScreenRect(host, "ScoreSheetViewport",
                      {{0.5f, 0.5f}, {0.0f, SheetViewportY}, SheetViewportSize}, &overlay);
    sheet.container = &AddScreenRect(host, "ScoreSheetContainer",
                                     {{0.5f, 1.0f}, {}, {SheetViewportSize.x, 0.0f}}, &viewport);
    viewport.AddComponent<ScrollView>().content = sheet.container;
    AddScreenButton(
        host, "ScoreSheetClose", {{1.0f, 1.0f}, {-60.0f, -50.0f}, {90.0f, 90.0f}},
        Sprite{"button-close"}, "", [sheet = &sheet] { sheet->Resume(); }, &overlay)
        .pressedByBack = true;
    sheet.scoreBox = ScoreBoxTemplate();
}

// The confirmation shares the score sheet's blocker, and is drawn over it.
void AddQuitToMenuPanel(SceneHost& host, QuitToMenu& quit) {
    SceneObject& panel = AddScreenImage(host, "QuitToMenuImage", {{0.5f, 0.5f}, {}, QuitPanelSize},
                                        Sprite{"dialog-panel"})
                             .GetObject();
    panel.SetActive(false);
    quit.quitToMenuImage = &panel;
    AddScreenLabel(host, "QuitToMenuQuestion", {{0.5f, 1.0f}, {0.0f, -150.0f}, {820.0f, 120.0f}},
                   "Back to the menu?", QuestionFontSize, &panel, Ink);
    AddQuitAnswers(
        host, panel, "QuitToMenu", [quit = &quit] { quit->QuitToMenuButton(); },
        [quit = &quit] { quit->Resume(); });
}

}  // namespace

void AddMatchScreen(SceneHost& host, const MatchLogic& logic, AudioManager& audio) {
    // The panel's logic joins the controller's object, after the loader it leaves through.
    QuitToMenu& quit = logic.gm.GetObject().AddComponent<QuitToMenu>();
    AddTopBar(host, logic, audio, quit);
    AddPlayButtons(host, logic);
    AddScoreSheet(host, logic);
    AddQuitToMenuPanel(host, quit);
    AddLoadingOverlay(host, logic.ll);
}
