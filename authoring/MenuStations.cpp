// Each station is laid out in its own frame, where the camera looks along +z and a world label
// with no turn of its own faces it. Boards hang just in front of the station's wall; a tappable
// board is an unscaled object carrying its collider, so that its labels keep their size.
#include "authoring/MenuStations.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "BuildSettings.h"
#include "authoring/CarpetMaterials.h"
#include "authoring/DieTemplates.h"
#include "authoring/MenuRoom.h"
#include "authoring/SurfaceMaterials.h"
#include "authoring/WorldLayout.h"
#include "menu/MenuCarpetColor.h"
#include "menu/MenuDiceLeft.h"
#include "menu/MenuDiceRight.h"
#include "menu/MenuDicesColor.h"
#include "menu/MenuManager.h"
#include "menu/MenuPlayerKind.h"
#include "menu/MenuPlayersNbr.h"
#include "menu/MoreGames.h"
#include "menu/Privacy.h"
#include "menu/Rules.h"
#include "platform/BoxCollider.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace {

constexpr float BoardZ = StationWall - 0.1f;
constexpr float BoardDepth = 0.08f;
// A label a hair in front of the board it is written on.
constexpr float OnBoard = -(BoardDepth / 2 + 0.01f);
constexpr float TitleY = 3.75f;
constexpr float TitleFontSize = 4.0f;
constexpr float HintFontSize = 1.6f;

constexpr Color White{255, 255, 255, 255};
constexpr Color Gold{255, 206, 84, 255};
constexpr Color Cream{250, 240, 214, 255};
constexpr Color TitleInk{70, 40, 24, 255};

struct BoardLook {
    Vec3 place;
    Vec2 size;
    Material material;
};

// A wooden frame round a board, from the wall to just behind the board's face.
void AddFrame(SceneHost& host, SceneObject& board, Vec2 size) {
    constexpr float border = 0.05f;
    constexpr float front = -BoardDepth / 2 + 0.01f;
    constexpr float back = StationWall - BoardZ;
    AddMesh(host, "Frame", "box", RoomTrimWood(), {0.0f, 0.0f, (front + back) / 2},
            {size.x + 2 * border, size.y + 2 * border, back - front}, &board)
        .castsShadow = false;
}

// A board with its face towards the camera; tappable when asked, with its collider on the
// unscaled board object and the painted slab as its child.
SceneObject& AddBoard(SceneHost& host, std::string name, const BoardLook& look, SceneObject& frame,
                      bool tappable) {
    SceneObject& board = AddWorldObject(host, std::move(name), look.place, &frame);
    AddMesh(host, "Slab", "box", look.material, {}, {look.size.x, look.size.y, BoardDepth}, &board);
    AddFrame(host, board, look.size);
    if (tappable) {
        board.SetLayer(SceneryLayer);
        board.AddComponent<BoxCollider>(Vec3{look.size.x, look.size.y, BoardDepth});
    }
    return board;
}

TextLabel& Write(SceneHost& host, SceneObject& board, std::string name, Vec3 place,
                 std::string text, float fontSize, Color color) {
    return AddWorldLabel(host, std::move(name), {place.x, place.y, OnBoard + place.z},
                         std::move(text), fontSize, color, &board);
}

void AddTitle(SceneHost& host, SceneObject& frame, std::string text) {
    AddWorldLabel(host, "Title", {0.0f, TitleY, BoardZ}, std::move(text), TitleFontSize, TitleInk,
                  &frame);
}

