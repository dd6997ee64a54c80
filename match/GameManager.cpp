// The match controller: set-up, the frame loop, the Roll and Bank rules and the end of the match.
#include "match/GameManager.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "dice/Stand.h"
#include "match/ComputerPlayer.h"
#include "match/PlayerLabelStyle.h"
#include "platform/Button.h"
#include "platform/MeshRenderer.h"
#include "platform/PreferenceKeys.h"
#include "platform/SoundPlayer.h"
#include "platform/Store.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/PlayerCount.h"
#include "rules/PlayersLogic.h"
#include "rules/Seat.h"
#include "scenes/LevelLoader.h"

namespace {

// Thirteen rounds are complete when the round counter reaches this.
constexpr int EndTurnCount = 14;
// Four for the dice's knocks (DiceImpacts::MaxVoices), four for the rest, which a knock never
// takes.
constexpr int SoundStreams = 8;

// Only outside damage stores a choice that the authored table lacks; the first-run choice, or
// else the first entry, stands in for it. Null for an empty table.
template <class T>
const T* StoredChoice(const std::vector<T>& table, const Store& store, std::string_view key) {
    if (table.empty()) {
        return nullptr;
    }
    auto inTable = [&table](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < table.size();
    };
    int index = store.GetInt(key);
    if (!inTable(index)) {
        index = FindPreference(key)->firstRunInteger;
    }
    return &table[inTable(index) ? static_cast<std::size_t>(index) : 0];
}

}  // namespace

void GameManager::OnBegin() {
    Store& store = GetHost().GetStore();
    _dl = GetObject().GetComponent<DicesLogic>();
    _pl = GetObject().GetComponent<PlayersLogic>();
    _ll = GetObject().GetComponent<LevelLoader>();
    _cp = GetObject().GetComponent<ComputerPlayer>();
    dm = FindComponentOnObjectNamed<DataManager>("DataManager");

    _nbPlayers = StoredPlayerCount(store);
    if (const Template* chosen = StoredChoice(allDices, store, PrefKey::CurrentDice)) {
        _dice = *chosen;
    }
    if (const Material* chosen = StoredChoice(materials, store, PrefKey::CurrentCarpet)) {
        _material = *chosen;
    }
    txtHeart->text = std::to_string(store.GetInt(PrefKey::NbLives));

    const auto players = static_cast<std::size_t>(_nbPlayers);
    _dices = {};
    _stands = {};
    _playersScore.assign(players, nullptr);
    _diceObjects = {};
    _standObjects = {};
    _playersScoreObjects.assign(players, nullptr);

    carpet->GetComponent<MeshRenderer>()->material = _material;
    SetDynamicPositions();
    SpawnObject();

    _onWaitTime = false;
    _onWaitTimeStarted = false;
    StyleAsOnTurn(*_playersScore[static_cast<std::size_t>(_activePlayer)]);
    scoreSheetBlocker->SetActive(false);
    vibrateToggle->SetIsOn(store.GetInt(PrefKey::VibrateOn) == 1);

    SoundPlayer& sound = GetHost().GetSound();
    sound.MakePool(SoundStreams);
    xyQuinboFileId = sound.Load("quinboFull.mp3");
    clickDiceFileId = sound.Load("clicDice.mp3");
    plockRollFileId = sound.Load("clicRoll.wav");
    xyBankFileId = sound.Load("triangleBank.wav");
}

void GameManager::OnFrame() {
    // The buttons keep their last state through the freeze after a five of a kind.
    if (_onWaitTime) {
        return;
    }
    UpdateButtons();

    if (_activeRoll && _dl->IsDicesAllStopped()) {
        const std::array<int, 5> values = DicesLogic::SetValueOfDices(_dices);
        _activeRoll = false;
        ShowWallPreviews(values);
        if (_dl->GetHasQuinbo(values) && !_onWaitTimeStarted) {
            QuinboHasBeenRole();
        }
        if (_rollCount == MaxRollsPerTurn && _selectedWallIcon == nullptr &&
            _dl->IsDicesAllStopped()) {
            _selectIconSequence = StartSequence(SelectIconTime());
        }
    } else if (_onWaitTimeStarted) {
        _onWaitTimeStarted = false;
    }
}

bool GameManager::CanRoll() const {
    if (_dl->GetRollCount() >= MaxRollsPerTurn) {
        return false;
    }
    if (!_dl->IsDicesAllStopped() || _dl->HasDicesOnMovement()) {
        return false;
    }
    return !_dl->IsDicesAllOnStand();
}

bool GameManager::CanBank() const {
    // A die on its way to or from a stand has no place to be valued at: the bank waits for it.
    return !_selectedWallIconName.empty() && !_activeRoll && !_dl->HasDicesOnMovement();
}

void GameManager::UpdateButtons() {
    if (_onWaitTime) {
        return;
    }
    bankBtn->SetInteractable(CanBank());
    rollBtn->SetInteractable(CanRoll());
}

bool GameManager::AcceptsTap() {
    return _cp == nullptr || _cp->LetsTapAct();
}

bool GameManager::IsComputerOnTurn() const {
    return _cp != nullptr && _cp->IsOnTurn();
}

void GameManager::SetRollCountTxt(int val) {
    _rollCount = val;
    switch (val) {
        case 1:
            rollTxt->text = "Roll One";
            break;
        case 2:
            rollTxt->text = "Roll Two";
            break;
        case 3:
            rollTxt->text = "Roll Three";
            break;
        default:
            rollTxt->text = "Let's Roll";
            break;
    }
}

void GameManager::ReInitDicesAndStands() {
    for (std::size_t i = 0; i < _dices.size(); ++i) {
        _dices[i]->ReInitDice();
        _stands[i]->SetHasDiceOn(false);
    }
}

void GameManager::CheckForGameEnding() {
    if (_turnCount != EndTurnCount) {
        return;
    }
    const int winner = _pl->GetIndexOfHighestScore();
    const int score = _pl->GetOneScore(winner);
    Store& store = GetHost().GetStore();
    // The high score is a person's: a computer seat may win, but its total never stands as one.
    int bestPersonScore = 0;
    for (int p = 0; p < _nbPlayers; ++p) {
        if (!Seat::Stored(store, p).computer) {
            bestPersonScore = std::max(bestPersonScore, _pl->GetOneScore(p));
        }
    }
    // The high score is raised here with the winner rather than later by the win scene: written
    // together, no kill can leave a new winning total stored beside the old high score.
    store.Batch([&] {
        store.SetString(PrefKey::WinnerName,
                        store.GetString(DataManager::prefName[static_cast<std::size_t>(winner)]));
        store.SetInt(PrefKey::WinnerScore, score);
        const bool raised = store.GetInt(PrefKey::HighScore) < bestPersonScore;
        if (raised) {
            store.SetInt(PrefKey::HighScore, bestPersonScore);
        }
        // The win scene says so; by then the store no longer tells.
        if (dm != nullptr) {
            dm->SetNewHighScore(raised);
        }
    });
    _ll->StartSequence(_ll->LoadAsynchronously(SceneIndex::Win));
}
