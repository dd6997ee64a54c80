// Turns quinbo's arguments into an exit status: options are checked before anything else starts.
#include "app/loop/CommandLine.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/loop/Application.h"
#include "app/loop/BestPlayAnswers.h"
#include "app/loop/Options.h"
#include "app/loop/Usage.h"
#include "host/Log.h"

int RunCommandLine(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.IsValid()) {
        hostlog::Error(parsed.error);
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("%s\n", VersionText().c_str());
        return 0;
    }
    if (parsed.options.expectedScore) {
        std::fputs(ExpectedScoreText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.advise) {
        const Advice advice = AdviseOn(*parsed.options.advise);
        if (!advice.error.empty()) {
            hostlog::Error(advice.error);
            return 2;
        }
        std::fputs(advice.json.c_str(), stdout);
        return 0;
    }
    return Application(std::move(parsed.options)).Run();
}
