// GameManager: the match controller. Sets the match up from the stored choices, decides each frame
// whether Roll and Bank can be pressed, reads a throw at rest, holds the wall selection, plays the
// feedback, counts the rounds and ends the match.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Material.h"
#include "platform/Sequence.h"
#include "platform/Template.h"
#include "platform/Vec3.h"

class AnimationPlayer;
class AudioManager;
class Button;
class CameraShake;
class ComputerPlayer;
class DataManager;
class Dice;
class DicesLogic;
class LevelLoader;
class PlayersLogic;
class Stand;
class Switch;
class TextLabel;
class WallIcons;

class GameManager : public Behaviour {
public:
    static constexpr float WaitQuinboTime = 1.0f;
    static constexpr float WaitQuinboTimeDisplayed = 6.5f;
    // The label of the text effect that names who threw the five of a kind.
    static constexpr std::string_view ThrowerLabelName = "QuinboThrower";
    static constexpr float WaitSelectIconTime = 2.0f;
    static constexpr int MaxRollsPerTurn = 3;

    void OnBegin() override;
    void OnFrame() override;

    // At most three throws a turn, none while a die rolls or travels, none with all five kept.
    bool CanRoll() const;
    // A category is selected and no throw is in progress.
    bool CanBank() const;
    // Roll and Bank show whether they can be pressed; kept as they are through the freeze after
    // a five of a kind.
    void UpdateButtons();
    // Whether a tap on the dice or the wall, or a press of Roll or Bank, may act now: not a
    // person's while a computer seat plays (the computer is hurried instead).
    bool AcceptsTap();
    // The player on turn sits at a computer seat.
    bool IsComputerOnTurn() const;
    void SetRollCountTxt(int val);
    void ReInitDicesAndStands();
    // Stores the winner and opens the win scene once the round counter reaches 14.
    void CheckForGameEnding();
    int GetTurnCount() const { return _turnCount; }
    void SetTurnCount() { ++_turnCount; }
    bool GetActiveRoll() const { return _activeRoll; }
    void SetActiveRoll(bool val) { _activeRoll = val; }
    bool GetDisableDiceClick() const { return _disableDiceClick; }
    int GetActivePlayer() const { return _activePlayer; }
    void SetActivePlayer(int val) { _activePlayer = val; }
    int GetRollCount() const { return _rollCount; }
    int GetNbPlayers() const { return _nbPlayers; }
    const std::array<Dice*, 5>& GetDices() const { return _dices; }
    std::array<Dice*, 5>& GetDices() { return _dices; }
    const std::array<Stand*, 5>& GetStands() const { return _stands; }
    const std::array<Vec3, 5>& GetPositionsStands() const { return _positionsStands; }
    const std::vector<TextLabel*>& GetPlayersScore() const { return _playersScore; }

    // Table layout and spawning.
    void SetDynamicPositions();
    void SpawnObject();
    void SpawnDice(int i);
    void SpawnStands(int i);
    void SpawnPlayersScore(int i);

    // The wall selection and the third-throw prompt.
    SceneObject* GetSelectedWallIcon() const { return _selectedWallIcon; }
    const std::string& GetSelectedWallIconName() const { return _selectedWallIconName; }
    void SetSelectedWallIcon(SceneObject* selected);
    void SetSelectedWallIconName(std::string_view selected) { _selectedWallIconName = selected; }
    void UnsetActiveIcon();
    // Shows a highlight ringing that icon (twice as wide for the five of a kind's).
    static void PlaceHighlight(SceneObject& highlight, const SceneObject& icon);
    // The wall's icon of that category key, or null.
    WallIcons* FindWallIcon(std::string_view key) const;
    // Every free icon shows under it what the throw would score there; hidden again when the
    // dice are thrown or the turn passes.
    void ShowWallPreviews(const std::array<int, 5>& faces);
    void HideWallPreviews();
    WallIcons* GetBonusWallIcon() const { return wallIcons.back(); }
    Sequence SelectIconTime();
    void StopIconSequence();

    // Feedback.
    void PlaySound(int fileId, float left, float right);
    void QuinboHasBeenRole();
    Sequence QuinboTime();
    // Ends every celebration still running: its effects go and dice taps count again, so that
    // the next player's turn starts clear of the last one's five of a kind.
    void EndQuinboCelebrations();
    Sequence WaitQuinbo(float waitTime);
    // Vibrates once when the stored vibration setting is on.
    static void CheckVibration(SceneHost& host);
    // Change handler of the vibration switch.
    void VibrateBool();

    // Authored.
    Template stand;
    SceneObject* carpet = nullptr;
    Template scoreTxt;
    std::vector<Material> materials;
    std::vector<Template> allDices;
    SceneObject* scoreSheetBlocker = nullptr;
    SceneObject* scoreSheetOverlay = nullptr;
    Template quinboTxtFx;
    Template quinboPartFx;
    SceneObject* wallIconFx = nullptr;
    AnimationPlayer* animator = nullptr;
    SceneObject* wallGridVfx = nullptr;
    SceneObject* wallGridParticleVfx = nullptr;
    // Filled in at set-up.
    int xyQuinboFileId = -1;
    int clickDiceFileId = -1;
    int plockRollFileId = -1;
    int xyBankFileId = -1;
    DataManager* dm = nullptr;
    CameraShake* cameraShake = nullptr;
    AudioManager* am = nullptr;
    std::array<WallIcons*, 14> wallIcons{};
    std::array<TextLabel*, 14> wallIconsTxt{};
    TextLabel* rollTxt = nullptr;
    TextLabel* txtHeart = nullptr;
    Button* bankBtn = nullptr;
    Button* rollBtn = nullptr;
    Switch* vibrateToggle = nullptr;

private:
    DicesLogic* _dl = nullptr;
    PlayersLogic* _pl = nullptr;
    LevelLoader* _ll = nullptr;
    ComputerPlayer* _cp = nullptr;
    int _nbPlayers = 0;
    int _activePlayer = 0;
    int _turnCount = 1;
    int _rollCount = 1;
    bool _activeRoll = false;
    bool _onWaitTime = false;
    bool _onWaitTimeStarted = false;
    bool _disableDiceClick = false;
    SequenceHandle _selectIconSequence;
    // The celebrations of this turn and the effect copies still shown, for a bank to end them.
    std::vector<SequenceHandle> _celebrations;
    std::vector<SceneObject*> _celebrationCopies;
    SceneObject* _selectedWallIcon = nullptr;
    std::string _selectedWallIconName;
    Material _material;
    std::array<Dice*, 5> _dices{};
    std::array<Stand*, 5> _stands{};
    std::vector<TextLabel*> _playersScore;
    Template _dice;
    std::array<SceneObject*, 5> _diceObjects{};
    std::array<SceneObject*, 5> _standObjects{};
    std::vector<SceneObject*> _playersScoreObjects;
    std::array<Vec3, 5> _positionsDices{};
    std::array<Vec3, 5> _positionsStands{};
    std::vector<Vec3> _positionsPlayersScore;
};
