// The names screen played by the real binary through its window's events: a click on a field
// shows the stored name with the caret after it, Tab and Enter walk the fields, Enter in the last
// closes the screen, and Escape or the phone's Back key close it as its DONE control does.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/observers/JsonReader.h"
#include "support/DumpFile.h"
#include "support/QuinboRun.h"

namespace {

// The first turn to the right faces the players' station, where the names card is.
constexpr const char* ToThePlayers = "wait 1\npress ArrowRight\nwait 2\n";

class NamesScreenRun : public testing::Test {
protected:
    // Runs the menu with that script; player one is stored as "Ann".
    quinbo_run::Outcome RunScript(const std::string& text) {
        std::ofstream(folder.GetPath() / "names.qscript") << ToThePlayers << text;
        return quinbo_run::Run(
            folder.GetPath(),
            {"--headless", "--scene", "1", "--seed", "3", "--script", "names.qscript", "--prefs",
             "prefs.sqlite", "--set", "PlayerOneName=Ann", "--set", "PlayerTwoName=Bo"});
    }

    JsonValue Dump(const std::string& name) { return ReadDump(folder.GetPath() / name); }

    // The index of the field being edited, -1 for none.
    static int Editing(const JsonValue& dump) {
        const std::vector<JsonValue>& fields = dump["menu"]["nameFields"].AsArray();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i]["editing"].AsBool()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    static std::vector<std::string> OpenPanels(const JsonValue& dump) {
        std::vector<std::string> panels;
        for (const JsonValue& panel : dump["menu"]["openPanels"].AsArray()) {
            panels.push_back(panel.AsString());
        }
        return panels;
    }

    // Closed, with game time running and the sound as loud as before the screen opened.
    static void ExpectClosed(const JsonValue& dump, const JsonValue& before) {
        EXPECT_EQ(OpenPanels(dump), std::vector<std::string>{});
        EXPECT_EQ(dump["timeScale"].AsNumber(), 1.0);
        EXPECT_DOUBLE_EQ(dump["masterVolume"].AsNumber(), before["masterVolume"].AsNumber());
    }

    quinbo_run::TestFolder folder{
        "names-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(NamesScreenRun, AClickShowsTheNameTabAndEnterWalkTheFieldsAndEnterInTheLastCloses) {
    quinbo_run::Outcome run = RunScript(
        "dump before.json\n"
        "tap PlayerKind\nframes 2\n"
        "click-object PlayerField1\nframes 2\ndump clicked.json\n"
        "key Tab\nframes 2\ndump tabbed.json\n"
        "key Enter\nframes 1\nkey Enter\nframes 2\ndump last.json\n"
        "key Enter\nframes 2\ndump closed.json\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const JsonValue before = Dump("before.json");

    const JsonValue clicked = Dump("clicked.json");
    EXPECT_EQ(OpenPanels(clicked), std::vector<std::string>{"names"});
    EXPECT_EQ(Editing(clicked), 0);
    const JsonValue& first = clicked["menu"]["nameFields"][0];
    EXPECT_EQ(first["shown"].AsString(), "Ann");
    EXPECT_EQ(first["count"].AsString(), "3/14");

    const JsonValue tabbed = Dump("tabbed.json");
    EXPECT_EQ(Editing(tabbed), 1);
    EXPECT_EQ(tabbed["menu"]["nameFields"][1]["shown"].AsString(), "Bo");
    EXPECT_EQ(tabbed["menu"]["nameFields"][0]["count"].AsString(), "");
    EXPECT_EQ(Editing(Dump("last.json")), 3);

    const JsonValue closed = Dump("closed.json");
    EXPECT_EQ(Editing(closed), -1);
    ExpectClosed(closed, before);
    EXPECT_EQ(closed["preferences"]["PlayerOneName"].AsString(), "Ann");
}

TEST_F(NamesScreenRun, EscapeAndThePhonesBackKeyCloseTheScreenAsDoneDoes) {
    quinbo_run::Outcome run = RunScript(
        "dump before.json\n"
        "tap PlayerKind\nframes 2\nkey Escape\nframes 2\ndump escaped.json\n"
        "tap PlayerKind\nframes 2\nclick-object PlayerField2\nframes 1\nkey AC_BACK\nframes 2\n"
        "dump backed.json\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const JsonValue before = Dump("before.json");
    ExpectClosed(Dump("escaped.json"), before);
    const JsonValue backed = Dump("backed.json");
    ExpectClosed(backed, before);
    EXPECT_EQ(Editing(backed), -1);
}

}  // namespace
