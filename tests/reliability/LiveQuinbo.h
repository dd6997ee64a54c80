// LiveQuinbo: the built quinbo binary as a child process whose standard output is read line by
// line while it runs, so that a test can act (kill it, say) the moment it reports progress.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/QuinboRun.h"

class LiveQuinbo {
public:
    // Starts QUINBO_BINARY with those arguments in `folder`, standard error to a file there.
    LiveQuinbo(const std::filesystem::path& folder, std::vector<std::string> arguments) {
        int pipeEnds[2];
        // Close-on-exec, so that children started meanwhile by other threads do not hold the
        // write end open.
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            _error = std::strerror(errno);
            return;
        }
        _out = pipeEnds[0];
        std::vector<std::string> line{QUINBO_BINARY};
        line.insert(line.end(), arguments.begin(), arguments.end());
        std::vector<std::string> variables = quinbo_run::ChangedEnvironment({});
        const std::filesystem::path errPath = folder / "quinbo.stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int failure =
            posix_spawn(&_pid, line[0].c_str(), &actions, nullptr,
                        quinbo_run::Pointers(line).data(), quinbo_run::Pointers(variables).data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (failure != 0) {
            _pid = -1;
            _error = std::strerror(failure);
        }
        _errPath = errPath;
    }
    ~LiveQuinbo() {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            Wait();
        }
        if (_out >= 0) {
            close(_out);
        }
    }
    LiveQuinbo(const LiveQuinbo&) = delete;
    LiveQuinbo& operator=(const LiveQuinbo&) = delete;

    bool IsStarted() const { return _pid > 0; }
    const std::string& GetError() const { return _error; }

    // The next whole line of standard output, waiting at most that long; empty at the end of the
    // output or when the wait runs out.
    std::optional<std::string> ReadLine(int timeoutMs) {
        while (true) {
            if (std::size_t end = _buffer.find('\n'); end != std::string::npos) {
                std::string line = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                return line;
            }
            if (_out < 0 || !Fill(timeoutMs)) {
                return std::nullopt;
            }
        }
    }

    // Every line still to come, once the process has ended.
    std::vector<std::string> RemainingLines() {
        std::vector<std::string> lines;
        while (std::optional<std::string> line = ReadLine(5000)) {
            lines.push_back(*line);
        }
        return lines;
    }

    void Kill() { kill(_pid, SIGKILL); }

    // The exit status, or 128 + the signal that ended the process.
    int Wait() {
        if (_pid <= 0) {
            return _status;
        }
        int wait = 0;
        waitpid(_pid, &wait, 0);
        _pid = -1;
        _status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
        return _status;
    }

    std::string ErrorOutput() const { return quinbo_run::ReadFile(_errPath); }

private:
    // Reads what has arrived; false at the end of the output or when nothing came in time.
    bool Fill(int timeoutMs) {
        pollfd ready{_out, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0) {
            return false;
        }
        char chunk[4096];
        const ssize_t got = read(_out, chunk, sizeof chunk);
        if (got <= 0) {
            close(_out);
            _out = -1;
            return false;
        }
        _buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    pid_t _pid = -1;
    int _out = -1;
    int _status = -1;
    std::string _buffer;
    std::string _error;
    std::filesystem::path _errPath;
};
