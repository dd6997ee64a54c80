// The count is the one stored value the menu repairs: every reader of it sizes tables by it.
#include "menu/MenuPlayersNbr.h"

#include "platform/PreferenceKeys.h"
#include "platform/Store.h"

namespace {

constexpr int MaxPlayers = 4;

}  // namespace

void MenuPlayersNbr::OnBegin() {
    Store& store = GetHost().GetStore();
    _nbPlayers = store.GetInt(PrefKey::NbPlayers);
    if (_nbPlayers < 1 || _nbPlayers > MaxPlayers) {
        _nbPlayers = 1;
        store.SetInt(PrefKey::NbPlayers, _nbPlayers);
    }
    ShowCount();
}

void MenuPlayersNbr::OnTap() {
    _nbPlayers = _nbPlayers + 1 > MaxPlayers ? 1 : _nbPlayers + 1;
    ShowCount();
    GetHost().GetStore().SetInt(PrefKey::NbPlayers, _nbPlayers);
}

void MenuPlayersNbr::ShowCount() {
    SceneObject* displays[MaxPlayers] = {onePlayers, twoPlayers, threePlayers, fourPlayers};
    for (int count = 1; count <= MaxPlayers; ++count) {
        if (SceneObject* display = displays[count - 1]) {
            display->SetActive(count == _nbPlayers);
        }
    }
}