// A gold cup with two ear handles on a black marble plinth, standing on the pedestal's top.
void AddTrophy(SceneHost& host, SceneObject& frame) {
    const Material gold = PlainMaterial("gold", {226, 172, 56, 255}, 0.85f, {64, 44, 8, 255});
    const Material marble = PatternedMaterial(
        "plinth", {30, 28, 30, 255}, 0.6f, SurfacePattern::Marble, {120, 114, 116, 255}, 7, 0.8f);
    constexpr float plinth = 0.14f;
    constexpr Vec3 cup{0.44f, 0.58f, 0.44f};
    SceneObject& trophy =
        AddWorldObject(host, "Trophy", {0.0f, StationTableTop, StationTableZ}, &frame);
    AddMesh(host, "TrophyPlinth", "stand", marble, {0.0f, plinth / 2, 0.0f}, {0.46f, plinth, 0.4f},
            &trophy);
    AddMesh(host, "TrophyCup", "cup", gold, {0.0f, plinth + cup.y / 2, 0.0f}, cup, &trophy);
    // A ring stood upright across the bowl's side, its inner half hidden in the bowl.
    for (float side : {-1.0f, 1.0f}) {
        MeshRenderer& handle =
            AddMesh(host, "TrophyHandle", "ring", gold, {side * 0.21f, plinth + 0.4f, 0.0f},
                    {0.18f, 0.2f, 0.28f}, &trophy);
        handle.GetObject().SetLocalRotation(Quat::FromEuler({90.0f, 0.0f, 0.0f}));
    }
}

void AddTen(SceneHost& host, SceneObject& frame, MenuManager& manager) {
    SceneObject& board =
        AddBoard(host, "HighScoreBoard",
                 {{0.0f, 2.5f, BoardZ}, {3.0f, 1.8f}, PlainMaterial("slate", {30, 44, 62, 255})},
                 frame, false);
    Write(host, board, "HighScoreTitle", {0.0f, 0.5f, 0.0f}, "HIGH SCORE", 4.4f, Gold);
    manager.highScore = &Write(host, board, "HighScore", {0.0f, -0.3f, 0.0f}, "0", 10.0f, White);
    AddTrophy(host, frame);
}

MenuPlayersNbr& AddPlayersCount(SceneHost& host, SceneObject& frame) {
    SceneObject& board = AddBoard(
        host, "PlayersNbr",
        {{0.0f, 2.65f, BoardZ}, {2.9f, 1.2f}, PlainMaterial("green board", {28, 86, 60, 255})},
        frame, true);
    MenuPlayersNbr& count = board.AddComponent<MenuPlayersNbr>();
    constexpr std::array<const char*, 4> texts{"1 PLAYER", "2 PLAYERS", "3 PLAYERS", "4 PLAYERS"};
    std::array<SceneObject*, 4> shown{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        shown[i] =
            &Write(host, board, texts[i], {0.0f, 0.1f, 0.0f}, texts[i], 4.2f, White).GetObject();
    }
    Write(host, board, "PlayersHint", {0.0f, -0.4f, 0.0f}, "tap to change", HintFontSize, Cream);
    count.onePlayers = shown[0];
    count.twoPlayers = shown[1];
    count.threePlayers = shown[2];
    count.fourPlayers = shown[3];
    return count;
}

MenuPlayerKind& AddNamesBoard(SceneHost& host, SceneObject& frame) {
    SceneObject& board = AddBoard(
        host, "PlayerKind",
        {{0.0f, 1.55f, BoardZ}, {2.2f, 0.7f}, PlainMaterial("name card", {236, 226, 200, 255})},
        frame, true);
    Write(host, board, "NamesCaption", {0.0f, 0.0f, 0.0f}, "NAMES", 3.4f, TitleInk);
    return board.AddComponent<MenuPlayerKind>();
}

struct InfoBoards {
    Rules& rules;
    Privacy& privacy;
    MoreGames& moreGames;
};

// A closed book lying at place: two boards and a spine round a block of pages that shows at the
// three open edges.
void AddBook(SceneHost& host, SceneObject& frame, Vec3 place, Color cover, float turn) {
    constexpr Vec3 size{0.62f, 0.1f, 0.44f};
    constexpr float board = 0.014f;
    constexpr float spine = 0.02f;
    SceneObject& book = AddWorldObject(host, "Book", place, &frame);
    book.SetLocalRotation(Quat::FromEuler({0.0f, turn, 0.0f}));
    const Material boards = PlainMaterial("book cover", cover, 0.25f);
    for (float y : {board / 2, size.y - board / 2}) {
        AddMesh(host, "BookCover", "box", boards, {0.0f, y, 0.0f}, {size.x, board, size.z}, &book);
    }
    AddMesh(host, "BookSpine", "box", boards, {(spine - size.x) / 2, size.y / 2, 0.0f},
            {spine, size.y, size.z}, &book)
        .castsShadow = false;
    // Lit a little from within, as paper reads even in the boards' shade.
    AddMesh(host, "BookPages", "box",
            PlainMaterial("pages", {246, 240, 222, 255}, 0.05f, {36, 34, 30, 255}),
            {spine / 2 - 0.006f, size.y / 2, 0.0f},
            {size.x - spine - 0.012f, size.y - 2 * board, size.z - 0.02f}, &book)
        .castsShadow = false;
}

