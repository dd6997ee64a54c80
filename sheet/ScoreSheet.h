// ScoreSheet: the in-game grid of every player's scores, built once when the match begins and
// filled in as scores are banked; pauses the match while it is open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

class DataManager;
class GameManager;

class ScoreSheet : public Behaviour {
public:
    static constexpr float TitleLine = -250.0f;
    static constexpr float RoundWidth = 194.0f;
    static constexpr int TotalWidth = 970;
    static constexpr float BoxH = 90.0f;

    void OnBegin() override;

    // Writes the text into the cell of that player on the line of key (a record key or "total").
    void EnterNewScore(int playerId, std::string_view key, std::string_view score);
    // Bound to the controls that open and close the sheet.
    void Pause();
    void Resume();

    void CreateNewScoreLine(std::string_view score, int line);
    void CreateBox(float x, float y, float w, float h, std::string_view text, const Sprite* icon);
    float PosX(int i) const;

    const std::vector<SceneObject*>& GetAllBoxes() const { return _allBoxes; }

    // The panel the boxes are placed in, and the box copied for each cell.
    SceneObject* container = nullptr;
    Template scoreBox;

private:
    // Shows or hides the sheet with its blocker, and stops or restarts game time and the sound.
    void SetPaused(bool paused);

    std::vector<SceneObject*> _allBoxes;
    const std::vector<std::string> _scores{
        "one",   "two",       "three", "four",  "five",   "six",    "bonus", "brelan",
        "carre", "fullhouse", "small", "large", "chance", "quinbo", "total", "lost"};
    GameManager* _gm = nullptr;
    DataManager* _dm = nullptr;
    int _nbPlayers = 0;
    float _width = 0.0f;
    float _boxW = 0.0f;
};
