#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace lumostake {

// One event of a replay script.
struct ScriptEvent {
    enum class Type { Press, Menu, Click, Uncover, CloseMain, State, Row, Draw };

    Type type = Type::State;
    int lineNumber = 0;
    std::string text; // the event as written, without surrounding blanks
    int id = 0; // press, menu: the command number; row: K; draw: I
    int x = 0; // click
    int y = 0; // click
    std::optional<int> kind; // @K, or uncover's K
};

struct ScriptError {
    int lineNumber = 0;
    std::string line;
    std::string what;
};

struct Script {
    std::vector<ScriptEvent> events;
    std::optional<ScriptError> error; // the first line that cannot be read
};

// Reads a whole script. Blank lines and lines starting with '#' are skipped.
// Every range except that of `draw` (checked when the line runs) is checked
// here.
Script ReadScript(std::istream& in);

} // namespace lumostake
