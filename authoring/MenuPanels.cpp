// The blocker comes first so that every panel is drawn over it; each panel is a card with its
// title at the top and its close control in the top right corner.
#include "authoring/MenuPanels.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "authoring/MatchTemplates.h"
#include "authoring/MenuRulesText.h"
#include "authoring/MenuStations.h"
#include "authoring/QuitAnswers.h"
#include "authoring/ScoreSheetFrame.h"
#include "authoring/ScreenLayout.h"
#include "menu/MenuManager.h"
#include "menu/MenuPlayerKind.h"
#include "menu/Privacy.h"
#include "menu/QuitGame.h"
#include "menu/Rules.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "sheet/MenuScoreSheet.h"
#include "sheet/ScrollManager.h"

namespace {

constexpr Color Ink{40, 50, 74, 255};
constexpr Color Shade{0, 0, 0, 170};
constexpr float TitleFontSize = 76.0f;
constexpr float BodyFontSize = 40.0f;
constexpr float ButtonFontSize = 52.0f;
constexpr float TitleDrop = 90.0f;
constexpr Vec2 CloseSize{100.0f, 100.0f};
constexpr Vec2 WideButtonSize{400.0f, 150.0f};

// A hidden card in the middle of the screen, with its title.
SceneObject& AddCard(SceneHost& host, std::string name, Vec2 size, std::string title) {
    SceneObject& card =
        AddScreenImage(host, std::move(name), {{0.5f, 0.5f}, {}, size}, Sprite{"sheet-panel"})
            .GetObject();
    card.SetActive(false);
    AddScreenLabel(host, "Title", {{0.5f, 1.0f}, {0.0f, -TitleDrop}, {size.x - 240.0f, 110.0f}},
                   std::move(title), TitleFontSize, &card, Ink);
    return card;
}

// Back (Escape, the phone's Back key) presses it too.
Button& AddClose(SceneHost& host, std::string name, SceneObject& card,
                 std::function<void()> onClick) {
    Button& close =
        AddScreenButton(host, std::move(name), {{1.0f, 1.0f}, {-75.0f, -75.0f}, CloseSize},
                        Sprite{"button-close"}, "", std::move(onClick), &card);
    close.pressedByBack = true;
    return close;
}

Button& AddWideButton(SceneHost& host, std::string name, Vec2 offset, std::string caption,
                      std::function<void()> onClick, SceneObject& card) {
    Button& button =
        AddScreenButton(host, std::move(name), {{0.5f, 0.0f}, offset, WideButtonSize},
                        Sprite{"button-panel"}, std::move(caption), std::move(onClick), &card);
    if (auto* label = button.GetObject().GetComponentInChildren<TextLabel>()) {
        label->fontSize = ButtonFontSize;
        label->color = {255, 255, 255, 255};
    }
    return button;
}

// A block of text that wraps inside its rectangle, from its top line down.
TextLabel& AddParagraphs(SceneHost& host, std::string name, const ScreenPlacement& placement,
                         std::string text, SceneObject& card) {
    TextLabel& body =
        AddScreenLabel(host, std::move(name), placement, std::move(text), BodyFontSize, &card, Ink);
    body.alignment = TextLabel::Alignment::Left;
    body.wrap = true;
    body.lineSpacing = 1.25f;
    return body;
}

// A wide window could fit the tall card only by shrinking it and its text to its height; there the
// card is wider and shorter, with longer lines, so that the rules read at the portrait's size.
void AddRulesPanel(SceneHost& host, Rules& rules, SceneObject& blocker) {
    constexpr Vec2 size{1020.0f, 1800.0f};
    constexpr Vec2 wideSize{1500.0f, 1440.0f};
    SceneObject& card = AddCard(host, "RulesPanel", size, "RULES");
    PlaceWhenWide(card, {{0.5f, 0.5f}, {}, wideSize});
    TextLabel& text =
        AddParagraphs(host, "RulesText", {{0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 1540.0f}},
                      std::string(MenuRulesText()), card);
    PlaceWhenWide(text.GetObject(), {{0.5f, 0.5f}, {0.0f, -50.0f}, {1400.0f, 1200.0f}});
    AddClose(host, "RulesClose", card, [rules = &rules] { rules->Resume(); });
    rules.pauseMenuUi = &card;
    rules.rulesBlocker = &blocker;
}

void AddPrivacyPanel(SceneHost& host, Privacy& privacy, SceneObject& blocker) {
    constexpr Vec2 size{1000.0f, 1240.0f};
    SceneObject& card = AddCard(host, "PrivacyPanel", size, "PRIVACY");
    AddParagraphs(host, "PrivacyText", {{0.5f, 0.5f}, {0.0f, 90.0f}, {860.0f, 700.0f}},
                  "Quinbo keeps your settings, the players' names, your lives and the high score "
                  "on this device only, and sends them nowhere.\n"
                  "\n"
                  "The advert that you may choose to watch for a life is the game's own: drawn on "
                  "this device, it fetches nothing, collects nothing and tells no one.\n"
                  "\n"
                  "The buttons below open the documents in your browser.",
                  card);
    AddWideButton(
        host, "StoreAgreement", {-215.0f, 170.0f}, "STORE TERMS",
        [privacy = &privacy] { privacy->StoreAgreement(); }, card);
    AddWideButton(
        host, "AdsPolicy", {215.0f, 170.0f}, "ADS POLICY",
        [privacy = &privacy] { privacy->AdsPolicy(); }, card);
    AddClose(host, "PrivacyClose", card, [privacy = &privacy] { privacy->Resume(); });
    privacy.pauseMenuUi = &card;
    privacy.rulesBlocker = &blocker;
}

void AddQuitPanel(SceneHost& host, QuitGame& quit, SceneObject& blocker) {
    constexpr Vec2 size{900.0f, 620.0f};
    SceneObject& card = AddCard(host, "QuitPanel", size, "QUIT");
    AddScreenLabel(host, "QuitQuestion", {{0.5f, 0.5f}, {0.0f, 40.0f}, {800.0f, 120.0f}},
                   "Leave the game?", 56.0f, &card, Ink);
    AddQuitAnswers(
        host, card, "Quit", [quit = &quit] { quit->QuitGameButton(); },
        [quit = &quit] { quit->Resume(); });
    quit.quitGameImage = &card;
    quit.rulesBlocker = &blocker;
}

// Long enough for a name, short enough for a column of the score sheet.
constexpr std::size_t NameCharacterLimit = 14;
// The characters typed against the limit, under the right end of the field being edited.
constexpr ScreenPlacement CountPlace{{1.0f, 0.0f}, {-70.0f, -32.0f}, {140.0f, 50.0f}};
constexpr float CountFontSize = 34.0f;
constexpr Color CountInk{92, 104, 128, 255};

// Each row: the seat's number, the name field, and the control that makes the seat a person or
// the computer at a level.
void AddNamesScreen(SceneHost& host, MenuPlayerKind& kind, SceneObject& blocker) {
    constexpr Vec2 size{1000.0f, 1160.0f};
    constexpr Vec2 seatSize{230.0f, 120.0f};
    SceneObject& card = AddCard(host, "NamesPanel", size, "PLAYERS");
    std::array<TextLabel*, 4> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        const float y = -270.0f - 190.0f * static_cast<float>(i);
        AddScreenLabel(host, "PlayerCaption" + number,
                       {{0.0f, 1.0f}, {140.0f, y}, {200.0f, 100.0f}}, "Player " + number, 42.0f,
                       &card, Ink);
        SceneObject& field = AddScreenImage(host, "PlayerField" + number,
                                            {{0.0f, 1.0f}, {495.0f, y}, {460.0f, 120.0f}},
                                            Sprite{"sheet-box"}, &card)
                                 .GetObject();
        TextField& entry = field.AddComponent<TextField>();
        entry.characterLimit = NameCharacterLimit;
        TextLabel& label =
            AddScreenLabel(host, "PlayerName" + number, {{0.5f, 0.5f}, {}, {430.0f, 120.0f}}, "",
                           52.0f, &field, Ink);
        label.fitWidth = 420.0f;
        entry.textComponent = &label;
        // Under the field's right end, so that typing never stops without a word.
        TextLabel& count = AddScreenLabel(host, "PlayerCount" + number, CountPlace, "",
                                          CountFontSize, &field, CountInk);
        count.alignment = TextLabel::Alignment::Right;
        entry.countComponent = &count;
        // The field shows its entry, empty at the start, as it does whenever it sets its label.
        entry.ShowOnLabel();
        labels[i] = &label;

        Button& seat = AddScreenButton(
            host, "Seat" + number, {{0.0f, 1.0f}, {855.0f, y}, seatSize}, Sprite{"button-panel"},
            "PERSON", [kind = &kind, i] { kind->ChangeSeat(static_cast<int>(i)); }, &card);
        if (auto* caption = seat.GetObject().GetComponentInChildren<TextLabel>()) {
            caption->fontSize = 38.0f;
            caption->fitWidth = seatSize.x - 30.0f;
            caption->color = {255, 255, 255, 255};
            kind.seatCaptions[i] = caption;
        }
    }
    // Enter in the last field ends the screen as DONE does, and Back closes it the same way.
    Button& done = AddWideButton(
        host, "NamesClose", {0.0f, 130.0f}, "DONE", [kind = &kind] { kind->Resume(); }, card);
    done.pressedByBack = true;
    done.pressedByEnter = true;
    kind.playerKindScreen = &card;
    kind.rulesBlocker = &blocker;
    kind.player1 = labels[0];
    kind.player2 = labels[1];
    kind.player3 = labels[2];
    kind.player4 = labels[3];
}

