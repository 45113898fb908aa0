// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "headless/Script.h"

#include <string>

namespace lumostake {

class Program;

// Runs one script event as the headless tool replays it: the event goes to
// the program, which runs the paints it left pending before it returns (or
// the trace says it was ignored, or the state, a row or a draw is written).
// The lines go to trace. False when the line turns out unreadable as it runs (a draw index
// past the history); then nothing ran.
bool RunEvent(const ScriptEvent& event, Program& program, std::string& trace);

} // namespace lumostake
