// DataManager: the score records of the match, one per player, kept across scene loads so that
// the menu can show the last match; on creation it also brings the stored preferences to their
// first-run values.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/PreferenceKeys.h"
#include "platform/Sprite.h"
#include "platform/Vec3.h"
#include "rules/ScoreRecord.h"
#include "rules/Scoring.h"

class DataManager : public Behaviour {
public:
    static constexpr int MaxPlayers = 4;
    using ScoresData = std::array<std::optional<ScoreRecord>, MaxPlayers>;

    DataManager() = default;
    ~DataManager() override;

    void OnCreate() override;

    // Gives players 0 to nbPlayers - 1 a blank record and no points given away; the other slots
    // keep what they held. A new match also holds no new high score yet.
    void InitScoreData(int nbPlayers);
    // Replaces the score text of one category of a player's record.
    void EnterNewScore(int playerId, std::string_view key, std::string_view score);
    // The empty text for a player without a record or a key that is not a category.
    std::string GetScoreForOnePlayerForOneKey(int nbPlayer, std::string_view key) const;
    // An empty record for a player without one.
    const ScoreRecord& GetScoreForOnePlayer(int nbPlayer) const;
    const ScoresData& GetScoresData() const { return _scoreSheetData; }

    // The coach's tally: the expected points a player's banks have given away against best play
    // this match; empty until a bank of theirs has been valued (the engine's table may come late).
    void AddGivenAway(int playerId, double points);
    std::optional<double> GetGivenAway(int playerId) const;
    // Whether the match just ended raised the high score.
    void SetNewHighScore(bool isNew) { _newHighScore = isNew; }
    bool IsNewHighScore() const { return _newHighScore; }

    // The table layout: where the dice wait, where the stands stand, and where the players'
    // labels go for one to four players.
    static std::array<Vec3, 5> GetDicesPositions5();
    static std::array<Vec3, 5> GetStandsPositions5();
    static std::vector<Vec3> GetPlayersScorePositions1();
    static std::vector<Vec3> GetPlayersScorePositions2();
    static std::vector<Vec3> GetPlayersScorePositions3();
    static std::vector<Vec3> GetPlayersScorePositions4();

private:
    // The first one created; a later copy removes itself so that the records are never replaced.
    static DataManager* _instance;
    ScoresData _scoreSheetData;
    std::array<std::optional<double>, MaxPlayers> _givenAway{};
    bool _newHighScore = false;

public:
    // The stored-name key of each player, by player index.
    static constexpr std::array<std::string_view, MaxPlayers> prefName{
        PrefKey::PlayerOneName, PrefKey::PlayerTwoName, PrefKey::PlayerThreeName,
        PrefKey::PlayerFourName};

private:
    // The category keys; a key's position is also its icon's and label's index on the wall.
    static constexpr std::array<std::string_view, 14> _keyScore = scoring::CategoryKeys;

public:
    // The icon of each score-sheet line, in the sheet's line order.
    std::vector<Sprite> scoreSheetIcon;

private:
    void WriteFirstRunPreferences();
    // False for an index outside the four slots or an empty slot.
    bool HasRecord(int playerId) const;
};
