// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopProgram.h"
#include "programs/VersionOption.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    if (const auto status = lumostake::AnswerVersionOption(argc, argv, "lumostake")) {
        return *status;
    }
    // The installed menu entry that starts the program, so that the desktop
    // shows its name and icon for the program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(LUMOSTAKE_APP_ID));
    return lumostake::RunDesktopProgram(argc, argv);
}
