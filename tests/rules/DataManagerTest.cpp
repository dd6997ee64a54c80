// The score records and the first-run preferences of DataManager, on a real scene host: what a
// creation writes and builds, the record operations, and the one-instance rule across loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "host/scene/SceneRunner.h"
#include "platform/PreferenceKeys.h"
#include "rules/DataManager.h"
#include "support/MemoryStore.h"

namespace {

// A DataManager is created by loading scenes on a SceneRunner backed by an in-memory store, then
// checked through its records and the store. The store has to be filled before the scene loads,
// because the object reads its player count and missing preferences as it is created. Table-driven
// cases cover that creation, and fixture tests cover score entry, blanking and bounds. The last
// tests load further scenes and build a second host to see which object stays.
constexpr float Frame = 1.0f / 60.0f;

using Entries = std::vector<std::pair<std::string, std::string>>;

// Flattens a record in its own iteration order, so comparing two results checks the order of the
// keys as well as their scores.
Entries EntriesOf(const ScoreRecord& record) {
    return Entries(record.begin(), record.end());
}

// The fourteen keys stand in the order a record must list them; moving one here makes the
// comparisons with real records fail.
Entries BlankEntries() {
    Entries entries;
    for (const char* key : {"one", "two", "three", "four", "five", "six", "brelan", "carre",
                            "fullhouse", "small", "large", "chance", "quinbo", "bonus"}) {
        entries.emplace_back(key, "");
    }
    return entries;
}

// The key must be one that BlankEntries lists, because the iterator found is dereferenced without
// a check for the end.
Entries BlankEntriesWith(std::string_view key, std::string score) {
    Entries entries = BlankEntries();
    std::ranges::find(entries, key, &Entries::value_type::first)->second = std::move(score);
    return entries;
}

// As a variant alternative of its own, this tells a key that must be missing from one stored as 0
// or as empty text.
struct Absent {};
using StoredValue = std::variant<Absent, std::int32_t, std::string>;

struct Stored {
    std::string_view key;
    StoredValue value;
};

// The type held picks the setter, so a number is stored as an integer and text as a string. Absent
// writes nothing.
void Put(Store& store, const Stored& stored) {
    if (const auto* number = std::get_if<std::int32_t>(&stored.value)) {
        store.SetInt(stored.key, *number);
    } else if (const auto* text = std::get_if<std::string>(&stored.value)) {
        store.SetString(stored.key, *text);
    }
}

// Presence is asserted before the value, so a missing key is reported as missing and not as a
// wrong value. A fatal failure here leaves only this helper; the calling test goes on to its next
// key.
void ExpectStored(const Store& store, const Stored& stored) {
    SCOPED_TRACE(std::string(stored.key));
    if (std::holds_alternative<Absent>(stored.value)) {
        EXPECT_FALSE(store.HasKey(stored.key));
        return;
    }
    ASSERT_TRUE(store.HasKey(stored.key));
    if (const auto* number = std::get_if<std::int32_t>(&stored.value)) {
        EXPECT_EQ(store.GetInt(stored.key), *number);
    } else {
        EXPECT_EQ(store.GetString(stored.key), std::get<std::string>(stored.value));
    }
}

// Slots below blankCount hold blank records; the others are empty.
void ExpectBlankRecords(const DataManager& dm, std::size_t blankCount) {
    for (std::size_t slot = 0; slot < DataManager::ScoresData().size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const std::optional<ScoreRecord>& record = dm.GetScoresData()[slot];
        // With a blankCount of 2, slots 0 and 1 must hold a record and slots 2 and 3 must not. The
        // optional is read only after this check.
        ASSERT_EQ(record.has_value(), slot < blankCount);
        if (record) {
            EXPECT_EQ(EntriesOf(*record), BlankEntries());
        }
    }
}

// A scene host whose menu scene (1) holds the records object and whose game scene (2) does not.
class DataManagerTest : public testing::Test {
protected:
    // Only registers the builders. Nothing is created until a test loads a scene, which leaves
    // room to change the store first.
    void SetUp() override {
        runner.RegisterScene(1, [](SceneHost& host) {
            host.CreateObject("DataManager").AddComponent<DataManager>();
            host.CreateObject("MenuManager");
        });
        runner.RegisterScene(2, [](SceneHost& host) { host.CreateObject("GameManager"); });
    }