void AddScoreSheetPanel(SceneHost& host, MenuScoreSheet& sheet, SceneObject& blocker) {
    SceneObject& card = AddCard(host, "ScoreSheetOverlay", SheetPanelSize, "LAST GAME");
    SceneObject& viewport =
        AddScreenRect(host, "ScoreSheetViewport",
                      {{0.5f, 0.5f}, {0.0f, SheetViewportY}, SheetViewportSize}, &card);
    sheet.container = &AddScreenRect(host, "ScoreSheetContainer",
                                     {{0.5f, 1.0f}, {}, {SheetViewportSize.x, 0.0f}}, &viewport);
    viewport.AddComponent<ScrollView>().content = sheet.container;
    ScrollManager& clamp = sheet.container->AddComponent<ScrollManager>();
    clamp.container = sheet.container;
    clamp.maxScroll = SheetMaxScroll;
    AddClose(host, "ScoreSheetClose", card, [sheet = &sheet] { sheet->Resume(); });
    sheet.scoreBox = ScoreBoxTemplate();
    sheet.rulesBlocker = &blocker;
    sheet.scoreSheetOverlay = &card;
}

}  // namespace

void AddMenuPanels(SceneHost& host, const MenuPanelOwners& owners) {
    // Shared by every panel; the manager hides it again when the menu begins.
    SceneObject& blocker = AddTapBlocker(host, "PanelBlocker", Shade);
    owners.manager.rulesBlocker = &blocker;
    AddRulesPanel(host, owners.stations.rules, blocker);
    AddPrivacyPanel(host, owners.stations.privacy, blocker);
    AddQuitPanel(host, owners.quit, blocker);
    AddNamesScreen(host, owners.stations.playerKind, blocker);
    AddScoreSheetPanel(host, owners.sheet, blocker);
}
