#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// A fresh folder under the temporary directory, removed at the end of the test.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = ::testing::TempDir() + "lumostake-XXXXXX";
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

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
    std::istringstream in(result.out);
    for (std::string line; std::getline(in, line);) {
        result.lines.push_back(line);
    }
    for (const char* suffix : {".script", ".out", ".err", ".history"}) {
        std::remove((base + suffix).c_str());
    }
    return result;
}

// The lines after the main window's first paint.
inline std::vector<std::string> AfterStartUp(const ReplayResult& result)
{
    std::vector<std::string> lines = result.lines;
    const std::size_t startUp = 5;
    if (lines.size() >= startUp) {
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(startUp));
    }
    return lines;
}

// The lines that are not drawing lines (open, close, erase, paint, end,
// grey, enable, dialog, ignored, state, ...).
inline std::vector<std::string> EventLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        const std::string word = line.substr(0, line.find(' '));
        if (word != "line" && word != "text" && word != "frame" && word != "fillframe" && word != "bitmap") {
            kept.push_back(line);
        }
    }
    return kept;
}

} // namespace lumostake::testing
