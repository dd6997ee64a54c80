// The software rasterizer's thread count: a default only where the environment says nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/window/RasterizerThreads.h"

namespace {

// Puts LP_NUM_THREADS back as the test found it.
class ThreadsVariableKept {
public:
    ThreadsVariableKept() {
        if (const char* value = std::getenv("LP_NUM_THREADS")) {
            _saved = value;
        }
    }
    ~ThreadsVariableKept() {
        if (_saved.has_value()) {
            setenv("LP_NUM_THREADS", _saved->c_str(), 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
    }
    ThreadsVariableKept(const ThreadsVariableKept&) = delete;
    ThreadsVariableKept& operator=(const ThreadsVariableKept&) = delete;

private:
    std::optional<std::string> _saved;
};

TEST(RasterizerThreads, AnUnsetEnvironmentGetsTheDefault) {
    const ThreadsVariableKept kept;
    unsetenv("LP_NUM_THREADS");
    EXPECT_TRUE(DefaultRasterizerThreads());
    const char* value = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(value, nullptr);
    const int threads = std::atoi(value);
    EXPECT_GE(threads, 1);
    EXPECT_LE(threads, RasterizerThreadsDefault);
}

TEST(RasterizerThreads, AValueTheEnvironmentSetsIsKept) {
    const ThreadsVariableKept kept;
    // Zero included: llvmpipe then draws on the calling thread, and that choice is the player's.
    for (const char* set : {"13", "1", "0", ""}) {
        setenv("LP_NUM_THREADS", set, 1);
        EXPECT_FALSE(DefaultRasterizerThreads()) << "set to \"" << set << "\"";
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), set);
    }
}

}  // namespace
