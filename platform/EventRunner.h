#pragma once

#include "platform/Script.h"

#include <string>

namespace lumostake {

class HeadlessHost;
class Program;

// Runs one script event as the headless tool replays it: the event goes to
// the program (or the trace says it was ignored, or the state, a row or a
// draw is written), then every paint it left pending runs. The lines go to
// trace. False when the line turns out unreadable as it runs (a draw index
// past the history); then nothing ran.
bool RunEvent(const ScriptEvent& event, Program& program, HeadlessHost& host, std::string& trace);

} // namespace lumostake
