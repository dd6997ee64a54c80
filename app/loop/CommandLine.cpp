// Turns quinbo's arguments into an exit status: options are checked before anything else starts.
#include "app/loop/CommandLine.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/loop/Application.h"
#include "app/loop/BestPlayAnswers.h"
#include "app/loop/Options.h"
#include "app/loop/Usage.h"
#include "host/Log.h"

namespace {

// Prints the answer and exits 0, or says its fault in one line and exits with its status.
int PrintAnswer(const Result<std::string>& answer) {
    if (!answer.IsOk()) {
        hostlog::Error(answer.GetFault().message);
        return ExitStatusOf(answer.GetFault());
    }
    std::fputs(answer.Value().c_str(), stdout);
    return 0;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    Result<Options> parsed = ParseOptions(arguments);
    if (!parsed.IsOk()) {
        hostlog::Error(parsed.GetFault().message);
        return ExitStatusOf(parsed.GetFault());
    }
    if (parsed->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed->version) {
        std::printf("%s\n", VersionText().c_str());
        return 0;
    }
    if (parsed->expectedScore) {
        std::fputs(ExpectedScoreText().c_str(), stdout);
        return 0;
    }
    if (parsed->writeBestPlayTable) {
        return PrintAnswer(WriteBestPlayTable(*parsed->writeBestPlayTable));
    }
    if (parsed->advise) {
        return PrintAnswer(AdviseOn(*parsed->advise));
    }
    return Application(std::move(parsed).Value()).Run();
}

int ExitStatusOf(const Fault& fault) {
    return fault.kind == Fault::Kind::BadRequest ? 2 : 1;
}
