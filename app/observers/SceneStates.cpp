// A choice is reported as the menu shows it (which display, skin or material is up), not as the
// behaviours keep it, so that a dump catches a display that disagrees with the store.
#include "app/observers/SceneStates.h"

#include <array>
#include <string_view>
#include <utility>

#include "app/observers/JsonWriter.h"
#include "host/adverts/HouseAdvert.h"
#include "host/scene/SceneRunner.h"
#include "lives/Life.h"
#include "menu/MenuCarpetColor.h"
#include "menu/MenuDicesColor.h"
#include "menu/MenuPlayerKind.h"
#include "menu/MenuPlayersNbr.h"
#include "menu/MenuRotCam.h"
#include "menu/Privacy.h"
#include "menu/QuitGame.h"
#include "menu/Rules.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "scenes/WinnerInfo.h"
#include "sheet/MenuScoreSheet.h"

namespace {

// Scans the runner's objects in order and returns the first T it meets, or null when no object
// carries one. The writers below use that null to tell that a scene or a panel's owner is absent.
// Each call scans again, so a pointer is not kept from one dump to the next.
template <class T>
T* FindBehaviour(const SceneRunner& runner) {
    for (SceneObject* object : runner.GetObjects()) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

// A reference that is not set counts as hidden, which lets the callers pass optional objects
// without a check of their own.
bool IsShown(const SceneObject* object) {
    return object != nullptr && object->IsActive();
}

// Null means there is no label, while a label with no text gives an empty string, so the two stay
// distinct in the dump.
void WriteText(JsonWriter& json, const TextLabel* label) {
    if (label == nullptr) {
        json.Null();
    } else {
        json.String(label->text);
    }
}

// Writes two members, so the caller must have an object open. Without a camera both are null.
void WriteCamera(JsonWriter& json, const MenuRotCam* camera) {
    json.Key("cameraYaw");
    if (camera == nullptr) {
        json.Null();
    } else {
        json.Double(camera->GetObject().GetEulerAngles().y);
    }
    json.Key("activeSpot");
    // Without a camera the spots stay null, so the loop finds none shown and falls through to the
    // null at the end.
    std::array<std::pair<std::string_view, const SceneObject*>, 4> spots{};
    if (camera != nullptr) {
        spots = {{{"Ten", camera->spotTen},
                  {"Players", camera->spotPlayers},
                  {"Rules", camera->spotRules},
                  {"Dices", camera->spotDices}}};
    }
    for (const auto& [name, spot] : spots) {
        if (IsShown(spot)) {
            json.String(name);
            // Leaving at the first active spot keeps to one value for the key. If two were active,
            // the earlier in the list would be named.
            return;
        }
    }
    json.Null();
}

// The count whose display is up; 0 when none is.
int ShownPlayers(const MenuPlayersNbr* players) {
    if (players == nullptr) {
        return 0;
    }
    // The order carries the meaning, since the answer is the position plus one: with threePlayers
    // up, i is 2 and the result is 3.
    std::array<const SceneObject*, 4> displays{players->onePlayers, players->twoPlayers,
                                               players->threePlayers, players->fourPlayers};
    for (std::size_t i = 0; i < displays.size(); ++i) {
        if (IsShown(displays[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// The skin index (in skin order) of the model that is up; -1 when none is.
int ShownSkin(const MenuDicesColor* dice) {
    if (dice == nullptr) {
        return -1;
    }
    // The position in this list is the number written to the dump, so moving an entry changes what
    // a reader sees: marbleBlue is 0, woodBlack 10 and woodRed 14. A new skin needs both its entry
    // here and a larger SkinCount; a slot left without an entry is null and reads as hidden.
    const std::array<const SceneObject*, MenuDicesColor::SkinCount> skins{
        dice->marbleBlue,      dice->marbleGreen,     dice->marbleGrey, dice->marbleGreyRed,
        dice->marblePink,      dice->marblePinkBlack, dice->marbleRed,  dice->marbleWhite,
        dice->marbleWhitePink, dice->marbleWhiteRed,  dice->woodBlack,  dice->woodBlue,
        dice->woodGreen,       dice->woodPink,        dice->woodRed};
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (IsShown(skins[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index of the material the tappable carpet wears; -1 when it is none of them.
int ShownCarpet(const MenuCarpetColor* carpet) {
    if (carpet == nullptr) {
        return -1;
    }
    const MeshRenderer* renderer = carpet->GetObject().GetComponent<MeshRenderer>();
    // The renderer is tested in the loop condition, so a carpet without one skips the loop and
    // ends at -1.
    for (std::size_t i = 0; renderer != nullptr && i < carpet->materials.size(); ++i) {
        // Materials are matched by name, so two of the same name would both report the lower
        // index.
        if (carpet->materials[i].name == renderer->material.name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Without the behaviour the whole member is null. With it the object is written in full, and a
// single missing label becomes null inside it.
void WriteLives(JsonWriter& json, const Life* lives) {
    json.Key("lives");
    if (lives == nullptr) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("hearts");
    WriteText(json, lives->txtHeart);
    json.Key("countdown");
    WriteText(json, lives->txtTimer);
    json.Key("playShown");
    json.Bool(IsShown(lives->playGame));
    json.Key("advertShown");
    json.Bool(IsShown(lives->playAds));
    json.EndObject();
}

// Each name field as the names screen shows it: the name drawn (without the invisible end mark),
// whether it has the focus, and its count of characters against the limit.
void WriteNameFields(JsonWriter& json, const MenuPlayerKind* names) {
    json.Key("nameFields");
    json.BeginArray();
    // Without the names behaviour these stay null and are skipped below, so the dump has an empty
    // array here, not null.
    std::array<const TextLabel*, 4> labels{};
    if (names != nullptr) {
        labels = {names->player1, names->player2, names->player3, names->player4};
    }
    for (const TextLabel* label : labels) {
        // The behaviour refers to the labels only, so the text field is reached by going up from
        // its label.
        const TextField* field =
            label != nullptr ? label->GetObject().GetComponentInParent<TextField>() : nullptr;
        if (field == nullptr) {
            // A label without a field leaves no placeholder, so a position in the array is not a
            // fixed player number: with the second field missing, the third player's entry comes
            // second.
            continue;
        }
        json.BeginObject();
        json.Key("shown");
        json.String(TextField::WithoutEndMark(label->GetShownText()));
        json.Key("editing");
        json.Bool(field->IsEditing());
        json.Key("count");
        // The count is written as its label's text, so it is a string in the dump, or null without
        // a label.
        WriteText(json, field->countComponent);
        json.EndObject();
    }
    json.EndArray();
}

// Writes the names of the open panels in the order of the checks below. With none open the array
// is empty.
void WriteOpenPanels(JsonWriter& json, SceneRunner& runner) {
    json.Key("openPanels");
    json.BeginArray();
    auto panel = [&](std::string_view name, const SceneObject* object) {
        if (IsShown(object)) {
            json.String(name);
        }
    };
    // A panel whose behaviour is absent is left out just like a closed one.
    if (const Rules* rules = FindBehaviour<Rules>(runner)) {
        panel("rules", rules->pauseMenuUi);
    }
    if (const Privacy* privacy = FindBehaviour<Privacy>(runner)) {
        panel("privacy", privacy->pauseMenuUi);
    }
    if (const QuitGame* quit = FindBehaviour<QuitGame>(runner)) {
        panel("quit", quit->quitGameImage);
    }
    if (const MenuPlayerKind* names = FindBehaviour<MenuPlayerKind>(runner)) {
        panel("names", names->playerKindScreen);
    }
    if (const MenuScoreSheet* sheet = FindBehaviour<MenuScoreSheet>(runner)) {
        panel("scoreSheet", sheet->scoreSheetOverlay);
    }
    // The advert belongs to the runner and not to a behaviour in the scene, so it is asked
    // directly.
    if (runner.GetHouseAdvert().IsShowing()) {
        json.String("advert");
    }
    json.EndArray();
}

}  // namespace

// The presence of a MenuRotCam decides whether the menu is the scene shown. The key is written
// before that test, so the member exists in either case and needs exactly one value on both paths.
void WriteMenuState(JsonWriter& json, SceneRunner& runner) {
    json.Key("menu");
    const MenuRotCam* camera = FindBehaviour<MenuRotCam>(runner);
    if (camera == nullptr) {
        json.Null();
        return;
    }
    json.BeginObject();
    WriteCamera(json, camera);
    json.Key("players");
    json.Int(ShownPlayers(FindBehaviour<MenuPlayersNbr>(runner)));
    json.Key("skin");
    json.Int(ShownSkin(FindBehaviour<MenuDicesColor>(runner)));
    json.Key("carpet");
    json.Int(ShownCarpet(FindBehaviour<MenuCarpetColor>(runner)));
    WriteLives(json, FindBehaviour<Life>(runner));
    WriteNameFields(json, FindBehaviour<MenuPlayerKind>(runner));
    WriteOpenPanels(json, runner);
    json.EndObject();
}

// Works like WriteMenuState, with WinnerInfo as the sign that the win scene is shown. The score is
// the label's text, so it is a string and not a number.
void WriteWinState(JsonWriter& json, SceneRunner& runner) {
    json.Key("win");
    const WinnerInfo* winner = FindBehaviour<WinnerInfo>(runner);
    if (winner == nullptr) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("winner");
    WriteText(json, winner->playerTxt);
    json.Key("score");
    WriteText(json, winner->scoreTxt);
    json.EndObject();
}
