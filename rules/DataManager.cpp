// The score records' lifetime rule, the first-run preferences and the record operations.
#include "rules/DataManager.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Store.h"

DataManager* DataManager::_instance = nullptr;

DataManager::~DataManager() {
    // A scene host built later (tests, a restarted run) must start with no instance.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void DataManager::OnCreate() {
    if (_instance == nullptr) {
        _instance = this;
    } else if (_instance != this) {
        GetHost().Destroy(GetObject());
    }
    WriteFirstRunPreferences();
    _scoreSheetData = {};
    InitScoreData(GetHost().GetStore().GetInt(PrefKey::NbPlayers));
    GetHost().KeepAcrossLoads(GetObject());
}

void DataManager::WriteFirstRunPreferences() {
    Store& store = GetHost().GetStore();
    // One transaction: a first run writes some twenty keys, which one by one would each take a
    // journal and a sync of their own before the first frame.
    store.Batch([&store] {
        for (const Preference& preference : AllPreferences) {
            if (!preference.hasFirstRun) {
                continue;
            }
            if (preference.kind == PreferenceKind::Integer) {
                if (!store.HasKey(preference.key)) {
                    store.SetInt(preference.key, preference.firstRunInteger);
                }
            } else if (!store.HasKey(preference.key) || store.GetString(preference.key).empty()) {
                store.SetString(preference.key, preference.firstRunText);
            }
        }
    });
}

void DataManager::InitScoreData(int nbPlayers) {
    // The count comes from the store, which can be damaged from outside: never past the slots.
    const int count = std::clamp(nbPlayers, 0, MaxPlayers);
    for (int i = 0; i < count; ++i) {
        _givenAway[static_cast<std::size_t>(i)].reset();
        ScoreRecord& record = _scoreSheetData[static_cast<std::size_t>(i)].emplace();
        for (std::string_view key : _keyScore) {
            record.Add(std::string(key), "");
        }
    }
    _newHighScore = false;
}

void DataManager::AddGivenAway(int playerId, double points) {
    if (HasRecord(playerId)) {
        std::optional<double>& tally = _givenAway[static_cast<std::size_t>(playerId)];
        tally = tally.value_or(0.0) + points;
    }
}

std::optional<double> DataManager::GetGivenAway(int playerId) const {
    return HasRecord(playerId) ? _givenAway[static_cast<std::size_t>(playerId)] : std::nullopt;
}

bool DataManager::HasRecord(int playerId) const {
    return playerId >= 0 && playerId < MaxPlayers &&
           _scoreSheetData[static_cast<std::size_t>(playerId)].has_value();
}

void DataManager::EnterNewScore(int playerId, std::string_view key, std::string_view score) {
    if (HasRecord(playerId)) {
        _scoreSheetData[static_cast<std::size_t>(playerId)]->Replace(key, std::string(score));
    }
}

std::string DataManager::GetScoreForOnePlayerForOneKey(int nbPlayer, std::string_view key) const {
    const std::string* score = GetScoreForOnePlayer(nbPlayer).Find(key);
    return score != nullptr ? *score : std::string();
}

const ScoreRecord& DataManager::GetScoreForOnePlayer(int nbPlayer) const {
    static const ScoreRecord noRecord;
    return HasRecord(nbPlayer) ? *_scoreSheetData[static_cast<std::size_t>(nbPlayer)] : noRecord;
}
