#include "platform/Replay.h"

int main(int argc, char** argv)
{
    return lumostake::RunCli(argc, argv);
}
