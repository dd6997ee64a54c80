// The command line of quinbo: well-formed lines give their options, every other line gives the
// one error line that the user sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/loop/Options.h"

// Failures show the options field by field.
void PrintTo(const Options& o, std::ostream* out) {
    *out << "{help " << o.help << ", version " << o.version << ", headless " << o.headless
         << ", frames " << (o.frames ? std::to_string(*o.frames) : "none") << ", seed "
         << (o.seed ? std::to_string(*o.seed) : "none") << ", prefs "
         << (o.prefs ? o.prefs->string() : "none") << ", scene " << o.scene << ", script "
         << (o.script ? o.script->string() : "none") << ", dump-state "
         << (o.dumpState ? o.dumpState->string() : "none") << ", autoplay " << o.autoplay
         << ", fps " << o.fps << ", screenshot " << (o.screenshot ? o.screenshot->string() : "none")
         << ", first-frame-stamp " << (o.firstFrameStamp ? o.firstFrameStamp->string() : "none")
         << ", window " << o.windowWidth << "x" << o.windowHeight << ", presets";
    // Presets print in their stored order with their kind, so a number 3 and a text "3" look
    // different in a failure message.
    for (const PresetValue& preset : o.presets) {
        *out << " " << preset.key << "=";
        // get_if gives null when the variant holds the other type, which leaves std::string for
        // the else branch.
        if (const auto* number = std::get_if<std::int32_t>(&preset.value)) {
            *out << *number << " (integer)";
        } else {
            *out << '"' << std::get<std::string>(preset.value) << "\" (text)";
        }
    }
    *out << "}";
}

