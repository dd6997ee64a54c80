// The default goes through the environment because that is the only way llvmpipe takes it; a
// value set there by the player or a test always wins.
#include "host/window/RasterizerThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr const char* ThreadsVariable = "LP_NUM_THREADS";

}  // namespace

bool DefaultRasterizerThreads() {
    if (std::getenv(ThreadsVariable) != nullptr) {
        return false;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    const int threads = cores == 0 ? RasterizerThreadsDefault
                                   : std::min(RasterizerThreadsDefault, static_cast<int>(cores));
    return setenv(ThreadsVariable, std::to_string(threads).c_str(), 0) == 0;
}
