// The match and the menu laid out at every window shape, portrait and landscape: the dice on the
// board read large, the players' labels each keep a place of their own, a wide window gives the
// table its whole height between controls that stand at the sides, the menu's controls leave the
// station's title and table clear, the rules read at the portrait's size, and the score sheet's
// heads sit under its title with each name given its column's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/MenuRoom.h"
#include "authoring/Scenes.h"
#include "authoring/WorldLayout.h"
#include "dice/Dice.h"
#include "dice/Stand.h"
#include "host/render/Renderer.h"
#include "host/scene/SceneRunner.h"
#include "host/view/CameraRay.h"
#include "host/view/ScreenRectResolver.h"
#include "match/GameManager.h"
#include "match/PlayerLabelStyle.h"
#include "match/WallIcons.h"
#include "menu/MenuRotCam.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/PreferenceKeys.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "scenes/LevelLoader.h"
#include "sheet/ScoreSheet.h"
#include "support/MemoryStore.h"
#include "support/NamedObjects.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

struct WindowShape {
    const char* name;
    ScreenSize size;

    bool IsWide() const { return size.width > size.height; }
    friend std::ostream& operator<<(std::ostream& out, const WindowShape& shape) {
        return out << shape.name;
    }
};

const WindowShape Shapes[] = {
    {"540x960", {540, 960}},   {"720x1280", {720, 1280}},   {"1080x1920", {1080, 1920}},
    {"1280x720", {1280, 720}}, {"1920x1080", {1920, 1080}},
};

// The pixels a set of points covers, as the smallest rectangle round them.
struct Extent {
    float left = 1e9f;
    float top = 1e9f;
    float right = -1e9f;
    float bottom = -1e9f;

    void Add(Vec2 p) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    PixelRect Rect() const { return {left, top, right - left, bottom - top}; }
};

bool Overlap(const PixelRect& a, const PixelRect& b) {
    PixelRect shared = Intersect(a, b);
    return shared.width > 0.0f && shared.height > 0.0f;
}

bool Inside(const PixelRect& rect, ScreenSize window) {
    return rect.x >= 0.0f && rect.y >= 0.0f &&
           rect.x + rect.width <= static_cast<float>(window.width) &&
           rect.y + rect.height <= static_cast<float>(window.height);
}

class WindowShapesTest : public testing::TestWithParam<WindowShape> {
protected:
    WindowShapesTest() {
        for (auto& [index, recipe] : BuildScenes()) {
            runner.RegisterScene(index, recipe);
        }
        store.SetInt(PrefKey::NbPlayers, 4);
        runner.GetSdlDevice().SetOpenLinks(false);
    }

    void Load(int index) {
        ASSERT_TRUE(runner.LoadScene(index));
        runner.RunFrame(Frame);
    }

    ScreenSize Window() const { return GetParam().size; }

    PixelRect RectOf(const SceneObject& object) {
        return ResolveScreenRect(object, Window().width, Window().height);
    }
    PixelRect RectOf(std::string_view name) { return RectOf(named_objects::Object(runner, name)); }

    CameraRay View() {
        const Camera& camera = *named_objects::Object(runner, "MainCamera").GetComponent<Camera>();
        return CameraRay::Of(camera, Window());
    }

    // Where the window shows the world points.
    PixelRect OnScreen(const std::vector<Vec3>& points) {
        CameraRay view = View();
        Extent extent;
        for (Vec3 point : points) {
            auto pixel = view.Project(point);
            EXPECT_TRUE(pixel.has_value());
            if (pixel) {
                extent.Add(*pixel);
            }
        }
        return extent.Rect();
    }

    // The corners of every unit mesh in the object and under it, in the world.
    static void AddMeshCorners(const SceneObject& object, std::vector<Vec3>& corners) {
        if (object.GetComponent<MeshRenderer>() != nullptr) {
            for (float x : {-0.5f, 0.5f}) {
                for (float y : {-0.5f, 0.5f}) {
                    for (float z : {-0.5f, 0.5f}) {
                        corners.push_back(object.TransformPoint({x, y, z}));
                    }
                }
            }
        }
        for (const SceneObject* child : object.GetChildren()) {
            AddMeshCorners(*child, corners);
        }
    }

    // A player's label across the whole of its place, two lines of the on-turn size high.
    static void AddLabelPlace(Vec3 place, std::vector<Vec3>& corners) {
        const float halfWidth = PlayerLabelWidth * WorldLabelScale / 2;
        const float halfHeight = OnTurnFontSize * WorldLabelScale;
        for (float x : {-halfWidth, halfWidth}) {
            for (float y : {-halfHeight, halfHeight}) {
                corners.push_back(place + Vec3{x, y, 0.0f});
            }
        }
    }

