#include "platform/DesktopProgram.h"

int main(int argc, char** argv)
{
    return lumostake::RunDesktopProgram(argc, argv);
}
