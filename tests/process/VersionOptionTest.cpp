// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplaySupport.h"
#include "resources/DesktopUsage.h"
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace lumostake {
namespace {

using testing::ReadWhole;
using testing::TempDir;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with the arguments and no display at all, its standard
// output going to the file `out` (in dir) unless redirected otherwise.
ProgramRun RunProgram(
    const TempDir& dir, const std::string& program, const std::string& arguments, const std::string& out = "")
{
    const std::string outFile = out.empty() ? dir.File("out") : out;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + program + " " + arguments
        + " >" + outFile + " 2>" + dir.File("err");
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = out.empty() ? ReadWhole(outFile) : "";
    run.err = ReadWhole(dir.File("err"));
    return run;
}

struct Program {
    const char* path;
    const char* name;
};
// The desktop program where the build has one (on Qt).
constexpr Program kPrograms[] = {
#ifdef LUMOSTAKE_DESKTOP
    {LUMOSTAKE_DESKTOP, "lumostake"},
#endif
    {LUMOSTAKE_CLI, "lumostake-cli"},
};

TEST(VersionOptionTest, BothProgramsNameThemselvesAndTheBuildsVersion)
{
    const TempDir dir;
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        // Answered before anything else: no display is needed, and what
        // follows the option is not looked at.
        for (const char* arguments : {"--version", "--version --no-such-option"}) {
            SCOPED_TRACE(arguments);
            const ProgramRun run = RunProgram(dir, program.path, arguments);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, std::string(program.name) + " " + std::string(kProgramVersion) + "\n");
            EXPECT_EQ(run.err, "");
        }
    }
}

#ifdef LUMOSTAKE_DESKTOP
// The desktop program's usage, answered before a display is looked for.
TEST(VersionOptionTest, TheDesktopProgramsHelpIsItsUsage)
{
    const TempDir dir;
    for (const char* arguments : {"--help", "-h", "--help -platform xcb"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = RunProgram(dir, LUMOSTAKE_DESKTOP, arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, kDesktopUsage);
        EXPECT_EQ(run.err, "");
    }
    const ProgramRun full = RunProgram(dir, LUMOSTAKE_DESKTOP, "--help", "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "lumostake: cannot write the usage\n");
}
#endif

TEST(VersionOptionTest, AVersionThatCannotBeWrittenFails)
{
    const TempDir dir;
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const ProgramRun run = RunProgram(dir, program.path, "--version", "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string(program.name) + ": cannot write the version\n");
    }
}

} // namespace
} // namespace lumostake
