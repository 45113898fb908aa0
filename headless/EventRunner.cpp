// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless/EventRunner.h"

#include "app/Program.h"
#include "views/Catalogue.h"

#include <sstream>

namespace lumostake {

namespace {

// Carries out one script event on the program and appends what came of it to the trace. RunEvent
// settles the target window, then either hands the input to the program or has StateLine or
// RecordLine write out the program's state, which it reads through a const reference. Input the
// program did not take leaves an "ignored" line instead.
std::string StateLine(const ProgramState& s)
{
    std::ostringstream line;
    line << "state activeKind=" << KindNumber(s.activeKind) << " testedNumber=" << s.testedNumber
         << " periodChoice=" << s.periodChoice << " drawCount=" << s.drawCount() << " selectedDraw=" << s.selectedDraw
         << " selectionBound=" << s.selectionBound << " newDrawIndex=" << s.newDrawIndex << " clickX=" << s.clickX
         << " clickY=" << s.clickY << " randomSet=";
    for (std::size_t i = 0; i < s.randomSet.size(); ++i) {
        // The cast makes the stream write a number even for an element of a character type.
        line << (i == 0 ? "" : ",") << static_cast<int>(s.randomSet[i]);
    }
    return line.str();
}

std::string RecordLine(const char* name, int index, const DrawRecord& record)
{
    std::string line = std::string(name) + " " + std::to_string(index);
    // to_string takes the byte as an integer, so 9 is written as a digit and not as a tab.
    for (std::uint8_t n : record.numbers) {
        line += " " + std::to_string(n);
    }
    return line;
}

} // namespace

// The result tells whether the line could be run, not whether the program reacted: an ignored
// event still returns true.
bool RunEvent(const ScriptEvent& event, Program& program, std::string& trace)
{
    const ProgramState& state = program.state();
    // The script names only kinds there are.
    const WindowKind target
        = event.kind ? AllWindows().KindOfNumber(*event.kind).value_or(state.activeKind) : state.activeKind;
    // Stays true for the events that only write to the trace, so they are not reported as ignored.
    bool reached = true;
    switch (event.type) {
    case ScriptEvent::Type::Press:
        // Ended is asked first, so a program that has ended gets no more input and the event
        // counts as ignored.
        reached = !program.Ended() && program.PressButton(target, event.id);
        break;
    case ScriptEvent::Type::Menu:
        reached = !program.Ended() && program.ChooseMenuItem(target, event.id);
        break;
    case ScriptEvent::Type::Click:
        reached = !program.Ended() && program.Click(target, event.x, event.y);
        break;
    case ScriptEvent::Type::Uncover:
        reached = !program.Ended() && program.Uncover(target);
        break;
    case ScriptEvent::Type::CloseMain:
        reached = program.CloseMain();
        break;
    case ScriptEvent::Type::State:
        trace += StateLine(state) + "\n";
        break;
    case ScriptEvent::Type::Row:
        trace += RecordLine("row", event.id, state.recentDraws.Row(event.id)) + "\n";
        break;
    case ScriptEvent::Type::Draw:
        // With 2000 draws index 1999 is written, while 2000 returns before the trace is touched.
        if (event.id >= state.drawCount()) {
            return false;
        }
        trace += RecordLine("draw", event.id, state.history.HistoryDraw(event.id)) + "\n";
        break;
    }
    if (!reached) {
        trace += "ignored " + event.text + "\n";
    }
    return true;
}

} // namespace lumostake
