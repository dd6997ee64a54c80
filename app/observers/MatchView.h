// MatchView: what a player could see of the match in the game scene, read from its objects, for
// the state dump and the built-in player. It only reads; acting goes through PlayerInput.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec3.h"
#include "rules/DataManager.h"

class Button;
class DicesLogic;
class GameManager;
class PlayersLogic;
class SceneHost;
class SceneObject;
class WallIcons;

struct DieView {
    int value = 0;
    bool stopped = false;
    bool onStand = false;
    // 99 when the die has no stand.
    int standNumber = 99;
    // On its way to or from a stand.
    bool travelling = false;
    Vec3 position;
};

struct StandView {
    bool taken = false;
    bool lightActive = false;
};

struct WallIconView {
    // The category key, which is the icon object's name.
    std::string key;
    // "blue", "white" or "grey"; the sprite's own name for any other sprite.
    std::string look;
    std::string label;
    // The player on turn has used the category.
    bool achieved = false;
};

// Best play's hint as it shows: the dice marked to keep, the category glowing to bank, the
// expected final total under the bulb (empty when none shows).
struct HintView {
    std::array<bool, 5> keepMarks{};
    bool bankGlow = false;
    std::optional<std::string> total;
};

class MatchView {
public:
    // The match of the current scene; empty when no object "GameManager" carries one.
    static std::optional<MatchView> Find(SceneHost& host);
    // The score records kept across scenes; null before the object "DataManager" exists.
    static const DataManager::ScoresData* FindRecords(SceneHost& host);
    // The object's records keeper itself; null before it exists.
    static const DataManager* FindDataManager(SceneHost& host);

    int GetActivePlayer() const;
    int GetNbPlayers() const;
    // The round counter: 14 once the thirteenth round is over.
    int GetTurnCount() const;
    // The throw number that the controller last showed.
    int GetAnnouncedRollCount() const;
    // Throws made in the current turn, as the dice coordinator counts them.
    int GetThrowCount() const;
    bool IsThrowInProgress() const;
    const std::string& GetSelectedKey() const;
    bool IsRollPressable() const;
    bool IsBankPressable() const;
    // During the five-of-a-kind celebration taps on dice do nothing.
    bool AreDiceTapsIgnored() const;
    // The player on turn sits at a computer seat, which plays its turn itself.
    bool IsComputerOnTurn() const;

    std::array<DieView, 5> GetDice() const;
    // The faces of the dice in spawn order, as the scoring reads them.
    std::array<int, 5> GetFaces() const;
    std::array<StandView, 5> GetStands() const;
    // In the wall's order; the last is the bonus.
    std::vector<WallIconView> GetWallIcons() const;
    // Empty in a scene without the hint.
    std::optional<HintView> GetHint() const;
    std::vector<std::string> GetPlayerLabels() const;
    std::string GetRollLabel() const;
    // Each player's total, by player index.
    std::vector<int> GetTotals() const;
    // The score record of the player on turn.
    const ScoreRecord& GetActiveRecord() const;
    // The player on turn has not banked the category yet.
    bool IsCategoryFree(std::string_view key) const;
    // The score that the category would give the player on turn with the dice as they lie; shown
    // on the wall when the icon is selected, never recorded.
    int PreviewScore(std::string_view key) const;

    // The objects a finger reaches.
    Button& GetRollButton() const;
    Button& GetBankButton() const;
    SceneObject& GetDieObject(int index) const;
    // The wall icon of that category key; null for a key the wall does not have.
    SceneObject* FindIcon(std::string_view key) const;

private:
    MatchView(GameManager& gm, DicesLogic& dl, PlayersLogic& pl) : _gm(&gm), _dl(&dl), _pl(&pl) {}

    GameManager* _gm;
    DicesLogic* _dl;
    PlayersLogic* _pl;
};
