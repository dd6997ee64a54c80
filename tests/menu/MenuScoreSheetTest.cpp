// The menu's score sheet of the last match, with its totals, and the clamp of a scrolled sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menu/MenuRoom.h"
#include "platform/Image.h"
#include "platform/PreferenceKeys.h"
#include "platform/ScreenRect.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "sheet/MenuScoreSheet.h"
#include "sheet/ScrollManager.h"

namespace menu_test {
namespace {

constexpr int IconCount = 7;
constexpr float TotalRowY = -1600.0f;
constexpr float LostRowY = -1690.0f;

// A cell of the sheet: a background image, an icon image under it and a label.
Template ScoreBoxTemplate() {
    return Template("ScoreBox", [](SceneObject& root) {
        root.AddComponent<ScreenRect>();
        root.AddComponent<Image>(Sprite{"box"});
        root.GetHost().CreateObject("Icon", &root).AddComponent<Image>(Sprite{"no-icon"});
        root.GetHost().CreateObject("Label", &root).AddComponent<TextLabel>().onScreen = true;
    });
}

float RowY(int row) {
    return -250.0f - 90.0f * static_cast<float>(row);
}

class MenuSheet {
public:
    // The records get their scores once created, as the last match left them.
    void Load(
        int nbPlayers, const std::function<void(DataManager&)>& lastMatch = [](DataManager&) {}) {
        room.store.SetInt(PrefKey::NbPlayers, nbPlayers);
        room.store.SetString(PrefKey::PlayerOneName, "Ana");
        room.store.SetString(PrefKey::PlayerTwoName, "Bea");
        room.Load(
            [this](SceneHost& host) {
                dm = &host.CreateObject("DataManager").AddComponent<DataManager>();
                for (int i = 0; i < IconCount; ++i) {
                    dm->scoreSheetIcon.push_back(Sprite{"line-icon-" + std::to_string(i + 1)});
                }
                container = &host.CreateObject("SheetContainer");
                container->AddComponent<ScreenRect>();
                sheet = &host.CreateObject("MenuScoreSheet").AddComponent<MenuScoreSheet>();
                sheet->container = container;
                sheet->scoreBox = ScoreBoxTemplate();
                sheet->rulesBlocker = &AddHidden(host, "RulesBlocker");
                sheet->scoreSheetOverlay = &AddHidden(host, "ScoreSheetOverlay");
            },
            [&] { lastMatch(*dm); });
        width = 776.0f / static_cast<float>(nbPlayers);
    }

    float ColumnX(int player) const {
        return -291.0f + width * (static_cast<float>(player) + 0.5f);
    }

    // The box drawn on top at that place of the grid: the last one laid there.
    SceneObject* TopBox(float x, float y) const {
        SceneObject* top = nullptr;
        for (SceneObject* box : container->GetChildren()) {
            Vec3 at = box->GetLocalPosition();
            if (std::fabs(at.x - x) < 1e-3f && std::fabs(at.y - y) < 1e-3f) {
                top = box;
            }
        }
        return top;
    }

    std::string Text(float x, float y) const {
        SceneObject* box = TopBox(x, y);
        return box != nullptr ? box->GetComponentInChildren<TextLabel>()->text : "<no box>";
    }

    std::string Cell(int player, int row) const { return Text(ColumnX(player), RowY(row)); }
    std::string Total(int player) const { return Text(ColumnX(player), TotalRowY); }

    // The icon image of the left box of a row; null without a box there.
    const Image* LeftIcon(float y) const {
        SceneObject* box = TopBox(-388.0f, y);
        return box != nullptr ? box->GetChildren()[0]->GetComponent<Image>() : nullptr;
    }

    MenuRoom room;
    DataManager* dm = nullptr;
    MenuScoreSheet* sheet = nullptr;
    SceneObject* container = nullptr;
    float width = 0.0f;
};

TEST(MenuScoreSheet, WithoutAMatchEveryCellIsEmptyAndEveryTotalZero) {
    MenuSheet menu;
    menu.Load(2);
    EXPECT_EQ(menu.Cell(0, 0), "Ana");
    EXPECT_EQ(menu.Cell(1, 0), "Bea");
    for (int row = 1; row <= 14; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(menu.Cell(0, row), "");
        EXPECT_EQ(menu.Cell(1, row), "");
        const Image* icon = menu.LeftIcon(RowY(row));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->IsEnabled(), row <= IconCount);
        if (row <= IconCount) {
            EXPECT_EQ(icon->sprite.name, "line-icon-" + std::to_string(row));
        }
    }
    EXPECT_EQ(menu.Total(0), "0");
    EXPECT_EQ(menu.Total(1), "0");
    // No bank was valued by the coach: its row is empty.
    EXPECT_EQ(menu.Text(-388.0f, LostRowY), "lost");
    EXPECT_EQ(menu.Text(menu.ColumnX(0), LostRowY), "");
    // Every cell has its box under the scores: 15 empty rows, then the totals' heading, the
    // coach's, the names, the scores, the totals and the points given away.
    EXPECT_EQ(menu.container->GetChildren().size(), 15u * 3 + 1 + 1 + 2 + 14 * 2 + 2 + 2);
}

TEST(MenuScoreSheet, TheTotalRowSitsWhereTheInGameTotalLineIsAndHasNoIcon) {
    MenuSheet menu;
    menu.Load(4);
    EXPECT_EQ(menu.Text(-388.0f, TotalRowY), "Total");
    const Image* icon = menu.LeftIcon(TotalRowY);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->IsEnabled());
    SceneObject* total = menu.TopBox(menu.ColumnX(3), TotalRowY);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->GetComponent<ScreenRect>()->size, (Vec2{194.0f, 90.0f}));
    EXPECT_EQ(menu.LeftIcon(RowY(0))->IsEnabled(), false);
}

