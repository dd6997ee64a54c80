// Best play asked from the command line, through the real binary: the expected score of a game,
// and a position's choices best first, alike from the game's cached table and from one made
// anew; a bad position is one line and exit 2; the table written where it cannot be is exit 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/observers/JsonReader.h"
#include "support/QuinboRun.h"

namespace {

class BestPlayAnswers : public testing::Test {
protected:
    quinbo_run::Outcome Run(const std::vector<std::string>& arguments) {
        return quinbo_run::Run(folder.GetPath(), arguments);
    }

    quinbo_run::TestFolder folder{"best-play-answers"};
};

TEST_F(BestPlayAnswers, TheExpectedScoreOfAGameFromAnEmptyRecord) {
    const quinbo_run::Outcome outcome = Run({"--expected-score"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')), "254.4751580902");
    EXPECT_NE(outcome.out.find("table: "), std::string::npos);
}

TEST_F(BestPlayAnswers, TheTableWrittenWhereNoFileCanBeIsExitOne) {
    const std::string file = (folder.GetPath() / "no such folder" / "best-play.table").string();
    const quinbo_run::Outcome outcome = Run({"--write-best-play-table", file});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("cannot write the best-play table to " + file), std::string::npos)
        << outcome.err;
}

TEST_F(BestPlayAnswers, APositionsChoicesComeBestFirstAndBankOnlyFreeCategories) {
    const quinbo_run::Outcome outcome =
        Run({"--advise", R"({"record": {"five": "15", "quinbo": "0"}, "faces": [5, 5, 5, 2, 3],
             "throwsLeft": 1})"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const Result<JsonValue> answer = JsonValue::Parse(outcome.out);
    ASSERT_TRUE(answer.IsOk()) << answer.GetFault().message;
    const JsonValue& choices = answer.Value()["choices"];
    ASSERT_GT(choices.Size(), 1u);
    double previous = choices[0]["expectedTotal"].AsNumber();
    for (const JsonValue& choice : choices.AsArray()) {
        EXPECT_LE(choice["expectedTotal"].AsNumber(), previous + 1e-9);
        // The record's 15 stand in every total.
        EXPECT_GT(choice["expectedTotal"].AsNumber(), 15.0);
        previous = choice["expectedTotal"].AsNumber();
        EXPECT_NE(choice["bank"].AsString(), "five");
        EXPECT_NE(choice["bank"].AsString(), "quinbo");
        for (const JsonValue& die : choice["keep"].AsArray()) {
            EXPECT_GE(die.AsNumber(), 0);
            EXPECT_LE(die.AsNumber(), 4);
        }
    }
}

// The answer read from the game's cache of the table is the answer of the table made anew, as a
// run whose preference folder holds none makes it.
TEST_F(BestPlayAnswers, AnAdviceWithoutTheCachedTableIsTheSame) {
    const std::string position = R"({"record": {"one": "3", "large": "0"}, "faces": [2, 2, 6, 3, 4],
                                     "throwsLeft": 2})";
    const quinbo_run::Outcome cached = Run({"--advise", position});
    ASSERT_EQ(cached.status, 0) << cached.err;
    const quinbo_run::Outcome made = quinbo_run::Run(
        folder.GetPath(), {"--advise", position}, {{"XDG_DATA_HOME", folder.GetPath().string()}});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, cached.out);
    EXPECT_FALSE(
        std::filesystem::exists(folder.GetPath() / "Quinbo" / "Quinbo" / "best-play.table"));
}

TEST_F(BestPlayAnswers, ABadPositionIsOneLineAndExitTwo) {
    const char* positions[] = {
        "not json",
        R"({"faces": [1, 2, 3, 4], "throwsLeft": 1})",
        R"({"faces": [1, 2, 3, 4, 7], "throwsLeft": 1})",
        R"({"faces": [1, 2, 3, 4, 5], "throwsLeft": 3})",
        R"({"faces": [1, 2, 3, 4, 5], "throwsLeft": 1, "player": 2})",
        R"({"record": {"seven": "7"}, "faces": [1, 2, 3, 4, 5], "throwsLeft": 1})",
        R"({"record": {"one": 3}, "faces": [1, 2, 3, 4, 5], "throwsLeft": 1})",
    };
    for (const char* position : positions) {
        SCOPED_TRACE(position);
        const quinbo_run::Outcome outcome = Run({"--advise", position});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.out.empty());
        EXPECT_EQ(outcome.err.find("quinbo: --advise"), 0u) << outcome.err;
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
}

}  // namespace