InfoBoards AddInfoBoards(SceneHost& host, SceneObject& frame) {
    SceneObject& book = AddBoard(
        host, "RulesBook",
        // A deep red, so that the gold title reads on it at 4.5:1 under the station's light.
        {{0.0f, 2.6f, BoardZ}, {2.4f, 1.4f}, PlainMaterial("book cover", {118, 26, 30, 255})},
        frame, true);
    Write(host, book, "RulesCaption", {0.0f, 0.12f, 0.0f}, "RULES", 5.0f, Gold);
    Write(host, book, "RulesHint", {0.0f, -0.45f, 0.0f}, "how to play", HintFontSize, Cream);
    Rules& rules = book.AddComponent<Rules>();

    const Material card = PlainMaterial("card", {40, 62, 110, 255});
    SceneObject& privacyBoard =
        AddBoard(host, "PrivacyBoard", {{-0.8f, 1.45f, BoardZ}, {1.45f, 0.6f}, card}, frame, true);
    Write(host, privacyBoard, "PrivacyCaption", {}, "PRIVACY", 2.4f, White);
    Privacy& privacy = privacyBoard.AddComponent<Privacy>();
    privacy.storeAgreementUrl = std::string(BuildSettings::StoreAgreementUrl);
    privacy.adsPolicyUrl = std::string(BuildSettings::AdsPrivacyUrl);

    SceneObject& moreBoard =
        AddBoard(host, "MoreGames", {{0.8f, 1.45f, BoardZ}, {1.45f, 0.6f}, card}, frame, true);
    Write(host, moreBoard, "MoreGamesCaption", {}, "MORE GAMES", 2.0f, White);
    MoreGames& moreGames = moreBoard.AddComponent<MoreGames>();
    moreGames.url = std::string(BuildSettings::MoreGamesUrl);

    // A small pile of books on the felt, for the look of a games table.
    AddBook(host, frame, {0.35f, StationTableTop, StationTableZ}, {36, 60, 110, 255}, -8.0f);
    AddBook(host, frame, {0.33f, StationTableTop + 0.1f, StationTableZ - 0.02f}, {150, 36, 40, 255},
            14.0f);
    return {rules, privacy, moreGames};
}

// A die shown a little turned, so that three faces show and the pips read as a die's.
constexpr Vec3 DieTurn{-20.0f, 35.0f, 0.0f};
constexpr float DisplayDieEdge = 0.8f;
constexpr float ArrowOffset = 0.85f;
constexpr Vec2 ArrowSize{0.42f, 0.42f};

SceneObject& AddDisplayDie(SceneHost& host, SceneObject& display, const DieSkin& skin) {
    SceneObject& die = AddMesh(host, std::string(skin.name), "die", DieMaterial(skin), {},
                               {DisplayDieEdge, DisplayDieEdge, DisplayDieEdge}, &display)
                           .GetObject();
    die.SetLocalRotation(Quat::FromEuler(DieTurn));
    return die;
}

template <class Arrow>
void AddDiceArrow(SceneHost& host, SceneObject& display, std::string name, float side,
                  std::string sprite) {
    SceneObject& arrow =
        AddWorldObject(host, std::move(name), {side * ArrowOffset, 0.0f, 0.0f}, &display);
    arrow.SetLayer(SceneryLayer);
    arrow.AddComponent<BoxCollider>(Vec3{ArrowSize.x, ArrowSize.y, 0.1f});
    AddWorldImage(host, "ArrowImage", {}, ArrowSize, Sprite{std::move(sprite)}, &arrow);
    arrow.AddComponent<Arrow>();
}

