// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// A line that cannot be read: its number, the line (at most its first 80
// bytes, a NUL shown as \0) and what is wrong with it.
struct ScriptError {
    int lineNumber = 0;
    std::string line;
    std::string what;
};

struct Script {
    std::vector<ScriptEvent> events;
    std::optional<ScriptError> error; // the first line that cannot be read
    // Why the script as a whole cannot be read (a read error, a folder, more
    // than kLargestScript bytes).
    std::optional<std::string> failure;
};

// The longest line a script may hold, without its line end.
inline constexpr std::size_t kLongestScriptLine = 4096;
// The largest script: the whole script is read before its first event runs,
// so its size bounds the memory it takes.
inline constexpr std::size_t kLargestScript = std::size_t{4} << 20;

// Reads a whole script from the descriptor (which stays open), never more
// than kLongestScriptLine + 1 bytes of a line at a time. Blank lines and
// lines starting with '#' are skipped. Every range except that of `draw`
// (checked when the line runs) is checked here. Reading stops at the first
// line that cannot be read (a line too long, a NUL byte, an event that cannot
// be parsed) or at the first read error.
Script ReadScript(int fd);
// The same for a script held in memory, which no size bound holds.
Script ReadScriptText(std::string_view text);

} // namespace lumostake
