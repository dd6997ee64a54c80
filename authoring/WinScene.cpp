// The burst is a world image that its behaviour scales between 0.3 and 0.315, which at its
// distance from the camera covers most of the width; the texts are on the screen layer in front,
// so that they keep their size whatever the window.
#include "authoring/WinScene.h"

#include <cstddef>
#include <string>
#include <tuple>

#include "authoring/LoadingOverlay.h"
#include "authoring/ScoreRecordsObject.h"
#include "authoring/ScreenLayout.h"
#include "authoring/WorldLayout.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "scenes/LevelLoader.h"
#include "scenes/WinScreen.h"
#include "scenes/WinScreenImg.h"
#include "scenes/WinnerInfo.h"

namespace {

constexpr Color Night{18, 28, 56, 255};
constexpr Color Gold{255, 206, 64, 255};
constexpr Color White{255, 255, 255, 255};
constexpr Color Ink{48, 30, 10, 255};

constexpr float CameraFieldOfView = 60.0f;
// At this distance a 0.3-wide image covers about three quarters of a portrait view's width.
constexpr Vec3 BurstPlace{0.0f, 0.0f, 0.6f};

void AddBurst(SceneHost& host) {
    Camera& camera = AddWorldObject(host, "MainCamera", {}).AddComponent<Camera>();
    camera.fieldOfView = CameraFieldOfView;
    camera.background = Night;
    Image& burst = AddWorldImage(host, "WinImage", BurstPlace, {0.3f, 0.3f}, Sprite{"win-burst"});
    burst.GetObject().AddComponent<WinScreenImg>();
}

// Under the winner's total, every player's place: name, total and points given away. A wide
// window has no room under the burst for four lines: there they stand in two rows of two, in a
// block as wide as two whole lines and a margin, which shrinks with its lines where the window
// is narrower. Each line puts its name on the left of a gap a little before its middle and its
// figures on the right, so that the lines read as a table and a long name, not its figures, is cut
// short.
void AddRanking(SceneHost& host, WinnerInfo& info) {
    constexpr float lineSpacing = 85.0f;
    constexpr float lineWidth = 1000.0f;
    constexpr float partsWidth = lineWidth - 40.0f;
    constexpr float gapLeft = -55.0f;
    constexpr float gapRight = -25.0f;
    constexpr float nameWidth = gapLeft + partsWidth / 2.0f;
    constexpr float figuresWidth = partsWidth / 2.0f - gapRight;
    constexpr float fontSize = 54.0f;
    constexpr float places = static_cast<float>(std::tuple_size_v<decltype(info.ranking)>);
    SceneObject& block = AddScreenRect(host, "WinnerRanking",
                                       {{0.5f, 0.5f},
                                        {0.0f, -600.0f - lineSpacing * (places - 1.0f) / 2.0f},
                                        {lineWidth, lineSpacing * places}});
    PlaceWhenWide(block,
                  {{0.5f, 0.0f}, {0.0f, 110.0f}, {2.0f * lineWidth + 80.0f, 2.0f * lineSpacing}});
    for (std::size_t place = 0; place < info.ranking.size(); ++place) {
        const float index = static_cast<float>(place);
        const std::string name = "WinnerRank" + std::to_string(place + 1);
        SceneObject& line = AddScreenRect(host, name,
                                          {{0.5f, 0.5f},
                                           {0.0f, lineSpacing * ((places - 1.0f) / 2.0f - index)},
                                           {lineWidth, 80.0f}},
                                          &block);
        const float row = static_cast<float>(place / 2);
        PlaceWhenWide(line, {{place % 2 == 0 ? 0.25f : 0.75f, 0.5f},
                             {0.0f, lineSpacing * (0.5f - row)},
                             {partsWidth, 70.0f}});
        TextLabel& shownName =
            AddScreenLabel(host, name + "Name",
                           {{0.5f, 0.5f}, {gapLeft - nameWidth / 2.0f, 0.0f}, {nameWidth, 70.0f}},
                           "", fontSize, &line, White);
        shownName.alignment = TextLabel::Alignment::Right;
        shownName.fitWidth = nameWidth;
        TextLabel& figures = AddScreenLabel(
            host, name + "Figures",
            {{0.5f, 0.5f}, {gapRight + figuresWidth / 2.0f, 0.0f}, {figuresWidth, 70.0f}}, "",
            fontSize, &line, White);
        figures.alignment = TextLabel::Alignment::Left;
        figures.fitWidth = figuresWidth;
        line.SetActive(false);
        info.ranking[place] = {&line, &shownName, &figures};
    }
}

// The name over the burst, the total in its bright middle; a wide window, short of height,
// packs the labels closer above and below it.
void AddWinnerLabels(SceneHost& host) {
    TextLabel& title =
        AddScreenLabel(host, "WinnerTitle", {{0.5f, 0.5f}, {0.0f, 720.0f}, {1000.0f, 160.0f}},
                       "<smallcaps>Winner</smallcaps>", 110.0f, nullptr, Gold);
    PlaceWhenWide(title.GetObject(), {{0.5f, 0.5f}, {0.0f, 480.0f}, {1000.0f, 110.0f}});
    WinnerInfo& info = host.CreateObject("WinnerInfo").AddComponent<WinnerInfo>();
    info.playerTxt =
        &AddScreenLabel(host, "WinnerName", {{0.5f, 0.5f}, {0.0f, 530.0f}, {1000.0f, 170.0f}}, "",
                        120.0f, nullptr, White);
    info.playerTxt->fitWidth = 960.0f;
    PlaceWhenWide(info.playerTxt->GetObject(), {{0.5f, 0.5f}, {0.0f, 360.0f}, {1000.0f, 120.0f}});
    info.scoreTxt =
        &AddScreenLabel(host, "WinnerScore", {{0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 260.0f}}, "",
                        180.0f, nullptr, Ink);
    TextLabel& points =
        AddScreenLabel(host, "WinnerPoints", {{0.5f, 0.5f}, {0.0f, -480.0f}, {1000.0f, 100.0f}},
                       "<smallcaps>points</smallcaps>", 80.0f, nullptr, White);
    PlaceWhenWide(points.GetObject(), {{0.5f, 0.5f}, {0.0f, -290.0f}, {1000.0f, 80.0f}});
    info.newHighScore =
        &AddScreenLabel(host, "NewHighScore", {{0.5f, 0.5f}, {0.0f, 340.0f}, {1000.0f, 110.0f}},
                        "<smallcaps>New high score!</smallcaps>", 76.0f, nullptr, Gold)
             .GetObject();
    PlaceWhenWide(*info.newHighScore, {{0.5f, 0.5f}, {0.0f, 250.0f}, {1000.0f, 80.0f}});
    info.newHighScore->SetActive(false);
    AddRanking(host, info);
}

}  // namespace

void BuildWinScene(SceneHost& host) {
    AddScoreRecords(host);
    AddBurst(host);
    AddWinnerLabels(host);
    SceneObject& win = host.CreateObject("WinScreen");
    LevelLoader& loader = win.AddComponent<LevelLoader>();
    win.AddComponent<WinScreen>();
    AddLoadingOverlay(host, loader);
}