MenuDicesColor& AddDiceDisplay(SceneHost& host, SceneObject& frame) {
    SceneObject& display =
        AddWorldObject(host, "DiceDisplay", {0.0f, StationTableTop + 0.62f, StationTableZ}, &frame);
    MenuDicesColor& dices = display.AddComponent<MenuDicesColor>();
    std::array<SceneObject*, DieSkins.size()> shown{};
    for (std::size_t i = 0; i < DieSkins.size(); ++i) {
        shown[i] = &AddDisplayDie(host, display, DieSkins[i]);
    }
    // The fields are in declaration order, where woodRed comes before woodPink.
    dices.marbleBlue = shown[0];
    dices.marbleGreen = shown[1];
    dices.marbleGrey = shown[2];
    dices.marbleGreyRed = shown[3];
    dices.marblePink = shown[4];
    dices.marblePinkBlack = shown[5];
    dices.marbleRed = shown[6];
    dices.marbleWhite = shown[7];
    dices.marbleWhitePink = shown[8];
    dices.marbleWhiteRed = shown[9];
    dices.woodBlack = shown[10];
    dices.woodBlue = shown[11];
    dices.woodGreen = shown[12];
    dices.woodPink = shown[13];
    dices.woodRed = shown[14];
    AddDiceArrow<MenuDiceLeft>(host, display, "DiceLeft", -1.0f, "menu-arrow-left");
    AddDiceArrow<MenuDiceRight>(host, display, "DiceRight", 1.0f, "menu-arrow-right");
    return dices;
}

// A felt swatch on the wall: a tap dresses every felt of the room in the next colour.
MenuCarpetColor& AddCarpetSwatch(SceneHost& host, SceneObject& frame) {
    constexpr Vec3 place{0.0f, 2.75f, BoardZ};
    constexpr Vec3 size{2.6f, 0.9f, BoardDepth};
    SceneObject& swatchFrame = AddWorldObject(host, "CarpetSwatchFrame", place, &frame);
    AddFrame(host, swatchFrame, {size.x, size.y});
    BoxCollider& swatch = AddStaticBox(host, "CarpetSwatch", "Untagged", place, size, &frame);
    swatch.GetObject().AddComponent<MeshRenderer>("box", CarpetMaterials().back());
    AddWorldLabel(host, "CarpetCaption", {0.0f, place.y + 0.1f, place.z + OnBoard}, "CARPET", 3.0f,
                  White, &frame);
    // White, as the caption: the hint's thin strokes need it on the brightest of the felts.
    AddWorldLabel(host, "CarpetHint", {0.0f, place.y - 0.28f, place.z + OnBoard}, "tap to change",
                  HintFontSize, White, &frame);
    MenuCarpetColor& carpet = swatch.GetObject().AddComponent<MenuCarpetColor>();
    carpet.materials = CarpetMaterials();
    return carpet;
}

}  // namespace

StationLogic AddStationContents(SceneHost& host, MenuRoomObjects& room, MenuManager& manager) {
    SceneObject& ten = *room.At(StationId::Ten).frame;
    AddTitle(host, ten, "QUINBO");
    AddTen(host, ten, manager);

    MenuStation& playersStation = room.At(StationId::Players);
    AddTitle(host, *playersStation.frame, "PLAYERS");
    MenuPlayersNbr& playersNbr = AddPlayersCount(host, *playersStation.frame);
    MenuPlayerKind& playerKind = AddNamesBoard(host, *playersStation.frame);

    MenuStation& rulesStation = room.At(StationId::Rules);
    AddTitle(host, *rulesStation.frame, "GAME INFO");
    InfoBoards info = AddInfoBoards(host, *rulesStation.frame);

    MenuStation& dicesStation = room.At(StationId::Dices);
    AddTitle(host, *dicesStation.frame, "DICE");
    MenuDicesColor& dices = AddDiceDisplay(host, *dicesStation.frame);
    MenuCarpetColor& carpet = AddCarpetSwatch(host, *dicesStation.frame);
    carpet.carpetDice = dicesStation.carpet;
    carpet.carpetPlayer = playersStation.carpet;
    carpet.carpetRule = rulesStation.carpet;

    return {playersNbr, playerKind, info.rules, info.privacy, info.moreGames, dices, carpet};
}
