// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "resources/Resources.h"
#include "support/TempDir.h"
#include "support/Trace.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumostake::testing {

struct ReplayResult {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> lines;
};

inline std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// The arguments, then more.
inline std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A store file at path that holds history.
inline void WriteStore(const std::string& path, const DrawHistory& history)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto bytes = history.Bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A store file at path that holds the built-in history, for the verbs that
// only read a history (a --history FILE that is not there is an error for
// them); its bytes.
inline std::string WriteBuiltinStore(const std::string& path)
{
    const std::span<const std::uint8_t> bytes = BuiltinHistoryBytes();
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return text;
}

// A store of the built-in history, which the verbs under test read and
// never write.
class BuiltinStoreTest : public ::testing::Test {
protected:
    // The verb, the store, then the arguments, so that the case's last
    // argument stays last.
    std::vector<std::string> On(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin() + 1, {"--history", store_});
        return arguments;
    }
    void SetUp() override { builtinBytes_ = WriteBuiltinStore(store_); }
    void TearDown() override { EXPECT_EQ(ReadWhole(store_), builtinBytes_); }

    TempDir dir_;
    std::string store_ = dir_.File("h.bin");
    std::string builtinBytes_;
};

// For the prepare step of RunTool: the tool runs as the user nobody when the
// tests run as root, whom no file mode stops, so that a file's mode holds
// as it does for a user. The folders the tool is given must let that user
// in (OpenToAll).
inline void AsAUserWhomModesHold()
{
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        _exit(125);
    }
}

// Lets every user into the folder (a TempDir is its owner's alone).
inline void OpenToAll(const std::string& folder)
{
    ::chmod(folder.c_str(), 0777);
}

// Runs lumostake-cli replay on the script with the given extra arguments; the
// store defaults to a missing file in a fresh folder so that no user store is
// touched.
inline ReplayResult Replay(const std::string& script, const std::string& arguments = "--clock 00:00:00.00")
{
    static int counter = 0;
    const std::string base
        = ::testing::TempDir() + "replay-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    {
        std::ofstream(base + ".script") << script;
    }
    std::string command = std::string(LUMOSTAKE_CLI) + " replay " + base + ".script " + arguments;
    if (arguments.find("--history") == std::string::npos) {
        command += " --history " + base + ".history";
    }
    command += " >" + base + ".out 2>" + base + ".err";
    ReplayResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadWhole(base + ".out");
    result.err = ReadWhole(base + ".err");
    result.lines = SplitLines(result.out);
    for (const char* suffix : {".script", ".out", ".err", ".history"}) {
        std::remove((base + suffix).c_str());
    }
    return result;
}

// Runs lumostake-cli with exactly these arguments, the input on its standard
// input, and standard output and error caught through pipes (which no
// file-size limit holds). In the child, prepare runs just before the tool
// starts; SIGXFSZ is at its default there, as in a fresh shell. status is -1
// when the tool was killed, signal then says by which signal.
struct ToolRun : ReplayResult {
    int signal = 0;
};
inline ToolRun RunTool(
    const std::vector<std::string>& arguments, const std::string& input = {}, const std::function<void()>& prepare = {})
{
    int in[2];
    int out[2];
    int err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
        if (prepare) {
            prepare();
        }
        std::vector<char*> argv;
        std::string tool = LUMOSTAKE_CLI;
        argv.push_back(tool.data());
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // A tool that stops reading early makes the write fail, not this process end.
    std::signal(SIGPIPE, SIG_IGN);
    // The input is written while the outputs are read, so that neither side
    // waits for the other.
    std::size_t written = 0;
    int inFd = in[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    ToolRun run;
    std::string* targets[2] = {&run.out, &run.err};
    int fds[2] = {out[0], err[0]};
    int open = 2;
    while (open > 0) {
        pollfd polled[3];
        nfds_t count = 0;
        for (int i = 0; i < 2; ++i) {
            if (fds[i] >= 0) {
                polled[count++] = pollfd{fds[i], POLLIN, 0};
            }
        }
        if (inFd >= 0) {
            polled[count++] = pollfd{inFd, POLLOUT, 0};
        }
        if (poll(polled, count, -1) < 0) {
            break;
        }
        for (nfds_t p = 0; p < count; ++p) {
            if (polled[p].revents == 0) {
                continue;
            }
            if (polled[p].fd == inFd) {
                const ssize_t n = write(inFd, input.data() + written, input.size() - written);
                written += n > 0 ? static_cast<std::size_t>(n) : 0;
                if (n < 0 || written == input.size()) {
                    close(inFd);
                    inFd = -1;
                }
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                if (polled[p].fd == fds[i]) {
                    char buffer[65536];
                    const ssize_t n = read(fds[i], buffer, sizeof buffer);
                    if (n <= 0) {
                        close(fds[i]);
                        fds[i] = -1;
                        --open;
                    } else {
                        targets[i]->append(buffer, static_cast<std::size_t>(n));
                    }
                }
            }
        }
    }
    if (inFd >= 0) {
        close(inFd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.lines = SplitLines(run.out);
    return run;
}

// A click on the centre of number n in the data entry grid.
inline std::string ClickOn(int n)
{
    return "click " + std::to_string(41 * ((n - 1) / 7) + 79) + " " + std::to_string(39 * ((n - 1) % 7) + 158) + "\n";
}

// From the main window: the data-entry date selector, row 183 (the new draw),
// the entry window, the numbers 1 9 17 25 33 36, saved.
inline std::string SaveNewDrawScript()
{
    return "press 1006\npress 1025\npress 1023\n" + ClickOn(1) + ClickOn(9) + ClickOn(17) + ClickOn(25) + ClickOn(33)
        + ClickOn(36) + "press 1000 @13\n";
}

} // namespace lumostake::testing