    // Returns whichever DataManager the runner finds after the load. On a first load that is the
    // new one; after a reload, a test that needs the first must compare it with the object it
    // kept.
    DataManager& LoadMenu() {
        runner.LoadScene(1);
        return *runner.FindObject("DataManager")->GetComponent<DataManager>();
    }

    // Goes through the whole object list, since finding one object by name would not show that a
    // second one exists.
    std::size_t CountNamed(std::string_view name) const {
        const std::vector<SceneObject*> objects = runner.GetObjects();
        return static_cast<std::size_t>(std::ranges::count_if(
            objects, [name](const SceneObject* object) { return object->GetName() == name; }));
    }

    // Declared before runner, which is built on it; members are destroyed in reverse order, so the
    // store also outlives the runner.
    MemoryStore store;
    SceneRunner runner{store, 1};
};

// The entries in before go into the store ahead of the scene load, and those in after are checked
// once it is done. A key not listed in after goes unchecked, so a case names just what it is
// about.
struct CreationCase {
    const char* what;
    std::vector<Stored> before;
    std::vector<Stored> after;
    std::size_t blankRecords;
};

const std::vector<CreationCase>& CreationCases() {
    static const std::vector<CreationCase> cases = {
        {"an empty store gets the first-run values and two blank records",
         {},
         {{"VibrateOn", 1},
          {"MusicOn", 1},
          {"SfxOn", 1},
          {"currentDice", 7},
          {"currentCarpet", 2},
          {"PlayerOneName", "Name 1"},
          {"PlayerTwoName", "Name 2"},
          {"PlayerThreeName", "Name 3"},
          {"PlayerFourName", "Name 4"},
          {"nbPlayers", 2},
          {"nbLives", 2},
          {"SavedDate", Absent{}},
          {"WinnerName", Absent{}},
          {"WinnerScore", Absent{}},
          {"HighScore", Absent{}},
          // Four people; a seat made a computer starts at Good.
          {"PlayerOneKind", 0},
          {"PlayerTwoKind", 0},
          {"PlayerThreeKind", 0},
          {"PlayerFourKind", 0},
          {"PlayerOneLevel", 1},
          {"PlayerTwoLevel", 1},
          {"PlayerThreeLevel", 1},
          {"PlayerFourLevel", 1}},
         2},
        {"an emptied name is restored and no players build no record",
         {{"PlayerTwoName", ""}, {"nbPlayers", 0}},
         {{"PlayerTwoName", "Name 2"}, {"nbPlayers", 0}},
         0},
        {"present integers are never reset, even out of range",
         {{"VibrateOn", 0},
          {"MusicOn", 0},
          {"SfxOn", 0},
          {"currentDice", 0},
          {"currentCarpet", 0},
          {"nbLives", 0}},
         {{"VibrateOn", 0},
          {"MusicOn", 0},
          {"SfxOn", 0},
          {"currentDice", 0},
          {"currentCarpet", 0},
          {"nbLives", 0}},
         2},
        {"a one-character name is left alone",
         {{"PlayerThreeName", "A"}},
         {{"PlayerThreeName", "A"}},
         2},
        {"four players fill every slot", {{"nbPlayers", 4}}, {{"nbPlayers", 4}}, 4},
        {"a damaged count of 5 stays stored and fills only the four slots",
         {{"nbPlayers", 5}},
         {{"nbPlayers", 5}},
         4},
        {"a huge count fills only the four slots",
         {{"nbPlayers", INT32_MAX}},
         {{"nbPlayers", INT32_MAX}},
         4},
        {"a negative count builds no record", {{"nbPlayers", -1}}, {{"nbPlayers", -1}}, 0},
    };
    return cases;
}

TEST(DataManagerCreation, WritesMissingPreferencesAndSizesTheRecordsFromTheStore) {
    for (const CreationCase& creation : CreationCases()) {
        SCOPED_TRACE(creation.what);
        // A fresh store and runner for each case, so that neither preferences nor a living
        // instance carry over from the case before.
        MemoryStore store;
        for (const Stored& stored : creation.before) {
            Put(store, stored);
        }
        SceneRunner runner(store, 1);
        runner.RegisterScene(1, [](SceneHost& host) {
            host.CreateObject("DataManager").AddComponent<DataManager>();
        });
        runner.LoadScene(1);
        for (const Stored& stored : creation.after) {
            ExpectStored(store, stored);
        }
        SceneObject* object = runner.FindObject("DataManager");
        ASSERT_NE(object, nullptr);
        ExpectBlankRecords(*object->GetComponent<DataManager>(), creation.blankRecords);
    }
}

TEST_F(DataManagerTest, InitScoreDataBlanksOnlyTheFirstSlotsUpToFour) {
    // Four players must be stored before the load, so that all four slots have a record to fill
    // and to blank.
    store.SetInt(PrefKey::NbPlayers, 4);
    DataManager& dm = LoadMenu();
    struct InitCase {
        int nbPlayers;
        std::size_t blanked;
    };
    // The expected count is the argument held to the range 0 to 4: 5 and INT_MAX blank four slots,
    // -1 and INT_MIN blank none.
    const InitCase cases[] = {{3, 3},  {1, 1}, {4, 4},       {0, 0},
                              {-1, 0}, {5, 4}, {INT_MAX, 4}, {INT_MIN, 0}};
    for (const InitCase& init : cases) {
        SCOPED_TRACE("InitScoreData(" + std::to_string(init.nbPlayers) + ")");
        // Refills all four records with 10, 11, 12 and 13 before each call, as the case before may
        // have blanked some. Distinct scores also show if a record ended up in another slot.
        for (int player = 0; player < 4; ++player) {
            dm.EnterNewScore(player, "chance", std::to_string(10 + player));
        }
        dm.InitScoreData(init.nbPlayers);
        for (int player = 0; player < 4; ++player) {
            const bool blanked = static_cast<std::size_t>(player) < init.blanked;
            // With an argument of 1, player 0 must be blank while players 1 to 3 still hold 11, 12
            // and 13.
            EXPECT_EQ(
                EntriesOf(dm.GetScoreForOnePlayer(player)),
                blanked ? BlankEntries() : BlankEntriesWith("chance", std::to_string(10 + player)))
                << "player " << player;
        }
    }
}

TEST_F(DataManagerTest, ANewScoreReplacesItsEntryAndTheRecordKeepsTheTableOrder) {
    DataManager& dm = LoadMenu();
    dm.EnterNewScore(0, "chance", "17");
    EXPECT_EQ(EntriesOf(dm.GetScoreForOnePlayer(0)), BlankEntriesWith("chance", "17"));
    EXPECT_EQ(dm.GetScoreForOnePlayerForOneKey(0, "chance"), "17");

    // The second score must overwrite the first in place. A record that appended it would have one
    // entry too many and fail the comparison with the full list.
    dm.EnterNewScore(0, "chance", "20");
    EXPECT_EQ(EntriesOf(dm.GetScoreForOnePlayer(0)), BlankEntriesWith("chance", "20"));
    EXPECT_EQ(EntriesOf(dm.GetScoreForOnePlayer(1)), BlankEntries());
}

TEST_F(DataManagerTest, ReadsAndWritesOutsideTheFilledRecordsChangeNothing) {
    DataManager& dm = LoadMenu();
    // No record has a key \"total\", so this write must neither add an entry nor change one.
    dm.EnterNewScore(0, "total", "99");
    // The empty store gives two players, so slots 0 and 1 are filled. Index 2 is a slot without a
    // record, while -1, 4 and INT_MAX lie outside the four slots.
    for (int player : {-1, 2, 4, INT_MAX}) {
        dm.EnterNewScore(player, "one", "3");
    }
    ExpectBlankRecords(dm, 2);

    // Puts a real score in slot 0, so that a read with a bad index which fell back to the first
    // record would return \"3\" and not the empty text expected.
    dm.EnterNewScore(0, "one", "3");
    const std::pair<int, std::string_view> reads[] = {{-1, "one"},      {2, "one"},   {4, "one"},
                                                      {INT_MIN, "one"}, {0, "total"}, {0, ""}};
    for (const auto& [player, key] : reads) {
        SCOPED_TRACE("player " + std::to_string(player) + " key " + std::string(key));
        EXPECT_EQ(dm.GetScoreForOnePlayerForOneKey(player, key), "");
    }
    for (int player : {-1, 2, 4}) {
        EXPECT_TRUE(dm.GetScoreForOnePlayer(player).empty()) << "player " << player;
    }
}

TEST_F(DataManagerTest, SurvivesASceneLoadWithItsRecords) {
    DataManager& dm = LoadMenu();
    // The address is kept to prove later that the same object survived, and not a new one with the
    // same name.
    SceneObject* kept = &dm.GetObject();
    dm.EnterNewScore(1, "quinbo", "150");

    const SceneLoad load = runner.LoadSceneAsync(2);
    // The load finishes over some frames. The limit of ten makes a load that never ends fail the
    // assertion below, where an open loop would hang.
    for (int frame = 0; frame < 10 && runner.GetActiveSceneIndex() != 2; ++frame) {
        runner.RunFrame(Frame);
    }
    ASSERT_EQ(runner.GetActiveSceneIndex(), 2);
    EXPECT_TRUE(load.IsDone());
    // Fatal, because dm refers to a component of this object and is read again below.
    ASSERT_EQ(runner.FindObject("DataManager"), kept);
    EXPECT_EQ(runner.FindObject("MenuManager"), nullptr);
    EXPECT_NE(runner.FindObject("GameManager"), nullptr);
    EXPECT_EQ(dm.GetScoreForOnePlayerForOneKey(1, "quinbo"), "150");
}

TEST_F(DataManagerTest, ALaterCopyRemovesItselfAndNeverReplacesTheFirst) {
    DataManager& first = LoadMenu();
    SceneObject* kept = &first.GetObject();
    first.EnterNewScore(0, "chance", "17");
    // Emptied after the first instance was created, so the default name found at the end must come
    // from a later creation.
    store.SetString(PrefKey::PlayerOneName, "");

    // Twice: a copy that took the instance over would let the next copy stay.
    for (int reload = 0; reload < 2; ++reload) {
        SCOPED_TRACE("reload " + std::to_string(reload));
        runner.LoadScene(1);
        // The count follows a full frame, so a copy that is still present right after the load has
        // that long to go.
        runner.RunFrame(Frame);
        EXPECT_EQ(CountNamed("DataManager"), 1u);
        ASSERT_EQ(runner.FindObject("DataManager"), kept);
    }
    EXPECT_EQ(first.GetScoreForOnePlayerForOneKey(0, "chance"), "17");
    // The copy still brought the store to its first-run values before it went.
    EXPECT_EQ(store.GetString(PrefKey::PlayerOneName), "Name 1");
}

TEST(DataManagerLifetime, ALaterSceneHostStartsWithoutAnInstance) {
    // The runner and store of the first pass are destroyed before the second begins. If the old
    // instance were still remembered, the second DataManager would take itself for a copy and be
    // gone after the frame.
    for (int run = 0; run < 2; ++run) {
        MemoryStore store;
        SceneRunner runner(store, 1);
        runner.RegisterScene(1, [](SceneHost& host) {
            host.CreateObject("DataManager").AddComponent<DataManager>();
        });
        runner.LoadScene(1);
        runner.RunFrame(Frame);
        EXPECT_NE(runner.FindObject("DataManager"), nullptr) << "run " << run;
    }
}

}  // namespace