    // What the match's view must show: the players' places, the wall, the board and the stands.
    PixelRect TableView() {
        std::vector<Vec3> corners;
        GameManager& gm = named_objects::ComponentOf<GameManager>(runner, "GameManager");
        for (Vec3 place : DataManager::GetPlayersScorePositions4()) {
            AddLabelPlace(place, corners);
        }
        AddMeshCorners(named_objects::Object(runner, "WallPanel"), corners);
        AddMeshCorners(named_objects::Object(runner, "Board"), corners);
        for (Stand* stand : gm.GetStands()) {
            AddMeshCorners(stand->GetObject(), corners);
        }
        return OnScreen(corners);
    }

    MemoryStore store;
    SceneRunner runner{store, 7};
};

TEST_P(WindowShapesTest, FourPlayersLabelsEachKeepAPlaceOfTheirOwnInView) {
    Load(SceneIndex::Game);
    std::vector<PixelRect> places;
    for (Vec3 place : DataManager::GetPlayersScorePositions4()) {
        std::vector<Vec3> corners;
        AddLabelPlace(place, corners);
        places.push_back(OnScreen(corners));
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_TRUE(Inside(places[i], Window())) << "player " << i;
        if (i > 0) {
            EXPECT_LT(places[i - 1].x + places[i - 1].width, places[i].x) << "player " << i;
        }
        for (const char* control : {"Lives", "MusicSwitch", "SfxSwitch", "VibrateSwitch",
                                    "QuitToMenuOpen", "ScoreSheetOpen"}) {
            EXPECT_FALSE(Overlap(places[i], RectOf(control))) << "player " << i << ", " << control;
        }
    }
}

// The dice read at a glance: each die lying on the board, where it waits before the first throw
// and where a throw leaves it, stands at least 64 pixels across in a 540 × 960 portrait (so much
// more in a larger one, and in a landscape 64 for each 720 pixels of its height), while the wall
// and the board stay whole on the screen.
TEST_P(WindowShapesTest, EveryDieOnTheBoardIsAtLeast64PixelsAcrossWithTheWallAndBoardInView) {
    Load(SceneIndex::Game);
    GameManager& gm = named_objects::ComponentOf<GameManager>(runner, "GameManager");
    const float height = static_cast<float>(Window().height);
    const float leastAcross = 64.0f * height / (GetParam().IsWide() ? 720.0f : 960.0f);
    auto expectLargeDice = [&](const char* when) {
        for (std::size_t i = 0; i < gm.GetDices().size(); ++i) {
            const SceneObject& die = gm.GetDices()[i]->GetObject();
            const Vec3 half = die.GetComponent<BoxCollider>()->size * 0.5f;
            std::vector<Vec3> corners;
            for (float x : {-half.x, half.x}) {
                for (float y : {-half.y, half.y}) {
                    for (float z : {-half.z, half.z}) {
                        corners.push_back(die.TransformPoint({x, y, z}));
                    }
                }
            }
            EXPECT_GE(OnScreen(corners).width, leastAcross) << when << ", die " << i;
        }
    };
    expectLargeDice("waiting");
    ASSERT_TRUE(gm.rollBtn->Press());
    bool thrown = false;
    for (int frame = 0; frame < 1200 && !(thrown && !gm.GetActiveRoll()); ++frame) {
        runner.RunFrame(Frame);
        thrown = thrown || gm.GetActiveRoll();
    }
    ASSERT_TRUE(thrown && !gm.GetActiveRoll()) << "the dice never came to rest";
    expectLargeDice("thrown");

    for (const char* whole : {"WallPanel", "Board"}) {
        std::vector<Vec3> corners;
        AddMeshCorners(named_objects::Object(runner, whole), corners);
        EXPECT_TRUE(Inside(OnScreen(corners), Window())) << whole;
    }
}

TEST_P(WindowShapesTest, AWideWindowGivesTheTableItsHeightWithTheControlsAtTheSides) {
    if (!GetParam().IsWide()) {
        GTEST_SKIP() << "a portrait window keeps its bars above and below the view";
    }
    Load(SceneIndex::Game);
    PixelRect view = TableView();
    EXPECT_TRUE(Inside(view, Window()));
    EXPECT_GT(view.height, 0.85f * static_cast<float>(Window().height));
    for (const char* control : {"Lives", "MusicSwitch", "SfxSwitch", "VibrateSwitch",
                                "QuitToMenuOpen", "ScoreSheetOpen", "Bank", "Roll"}) {
        PixelRect rect = RectOf(control);
        EXPECT_TRUE(Inside(rect, Window())) << control;
        EXPECT_FALSE(Overlap(rect, view)) << control;
    }
}

