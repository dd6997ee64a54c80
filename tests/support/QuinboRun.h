// QuinboRun: runs the built quinbo binary as a child process in a folder of the test's own, with
// its standard output and error captured, for tests of whole runs.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/SharedBestPlayTable.h"

extern char** environ;

namespace quinbo_run {

struct Outcome {
    // The exit status, or 128 + the signal that ended the process.
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// argv and envp views of the strings, ended by a null pointer.
inline std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// This process's environment changed by `changes` (an empty value removes the variable).
inline std::vector<std::string> ChangedEnvironment(
    const std::map<std::string, std::string>& changes) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        std::string text = *variable;
        if (!changes.contains(text.substr(0, text.find('=')))) {
            variables.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty()) {
            variables.push_back(name + "=" + value);
        }
    }
    return variables;
}

// Runs `program` with those arguments, its working folder set to `folder` (where relative paths
// of the arguments and of a script land), standard input empty, in this process's environment
// changed by `environment`. A failure to start is reported as a status of -1 with the reason in
// `err`.
inline Outcome RunProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                          std::vector<std::string> arguments,
                          const std::map<std::string, std::string>& environment = {}) {
    std::vector<std::string> line{program.string()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables = ChangedEnvironment(environment);

    std::filesystem::path outPath = folder / "quinbo.stdout";
    std::filesystem::path errPath = folder / "quinbo.stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    int failure = posix_spawn(&child, line[0].c_str(), &actions, nullptr, Pointers(line).data(),
                              Pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);

    Outcome outcome;
    if (failure != 0) {
        outcome.err = "cannot start " + line[0] + ": " + std::strerror(failure);
        return outcome;
    }
    int wait = 0;
    waitpid(child, &wait, 0);
    outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    return outcome;
}

// Runs the built quinbo binary, as RunProgram does, with the tests' shared best-play table in
// its preference folder.
inline Outcome Run(const std::filesystem::path& folder, std::vector<std::string> arguments,
                   const std::map<std::string, std::string>& environment = {}) {
    EnsureSharedBestPlayTable();
    return RunProgram(QUINBO_BINARY, folder, std::move(arguments), environment);
}

// A fresh, empty folder under the system's temporary folder, named for the running test and this
// process; removed when the object goes.
class TestFolder {
public:
    explicit TestFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() /
                ("quinbo-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TestFolder() { std::filesystem::remove_all(_path); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& GetPath() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace quinbo_run
