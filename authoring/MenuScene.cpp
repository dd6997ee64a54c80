// The menu in authored order: the records, the room and its camera, the objects that carry the
// menu's logic, the stations' contents, then the screen layer from the controls to the panels and
// the loading overlay, each drawn over what came before.
#include "authoring/MenuScene.h"
#include "authoring/SceneAudio.h"

#include "authoring/LoadingOverlay.h"
#include "authoring/MenuLives.h"
#include "authoring/MenuPanels.h"
#include "authoring/MenuRoom.h"
#include "authoring/MenuScreen.h"
#include "authoring/MenuStations.h"
#include "authoring/ScoreRecordsObject.h"
#include "menu/AudioManager.h"
#include "menu/MenuManager.h"
#include "menu/MenuRotCam.h"
#include "menu/QuitGame.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "scenes/LevelLoader.h"
#include "sheet/MenuScoreSheet.h"

namespace {

MenuRotCam& TurnCamera(SceneObject& camera, MenuRoomObjects& room, MenuManager& manager) {
    MenuRotCam& turns = camera.AddComponent<MenuRotCam>();
    turns.mm = &manager;
    turns.spotTen = room.At(StationId::Ten).spot;
    turns.spotPlayers = room.At(StationId::Players).spot;
    turns.spotRules = room.At(StationId::Rules).spot;
    turns.spotDices = room.At(StationId::Dices).spot;
    return turns;
}

}  // namespace

void BuildMenuScene(SceneHost& host) {
    // The splash made the records already; this copy serves a menu started on its own and
    // removes itself otherwise.
    AddScoreRecords(host);
    MenuRoomObjects room = AddMenuRoom(host);

    MenuManager& manager = host.CreateObject("MenuManager").AddComponent<MenuManager>();
    AudioManager& audio = AddAudio(host, "menuMusic.ogg");
    manager.am = &audio;
    QuitGame& quit = host.CreateObject("QuitGame").AddComponent<QuitGame>();
    MenuScoreSheet& sheet = host.CreateObject("MenuScoreSheet").AddComponent<MenuScoreSheet>();
    LevelLoader& loader = host.CreateObject("LevelLoader").AddComponent<LevelLoader>();

    StationLogic stations = AddStationContents(host, room, manager);
    MenuRotCam& turns = TurnCamera(*room.camera, room, manager);

    AddMenuControls(host, {turns, audio, sheet, quit});
    AddLivesPanel(host, loader);
    AddMenuPanels(host, {manager, stations, quit, sheet});
    AddLoadingOverlay(host, loader);
}
