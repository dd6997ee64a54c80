// The script parser: every kind of line gives its command, and every kind of bad line gives the
// line it stands on and the one message the user sees.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/drivers/Script.h"

namespace {

using Kind = ScriptCommand::Kind;

// Checks the script parser with two tables of cases: good scripts, each paired with the commands
// it must give, and bad scripts, each paired with the line and message of its fault. Each table
// feeds one parameterised test, which hands the text to Script::Parse and compares the whole
// outcome. Expected commands are built by this helper, which starts from a default ScriptCommand,
// sets kind and line, then lets a callable fill in what the case is about. Fields a case leaves
// alone are therefore expected to keep their defaults.
ScriptCommand Command(Kind kind, int line, auto change) {
    ScriptCommand command;
    command.kind = kind;
    command.line = line;
    // Runs last, on the command about to be returned, so the callable sees kind and line already
    // set and has the final word on every field.
    change(command);
    return command;
}

// For commands whose other fields should all equal the defaults. "quit" has no arguments to
// record, while "frames 0" passes only as long as the default frame count is what a parsed 0
// gives.
ScriptCommand Command(Kind kind, int line) {
    return Command(kind, line, [](ScriptCommand&) {});
}

// One row of the good table. The rows are brace-initialised by position, so the order of the
// fields must match the order in the table.
struct GoodScript {
    // Becomes the last part of the test's name through the lambda at the end of the table, so it
    // must be unique there and made of letters and digits that GoogleTest accepts.
    const char* name;
    std::string text;
    // Commands in script order. An empty list still means a successful parse: an empty script, or
    // one of blanks and comments only, is no fault.
    std::vector<ScriptCommand> expected;
};

// GoogleTest finds this overload through the parameter's namespace, so it has to stay beside the
// struct. Without it a failing case would be shown as a dump of the struct's raw bytes.
void PrintTo(const GoodScript& script, std::ostream* out) {
    *out << script.name;
}

// Adds nothing to the GoogleTest base, but a class of its own gives the good cases a suite
// separate from the bad ones, with its own parameter type.
class GoodScripts : public testing::TestWithParam<GoodScript> {};

TEST_P(GoodScripts, GiveTheirCommandsWithTheirLines) {
    Result<Script> script = Script::Parse(GetParam().text);
    // Has to be an ASSERT: it leaves the test before the next line reaches into a result that
    // holds no script. The fault is read only when the check fails, as the streamed message is not
    // evaluated otherwise.
    ASSERT_TRUE(script.IsOk()) << script.GetFault().message;
    // Compares the whole vector, so a missing, additional or reordered command fails as well as a
    // wrong field.
    EXPECT_EQ(script->GetCommands(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Script, GoodScripts,
    testing::Values(GoodScript{"Empty", "", {}},
                    GoodScript{"BlankAndCommentLinesOnly", "\n   \n# a comment\n\t# another\n", {}},
                    GoodScript{"Frames",
                               "frames 10\nframes 0",
                               {Command(Kind::Frames, 1, [](auto& c) { c.frames = 10; }),
                                Command(Kind::Frames, 2)}},
                    GoodScript{"WaitTakesWholeAndDecimalSeconds",
                               "wait 2\nwait 0.25\nwait .5",
                               {Command(Kind::Wait, 1, [](auto& c) { c.seconds = 2.0; }),
                                Command(Kind::Wait, 2, [](auto& c) { c.seconds = 0.25; }),
                                Command(Kind::Wait, 3, [](auto& c) { c.seconds = 0.5; })}},
                    GoodScript{"TapCountsFromZeroByDefault",
                               "tap marbleWhite\ntap marbleWhite 3",
                               {Command(Kind::Tap, 1, [](auto& c) { c.name = "marbleWhite"; }),
                                Command(Kind::Tap, 2,
                                        [](auto& c) {
                                            c.name = "marbleWhite";
                                            // Only the second tap sets an index; the first relies
                                            // on the default to stand for a tap without a number.
                                            c.index = 3;
                                        })}},
                    GoodScript{"PressAndSwitch",
                               "press Roll\nswitch MusicSwitch off\nswitch SfxSwitch on",
                               {Command(Kind::Press, 1, [](auto& c) { c.name = "Roll"; }),
                                Command(Kind::Switch, 2, [](auto& c) { c.name = "MusicSwitch"; }),
                                Command(Kind::Switch, 3,
                                        [](auto& c) {
                                            c.name = "SfxSwitch";
                                            // Set only for "on". The "off" line before it expects
                                            // the default, so that case depends on a new command
                                            // being switched off.
                                            c.on = true;
                                        })}},
                    GoodScript{"TypeTakesTheRestOfTheLineWithoutOuterBlanks",
                               "type NameField   Ann  Lee \t",
                               {Command(Kind::Type, 1,
                                        [](auto& c) {
                                            c.name = "NameField";
                                            // The three blanks before the text and the blank and
                                            // tab after it are dropped, but the two blanks between
                                            // the words stay.
                                            c.text = "Ann  Lee";
                                        })}},
                    GoodScript{"FilesAndQuit",
                               "screenshot shot.png\ndump out/state.json\nquit",
                               {Command(Kind::Screenshot, 1, [](auto& c) { c.name = "shot.png"; }),
                                Command(Kind::Dump, 2, [](auto& c) { c.name = "out/state.json"; }),
                                Command(Kind::Quit, 3)}},
                    GoodScript{"EchoKeepsTheRestOfTheLine",
                               "echo  step 3 done  ",
                               {Command(Kind::Echo, 1, [](auto& c) { c.text = "step 3 done"; })}},
                    GoodScript{"ClickObjectCountsFromZeroByDefault",
                               "click-object Roll\nclick-object marbleWhite 2",
                               {Command(Kind::ClickObject, 1, [](auto& c) { c.name = "Roll"; }),
                                Command(Kind::ClickObject, 2,
                                        [](auto& c) {
                                            c.name = "marbleWhite";
                                            c.index = 2;
                                        })}},
                    GoodScript{"ScrollTakesSignedDistances",
                               "scroll ScoreSheetViewport 120\nscroll ScoreSheetViewport -40.5\n"
                               "scroll ScoreSheetViewport +.5",
                               {Command(Kind::Scroll, 1,
                                        [](auto& c) {
                                            c.name = "ScoreSheetViewport";
                                            c.scrollBy = 120.0;
                                        }),
                                Command(Kind::Scroll, 2,
                                        [](auto& c) {
                                            c.name = "ScoreSheetViewport";
                                            // The distances and seconds in this table, such as
                                            // -40.5 and 0.25, have exact binary forms, so they can
                                            // be compared without a tolerance.
                                            c.scrollBy = -40.5;
                                        }),
                                Command(Kind::Scroll, 3,
                                        [](auto& c) {
                                            c.name = "ScoreSheetViewport";
                                            // Written "+.5" in the script: an explicit plus and a
                                            // missing leading digit are both accepted.
                                            c.scrollBy = 0.5;
                                        })}},
                    GoodScript{
                        "KeyNamesTheKeysTheGameAnswers",
                        "key Enter\nkey Tab\nkey Escape\nkey AC_BACK\nkey Backspace",
                        {Command(Kind::Key, 1, [](auto& c) { c.key = KeyName::Enter; }),
                         Command(Kind::Key, 2, [](auto& c) { c.key = KeyName::Tab; }),
                         Command(Kind::Key, 3, [](auto& c) { c.key = KeyName::Escape; }),
                         Command(Kind::Key, 4, [](auto& c) { c.key = KeyName::AcBack; }),
                         Command(Kind::Key, 5, [](auto& c) { c.key = KeyName::Backspace; })}},
                    GoodScript{"CommentsEndLinesAndBlanksAndCarriageReturnsAreIgnored",
                               "\r\n  press   Bank   # bank it\r\n\n\tframes\t3#three\r\n",
                               {Command(Kind::Press, 2, [](auto& c) { c.name = "Bank"; }),
                                Command(Kind::Frames, 4, [](auto& c) { c.frames = 3; })}}),
    [](const testing::TestParamInfo<GoodScript>& test) { return test.param.name; });

// One row of the bad table, again filled by position. It holds a single line and message because
// parsing reports one fault even when several lines are bad.
struct BadScript {
    const char* name;
    std::string text;
    int line;
    // The message without its line prefix, which the test puts in front.
    std::string error;
};

void PrintTo(const BadScript& script, std::ostream* out) {
    *out << script.name;
}

class BadScripts : public testing::TestWithParam<BadScript> {};

// Pins the full wording, usage hint included, so a changed message in the parser needs the same
// change in this table.
TEST_P(BadScripts, NameTheLineAndWhatIsWrongWithIt) {
    Result<Script> script = Script::Parse(GetParam().text);
    // Stops here if the script parsed after all, since the checks below read a fault that would
    // not exist.
    ASSERT_FALSE(script.IsOk());
    EXPECT_EQ(script.GetFault().message, std::to_string(GetParam().line) + ": " + GetParam().error);
    // The same kind is expected for every row, whether the command is unknown or an argument is
    // missing, malformed or left over.
    EXPECT_EQ(script.GetFault().kind, Fault::Kind::BadRequest);
}

INSTANTIATE_TEST_SUITE_P(
    Script, BadScripts,
    testing::Values(
        BadScript{"UnknownCommand", "frames 1\n\n# fine so far\njump 3\n", 4,
                  R"(unknown command "jump")"},
        BadScript{"CommandsAreCaseSensitive", "Press Roll", 1, R"(unknown command "Press")"},
        BadScript{"MissingCount", "frames", 1, "frames: missing N (usage: frames N)"},
        BadScript{"NegativeCount", "frames -2", 1,
                  R"(frames: N must be a whole number from 0, got "-2" (usage: frames N))"},
        BadScript{"FractionalCount", "frames 1.5", 1,
                  R"(frames: N must be a whole number from 0, got "1.5" (usage: frames N))"},
        BadScript{"CountPast64Bits", "frames 9223372036854775808", 1,
                  "frames: N must be a whole number from 0, got \"9223372036854775808\" "
                  "(usage: frames N)"},
        BadScript{"MissingSeconds", "press Roll\nwait   # how long?", 2,
                  "wait: missing SECONDS (usage: wait SECONDS)"},
        BadScript{
            "SecondsWithExponent", "wait 1e3", 1,
            R"(wait: SECONDS must be a number of seconds from 0, got "1e3" (usage: wait SECONDS))"},
        BadScript{
            "NegativeSeconds", "wait -1", 1,
            R"(wait: SECONDS must be a number of seconds from 0, got "-1" (usage: wait SECONDS))"},
        BadScript{
            "SecondsWithTwoPoints", "wait 1.2.3", 1,
            R"(wait: SECONDS must be a number of seconds from 0, got "1.2.3" (usage: wait SECONDS))"},
        BadScript{"TapWithoutName", "tap", 1, "tap: missing NAME (usage: tap NAME [K])"},
        BadScript{"TapWithBadIndex", "tap marbleWhite first", 1,
                  R"(tap: K must be a whole number from 0, got "first" (usage: tap NAME [K]))"},
        BadScript{"TapWithExtraArgument", "tap marbleWhite 1 2", 1,
                  R"(tap: extra argument "2" (usage: tap NAME [K]))"},
        BadScript{"PressWithExtraArgument", "press Roll now", 1,
                  R"(press: extra argument "now" (usage: press NAME))"},
        BadScript{"SwitchWithoutState", "switch MusicSwitch", 1,
                  "switch: missing on|off (usage: switch NAME on|off)"},
        BadScript{"SwitchWithBadState", "switch MusicSwitch yes", 1,
                  R"(switch: expected on or off, got "yes" (usage: switch NAME on|off))"},
        BadScript{"TypeWithoutText", "type NameField  # nothing", 1,
                  "type: missing TEXT (usage: type NAME TEXT)"},
        BadScript{"DumpWithoutFile", "dump", 1, "dump: missing FILE (usage: dump FILE)"},
        BadScript{"EchoWithoutText", "echo", 1, "echo: missing TEXT (usage: echo TEXT)"},
        BadScript{"ClickWithoutY", "click 10", 1, R"(click: missing Y (usage: click X Y))"},
        BadScript{"ClickAtANegativePoint", "click -1 4", 1,
                  R"(click: X must be a whole number from 0, got "-1" (usage: click X Y))"},
        BadScript{"ClickObjectWithoutName", "click-object", 1,
                  "click-object: missing NAME (usage: click-object NAME [K])"},
        BadScript{
            "ClickObjectWithBadIndex", "click-object marbleWhite -1", 1,
            R"(click-object: K must be a whole number from 0, got "-1" (usage: click-object NAME [K]))"},
        BadScript{"KeyWithoutName", "key", 1, "key: missing NAME (usage: key NAME)"},
        BadScript{"KeyOfAnotherName", "key enter", 1,
                  "key: NAME must be Enter, Tab, Escape, AC_BACK or Backspace, got \"enter\" "
                  "(usage: key NAME)"},
        BadScript{"ScrollWithoutDistance", "scroll ScoreSheetViewport", 1,
                  "scroll: missing DY (usage: scroll NAME DY)"},
        BadScript{
            "ScrollByAWord", "scroll ScoreSheetViewport down", 1,
            R"(scroll: DY must be a number of screen units, got "down" (usage: scroll NAME DY))"},
        BadScript{
            "ScrollWithTwoSigns", "scroll ScoreSheetViewport --5", 1,
            R"(scroll: DY must be a number of screen units, got "--5" (usage: scroll NAME DY))"},
        BadScript{"ScrollWithExtraArgument", "scroll ScoreSheetViewport 5 px", 1,
                  R"(scroll: extra argument "px" (usage: scroll NAME DY))"},
        BadScript{"ScreenshotWithTwoFiles", "screenshot a.png b.png", 1,
                  R"(screenshot: extra argument "b.png" (usage: screenshot FILE))"},
        BadScript{"QuitWithArgument", "quit now", 1, R"(quit: extra argument "now" (usage: quit))"},
        BadScript{
            "FirstFaultIsReported", "frames 1\nwait x\njump", 2,
            R"(wait: SECONDS must be a number of seconds from 0, got "x" (usage: wait SECONDS))"}),
    [](const testing::TestParamInfo<BadScript>& test) { return test.param.name; });

}  // namespace
