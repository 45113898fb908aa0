// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Tool.h"
#include "programs/VersionOption.h"

// Answers --version itself; for other arguments the tool's exit status becomes the program's own.
int main(int argc, char** argv)
{
    if (const auto status = lumostake::AnswerVersionOption(argc, argv, "lumostake-cli")) {
        return *status;
    }
    return lumostake::RunTool(argc, argv);
}
