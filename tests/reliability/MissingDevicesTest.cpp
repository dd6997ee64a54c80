// The real game, in a window, on a machine without a sound device or a haptic unit: it plays on
// silently, says so once, and never stops for it. (No display at all is refused with one line and
// status 1; tests/app covers that.)
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "app/observers/JsonReader.h"
#include "support/QuinboRun.h"

namespace {

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

int EventsOf(const JsonValue& dump, const std::string& kind) {
    const auto& events = dump["events"].AsArray();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& event) {
        return event["kind"].AsString() == kind;
    }));
}

TEST(MissingDevices, WithoutSoundOrHapticsTheMatchPlaysOnSilentlyAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
    };
    const Case cases[] = {
        {"no such driver", {{"SDL_AUDIODRIVER", "nosuchdriver"}}},
        {"no OSS device", {{"SDL_AUDIODRIVER", "dsp"}, {"AUDIODEV", "/nonexistent/dsp"}}},
        {"an output file that cannot be made",
         {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/nonexistent/folder/out.raw"}}},
    };
    quinbo_run::TestFolder folder("missing-devices");
    // A throw with its sounds, then the vibration switch turned on twice: each turn vibrates.
    std::ofstream(folder.GetPath() / "play.qscript")
        << "wait 1.5\npress Roll\nframes 30\nswitch VibrateSwitch on\nswitch VibrateSwitch off\n"
           "switch VibrateSwitch on\nframes 2\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.GetPath() / "p.sqlite");
        std::map<std::string, std::string> environment = c.environment;
        // A window, not --headless (which would not open sound at all), on a driver that needs
        // no display.
        environment["SDL_VIDEODRIVER"] = "offscreen";
        const quinbo_run::Outcome run =
            quinbo_run::Run(folder.GetPath(),
                            {"--scene", "2", "--seed", "3", "--set", "VibrateOn=0", "--prefs",
                             "p.sqlite", "--script", "play.qscript", "--dump-state", "out.json"},
                            environment);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Count(run.err, "quinbo: sound: no audio device, playing silently"), 1) << run.err;
        // A machine with a rumbling pad feels them; one without says so once.
        EXPECT_LE(Count(run.err, "haptic unit"), 1) << run.err;
        const Result<JsonValue> dump =
            JsonValue::Parse(quinbo_run::ReadFile(folder.GetPath() / "out.json"));
        ASSERT_TRUE(dump.IsOk()) << dump.GetFault().message;
        EXPECT_GE(EventsOf(*dump, "sound"), 1);
        EXPECT_EQ(EventsOf(*dump, "vibration"), 2);
        EXPECT_EQ((*dump)["preferences"]["VibrateOn"].AsInt(), 1);
        EXPECT_EQ((*dump)["match"]["throwCount"].AsInt(), 1) << "the throw did not happen";
    }
}

}  // namespace