TEST(MenuScoreSheet, TotalsAddTheBankedScoresAndAWonBonusButNotTheBonusProgress) {
    MenuSheet menu;
    menu.Load(2, [](DataManager& dm) {
        // A match left before its end: a few categories banked, the rest empty.
        dm.EnterNewScore(0, "one", "3");
        dm.EnterNewScore(0, "bonus", "35");
        dm.EnterNewScore(0, "chance", "20");
        dm.EnterNewScore(1, "two", "6");
        dm.EnterNewScore(1, "bonus", "6/63");
        dm.EnterNewScore(1, "quinbo", "150");
    });
    EXPECT_EQ(menu.Cell(0, 1), "3");
    EXPECT_EQ(menu.Cell(0, 7), "35");
    EXPECT_EQ(menu.Cell(0, 13), "20");
    EXPECT_EQ(menu.Cell(0, 2), "");
    EXPECT_EQ(menu.Cell(1, 2), "6");
    EXPECT_EQ(menu.Cell(1, 7), "6/63");
    EXPECT_EQ(menu.Cell(1, 14), "150");
    EXPECT_EQ(menu.Total(0), "58");
    EXPECT_EQ(menu.Total(1), "156");
}

TEST(MenuScoreSheet, UnderTheTotalsTheRowOfPointsGivenAwayShowsWhatTheCoachCounted) {
    MenuSheet menu;
    menu.Load(2, [](DataManager& dm) {
        dm.AddGivenAway(0, 3.25);
        dm.AddGivenAway(0, 0.0);
        dm.AddGivenAway(0, 1.5);
    });
    EXPECT_EQ(menu.Text(menu.ColumnX(0), LostRowY), "4.8");
    EXPECT_EQ(menu.Text(menu.ColumnX(1), LostRowY), "");
}

TEST(MenuScoreSheet, PlayersWithoutARecordShowEmptyCellsAndAZeroTotal) {
    // The count was raised in the menu after the records were sized for two players.
    MenuSheet menu;
    menu.room.store.SetInt(PrefKey::NbPlayers, 2);
    menu.Load(2, [&menu](DataManager& dm) {
        dm.EnterNewScore(0, "six", "24");
        menu.room.store.SetInt(PrefKey::NbPlayers, 4);
    });
    menu.width = 194.0f;
    EXPECT_EQ(menu.Cell(0, 6), "24");
    EXPECT_EQ(menu.Cell(3, 6), "");
    EXPECT_EQ(menu.Total(0), "24");
    EXPECT_EQ(menu.Total(3), "0");
}

TEST(MenuScoreSheet, OpeningTheSheetShowsTheNamesAsStoredNow) {
    MenuSheet menu;
    menu.Load(2);
    // Renamed on the names screen in the same visit of the menu, after the sheet was built.
    menu.room.store.SetString(PrefKey::PlayerOneName, "Cleo");
    menu.sheet->Pause();
    EXPECT_EQ(menu.Cell(0, 0), "Cleo");
    EXPECT_EQ(menu.Cell(1, 0), "Bea");
    menu.sheet->Resume();
    menu.room.store.SetString(PrefKey::PlayerTwoName, "Dot");
    menu.sheet->Pause();
    EXPECT_EQ(menu.Cell(1, 0), "Dot");
    // The grid itself is not built again: the names are written into the boxes it has.
    EXPECT_EQ(menu.container->GetChildren().size(), 15u * 3 + 1 + 1 + 2 + 14 * 2 + 2 + 2);
}

TEST(ScrollManager, AMoveBeyondEitherEndIsPulledBackAndOneWithinRangeIsLeftAlone) {
    constexpr int MaxScroll = 900;
    struct Case {
        Vec2 moved;
        Vec2 kept;
    };
    for (const Case& c :
         {Case{{5.0f, -12.0f}, {0.0f, 0.0f}}, Case{{-7.0f, MaxScroll + 5.0f}, {0.0f, MaxScroll}},
          Case{{7.0f, 450.0f}, {7.0f, 450.0f}}, Case{{3.0f, 0.0f}, {3.0f, 0.0f}},
          Case{{-3.0f, MaxScroll}, {-3.0f, MaxScroll}}}) {
        SCOPED_TRACE(c.moved.y);
        MenuRoom room;
        ScreenRect* rect = nullptr;
        room.Load([&](SceneHost& host) {
            SceneObject& container = host.CreateObject("Container");
            rect = &container.AddComponent<ScreenRect>();
            ScrollManager& scroll = host.CreateObject("Scroll").AddComponent<ScrollManager>();
            scroll.container = &container;
            scroll.maxScroll = MaxScroll;
        });
        rect->offset = c.moved;
        room.RunFrames(1);
        EXPECT_EQ(rect->offset, c.kept);
    }
}

}  // namespace
}  // namespace menu_test
