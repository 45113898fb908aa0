#include "tools/DesktopModule.h"

#include "platform/DesktopProgram.h"

#include <QGuiApplication>

int lumostake_desktop_main(int argc, char** argv, void (*fontsRead)(void* context), void* context)
{
    // The installed menu entry that starts the program, so that the desktop
    // shows its name and icon for the program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(LUMOSTAKE_APP_ID));
    return lumostake::RunDesktopProgram(argc, argv, [fontsRead, context] { fontsRead(context); });
}
