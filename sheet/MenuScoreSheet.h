// MenuScoreSheet: the score sheet of the last match as the menu shows it, built once when the menu
// begins from the records that outlive the match, with a row of totals, a row of the points the
// coach counted as given away, and the players' names as stored when it opens; pauses the menu
// while it is open.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "rules/DataManager.h"

class MenuScoreSheet : public Behaviour {
public:
    static constexpr float TitleLine = -250.0f;
    static constexpr int TotalWidth = 970;
    static constexpr float RoundWidth = 194.0f;
    static constexpr float BoxH = 90.0f;

    void OnBegin() override;

    // Bound to the controls that open and close the sheet.
    void Pause();
    void Resume();

    // One row of empty boxes; line 0 is the title row.
    void CreateNewScoreLine(int line);
    SceneObject& CreateBox(float x, float y, float w, float h, std::string_view text,
                           const Sprite* icon);
    float PosX(int i) const;

    // The panel the boxes are placed in, and the box copied for each cell.
    SceneObject* container = nullptr;
    Template scoreBox;
    SceneObject* rulesBlocker = nullptr;
    SceneObject* scoreSheetOverlay = nullptr;

private:
    // The title row's boxes take the players' names from the store.
    void ShowStoredNames();

    DataManager* _dm = nullptr;
    DataManager::ScoresData _scoreSheet;
    const std::vector<std::string> _scores{"one",   "two",   "three",  "four",  "five",
                                           "six",   "bonus", "brelan", "carre", "fullhouse",
                                           "small", "large", "chance", "quinbo"};
    // The title row's box of each player.
    std::vector<SceneObject*> _nameBoxes;
    int _nbPlayers = 0;
    int _nbLines = 0;
    float _width = 0.0f;
    float _boxW = 0.0f;
};