// Facing each station in turn: no control stands over the columns of its title, and the play
// control (or the advert offered in its place) is not over its table.
TEST_P(WindowShapesTest, TheMenusControlsLeaveEachStationsTitleAndTableClear) {
    if (!GetParam().IsWide()) {
        GTEST_SKIP() << "the portrait menu keeps its rows above and below the stations";
    }
    Load(SceneIndex::Menu);
    SceneObject& camera = named_objects::Object(runner, "MainCamera");
    const char* stations[] = {"StationTen", "StationPlayers", "StationRules", "StationDices"};
    for (std::size_t k = 0; k < StationYaws.size(); ++k) {
        SCOPED_TRACE(stations[k]);
        camera.SetEulerAngles({0.0f, StationYaws[k], 0.0f});
        const SceneObject& station = named_objects::Object(runner, stations[k]);
        std::vector<Vec3> title;
        std::vector<Vec3> table;
        for (const SceneObject* piece : station.GetChildren()) {
            if (piece->GetName() == "Title") {
                const TextLabel& label = *piece->GetComponent<TextLabel>();
                // The title's line, a generous font size wide for each of its letters.
                const float half =
                    label.fontSize * WorldLabelScale * static_cast<float>(label.text.size()) * 0.5f;
                for (float x : {-half, half}) {
                    for (float y : {-0.5f, 0.5f}) {
                        title.push_back(
                            piece->TransformPoint({x / WorldLabelScale, y * label.fontSize, 0.0f}));
                    }
                }
            } else if (piece->GetName() == "Table") {
                AddMeshCorners(*piece, table);
            }
        }
        ASSERT_FALSE(title.empty());
        ASSERT_FALSE(table.empty());
        PixelRect titleRect = OnScreen(title);
        for (const char* control : {"Heart", "MusicSwitch", "SfxSwitch", "ScoreSheetOpen",
                                    "QuitOpen", "ArrowLeft", "ArrowRight", "Play", "WatchAdvert"}) {
            PixelRect rect = RectOf(control);
            EXPECT_TRUE(Inside(rect, Window())) << control;
            const bool sharesColumns =
                rect.x < titleRect.x + titleRect.width && titleRect.x < rect.x + rect.width;
            EXPECT_FALSE(sharesColumns) << control << " over the title";
        }
        PixelRect tableRect = OnScreen(table);
        for (const char* start : {"Play", "WatchAdvert"}) {
            EXPECT_FALSE(Overlap(RectOf(start), tableRect)) << start << " over the table";
        }
    }
}

// The rules card may not shrink its text below what a 540 × 960 portrait shows.
TEST_P(WindowShapesTest, TheRulesReadAtLeastAsLargeAsInThePortrait) {
    Load(SceneIndex::Menu);
    SceneObject& text = named_objects::Object(runner, "RulesText");
    const float fontSize = text.GetComponent<TextLabel>()->fontSize;
    const float portrait = fontSize * ResolveScreenScale(text, 540, 960);
    const float here = fontSize * ResolveScreenScale(text, Window().width, Window().height);
    EXPECT_GE(here, portrait - 0.01f);
    EXPECT_TRUE(Inside(RectOf("RulesPanel"), Window()));
}

// The title fills the band above the grid: the heads come right under it, and each head's text is
// given no more than its column's width.
TEST_P(WindowShapesTest, TheScoreSheetsHeadsSitUnderItsTitleEachFittedToItsColumn) {
    store.SetString(PrefKey::PlayerTwoName, "Maximilianusxx");
    Load(SceneIndex::Game);
    named_objects::Object(runner, "ScoreSheetOverlay").SetActive(true);
    ScoreSheet& sheet = named_objects::ComponentOf<ScoreSheet>(runner, "GameManager");
    const std::vector<SceneObject*>& boxes = sheet.GetAllBoxes();
    ASSERT_GT(boxes.size(), 5u);
    PixelRect title = RectOf("ScoreSheetTitle");
    const float scale = ResolveScreenScale(*boxes[1], Window().width, Window().height);
    for (std::size_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        PixelRect head = RectOf(*boxes[i]);
        EXPECT_GE(head.y, title.y + title.height - 1.0f);
        EXPECT_LT(head.y - (title.y + title.height), 0.5f * head.height);
        const TextLabel& name = *boxes[i]->GetComponentInChildren<TextLabel>();
        EXPECT_GT(name.fitWidth, 0.0f);
        EXPECT_LE(name.fitWidth * scale, head.width);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesTest, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<WindowShape>& test) {
                             return std::string("w") + test.param.name;
                         });

}  // namespace