namespace {

// A command line that must parse, with the options it gives. The arguments are views, so their
// characters must outlive the test run; string literals do.
struct GoodLine {
    const char* name;
    std::vector<std::string_view> arguments;
    Options expected;
};

// Builds the expected options from the defaults plus the given change. Whatever a case leaves out
// is thereby expected to keep its default, so a new option with a default needs no edit in the
// existing cases.
Options With(auto change) {
    Options options;
    change(options);
    return options;
}

// Test listings name a case by its name alone.
void PrintTo(const GoodLine& line, std::ostream* out) {
    *out << line.name;
}

// The fixture carries no state of its own; each case is one call of ParseOptions.
class GoodLines : public testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, GiveTheirOptions) {
    Result<Options> parsed = ParseOptions(GetParam().arguments);
    // A fatal check, because the next line takes the value, which exists only after a successful
    // parse.
    ASSERT_TRUE(parsed.IsOk()) << parsed.GetFault().message;
    // The comparison takes a complete Options, so an argument that also changed some other
    // compared field would fail the case.
    EXPECT_EQ(parsed.Value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, GoodLines,
    testing::Values(
        GoodLine{"Nothing", {}, Options{}},
        GoodLine{"HeadlessFrames", {"--headless", "--frames", "10"}, With([](Options& o) {
                     // The flag takes no value, so the argument after it is read as the next
                     // option, and --frames then takes 10 from the argument that follows.
                     o.headless = true;
                     o.frames = 10;
                 })},
        GoodLine{"ValueAfterEquals", {"--frames=0"}, With([](Options& o) { o.frames = 0; })},
        GoodLine{"LaterOptionWins", {"--frames", "5", "--frames", "7"}, With([](Options& o) {
                     // A repeated option is no error: 5 is stored first and 7 replaces it.
                     o.frames = 7;
                 })},
        GoodLine{"LargestSeed", {"--seed", "18446744073709551615"}, With([](Options& o) {
                     // This is 2 to the 64th minus 1, the top of an unsigned 64-bit seed. It fits
                     // no signed 64-bit type, hence the unsigned suffix.
                     o.seed = 18446744073709551615ULL;
                 })},
        GoodLine{"Prefs", {"--prefs", "/tmp/some where/prefs.sqlite"}, With([](Options& o) {
                     // The path arrives as one argument, so its space belongs to the value and
                     // must not split it.
                     o.prefs = "/tmp/some where/prefs.sqlite";
                 })},
        GoodLine{"SetsKeepTheirOrderAndKind",
                 {"--set", "nbPlayers=3", "--set", "PlayerOneName=Ann Lee", "--set",
                  "nbLives=-2147483648"},
                 With([](Options& o) {
                     // The key decides the kind: nbPlayers and nbLives hold 32-bit integers,
                     // PlayerOneName holds text. The lowest integer is taken from numeric_limits
                     // because -2147483648 in source is a minus applied to 2147483648, which is
                     // already too large for a 32-bit int. Repeated --set options add up in order,
                     // unlike a repeated --frames.
                     o.presets = {{"nbPlayers", 3},
                                  {"PlayerOneName", std::string("Ann Lee")},
                                  {"nbLives", std::numeric_limits<std::int32_t>::min()}};
                 })},
        GoodLine{
            "TextValueIsTakenAsItIs",
            {"--set", "WinnerName=a=b", "--set=PlayerTwoName="},
            With([](Options& o) {
                // Only the first equals sign after the key separates: WinnerName=a=b gives the key
                // WinnerName and the text a=b. With --set=PlayerTwoName= the first equals sign
                // ends the option's name, the next one ends the key, and the empty rest is a valid
                // text.
                o.presets = {{"WinnerName", std::string("a=b")}, {"PlayerTwoName", std::string()}};
            })},
        GoodLine{"Scene", {"--scene", "2"}, With([](Options& o) { o.scene = 2; })},
        GoodLine{"ScriptDumpAndAutoplay",
                 {"--script", "turn.qscript", "--dump-state=out/state.json", "--autoplay"},
                 With([](Options& o) {
                     // The script is given as a separate argument and the dump file after an
                     // equals sign; both forms must work within one line. Parsing only records the
                     // paths, so neither file has to exist for this test.
                     o.script = "turn.qscript";
                     o.dumpState = "out/state.json";
                     o.autoplay = true;
                 })},
        GoodLine{
            "ScreenshotStampAndWindow",
            {"--screenshot", "frame.png", "--first-frame-stamp=stamp.txt", "--window=1080x1920"},
            With([](Options& o) {
                o.screenshot = "frame.png";
                o.firstFrameStamp = "stamp.txt";
                // The width comes before the x and the height after it. Two different numbers are
                // used so that a swap of the two would show.
                o.windowWidth = 1080;
                o.windowHeight = 1920;
            })},
        GoodLine{"BestPlayTableFile",
                 {"--write-best-play-table", "web/best-play.table"},
                 With([](Options& o) { o.writeBestPlayTable = "web/best-play.table"; })},
        GoodLine{"FpsWithHeadless", {"--fps", "--headless"}, With([](Options& o) {
                     // --fps must not take --headless as its value; both are flags and both end up
                     // set.
                     o.fps = true;
                     o.headless = true;
                 })},
        GoodLine{"HelpAndVersion", {"--help", "--version"}, With([](Options& o) {
                     // Parsing does not stop at --help: the later --version is recorded too, and
                     // the choice between them is left to whoever uses the options.
                     o.help = true;
                     o.version = true;
                 })}),
    [](const testing::TestParamInfo<GoodLine>& test) { return test.param.name; });

// A value of 100 kB, kept here since the table holds views of its arguments.
const std::string LongValue = std::string(100000, '7') + "x";

// A command line that must be refused, with the complete message expected for it. A change of
// wording in the parser therefore has to be made here as well.
struct BadLine {
    const char* name;
    std::vector<std::string_view> arguments;
    std::string error;
};

void PrintTo(const BadLine& line, std::ostream* out) {
    *out << line.name;
}

class BadLines : public testing::TestWithParam<BadLine> {};

TEST_P(BadLines, GiveOneClearErrorLine) {
    Result<Options> parsed = ParseOptions(GetParam().arguments);
    // Fatal, since a parse that succeeded has no fault for the lines below to look at.
    ASSERT_FALSE(parsed.IsOk());
    EXPECT_EQ(parsed.GetFault().message, GetParam().error);
    // The kind is checked beside the text, because a caller can tell faults apart by kind without
    // reading the message.
    EXPECT_EQ(parsed.GetFault().kind, Fault::Kind::BadRequest);
}

// Form and range fail differently: +3 and 1.5 are not whole numbers here, while -1 is one outside
// the range. Even -0 gets the range message for options that start at 0. Values are quoted with
// newlines, quotes and control bytes escaped, which keeps the error on one line. A long value
// shows its first 120 bytes and its full size: 100000 sevens and an x make 100001. For 540x10 the
// width passes and the height is named. With two faults on a line, the earlier one is reported.
INSTANTIATE_TEST_SUITE_P(
    Options, BadLines,
    testing::Values(
        BadLine{"UnknownOption", {"--bogus"}, R"(unknown option "--bogus" (see --help))"},
        BadLine{"Argument", {"extra"}, R"(unexpected argument "extra" (see --help))"},
        BadLine{"MissingValue", {"--headless", "--frames"}, "--frames needs a value"},
        BadLine{"NotANumber", {"--frames", "abc"}, R"(--frames needs a whole number, got "abc")"},
        BadLine{"Fraction", {"--frames", "1.5"}, R"(--frames needs a whole number, got "1.5")"},
        BadLine{"PlusSign", {"--frames", "+3"}, R"(--frames needs a whole number, got "+3")"},
        BadLine{"EmptyNumber", {"--frames="}, R"(--frames needs a whole number, got "")"},
        BadLine{"NegativeFrames",
                {"--frames", "-1"},
                R"(--frames must be from 0 to 9223372036854775807, got "-1")"},
        BadLine{"NegativeZeroFrames",
                {"--frames", "-0"},
                R"(--frames must be from 0 to 9223372036854775807, got "-0")"},
        BadLine{"NegativeZeroScene",
                {"--scene", "-0"},
                R"(--scene must be from 0 to 2147483647, got "-0")"},
        BadLine{"NewlineInAValue",
                {"--frames", "1\n2"},
                R"(--frames needs a whole number, got "1\n2")"},
        BadLine{"EscapeInAValue",
                {"--frames", "\x1b[31mred"},
                R"(--frames needs a whole number, got "\x1B[31mred")"},
        BadLine{
            "QuoteInAValue", {"--frames", "a\"b"}, R"(--frames needs a whole number, got "a\"b")"},
        BadLine{"LongValueIsCut",
                {"--frames", LongValue},
                "--frames needs a whole number, got \"" + std::string(120, '7') +
                    "\"... (100001 bytes in all)"},
        BadLine{"NegativeSeed",
                {"--seed", "-1"},
                R"(--seed must be from 0 to 18446744073709551615, got "-1")"},
        BadLine{"SeedPast64Bits",
                {"--seed", "18446744073709551616"},
                R"(--seed must be from 0 to 18446744073709551615, got "18446744073709551616")"},
        BadLine{"ScenePastInt",
                {"--scene", "2147483648"},
                R"(--scene must be from 0 to 2147483647, got "2147483648")"},
        BadLine{"EmptyPrefs", {"--prefs", ""}, R"(--prefs needs a file path, got "")"},
        BadLine{"EmptyScript", {"--script="}, R"(--script needs a file path, got "")"},
        BadLine{"DumpWithoutFile", {"--dump-state"}, "--dump-state needs a value"},
        BadLine{"EmptyTableFile",
                {"--write-best-play-table="},
                R"(--write-best-play-table needs a file path, got "")"},
        BadLine{
            "WindowWithoutCross", {"--window", "540"}, R"(--window needs WIDTHxHEIGHT, got "540")"},
        BadLine{"WindowTooSmall",
                {"--window", "540x10"},
                R"(--window height must be from 64 to 8192, got "10")"},
        BadLine{"AutoplayWithValue", {"--autoplay=1"}, R"(--autoplay takes no value, got "1")"},
        BadLine{"FpsWithValue", {"--fps=60"}, R"(--fps takes no value, got "60")"},
        BadLine{"FlagWithValue", {"--headless=yes"}, R"(--headless takes no value, got "yes")"},
        BadLine{"SetWithoutEquals",
                {"--set", "nbPlayers"},
                R"(--set needs KEY=VALUE, got "nbPlayers")"},
        BadLine{"UnknownKey", {"--set", "NoSuchKey=1"}, R"(--set: unknown key "NoSuchKey")"},
        BadLine{
            "KeysAreCaseSensitive", {"--set", "nbplayers=1"}, R"(--set: unknown key "nbplayers")"},
        BadLine{"IntegerKeyWithText",
                {"--set", "nbPlayers=abc"},
                R"(--set nbPlayers needs a whole number, got "abc")"},
        BadLine{"IntegerKeyPast32Bits",
                {"--set", "HighScore=2147483648"},
                R"(--set HighScore must be from -2147483648 to 2147483647, got "2147483648")"},
        BadLine{"FirstFaultIsReported",
                {"--frames", "x", "--bogus"},
                R"(--frames needs a whole number, got "x")"}),
    [](const testing::TestParamInfo<BadLine>& test) { return test.param.name; });

}  // namespace
