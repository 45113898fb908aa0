/*
 * Answers --version first, and otherwise hands the whole command line to RunTool.
 */
#include "cli/Tool.h"
#include "tools/VersionOption.h"

int main(int argc, char** argv)
{
    if (const auto status = lumostake::AnswerVersionOption(argc, argv, "lumostake-cli")) {
        return *status;
    }
    return lumostake::RunTool(argc, argv);
}
