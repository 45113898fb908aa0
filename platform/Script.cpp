/*
 * Reads a replay script line by line into events. ReadScript trims each line, skips blanks and
 * remarks, splits the rest into words and hands them to ParseEvent, which checks the arguments and
 * returns either an event or the reason for refusing it. Reading stops at the first refused line.
 */
#include "platform/Script.h"

#include <sstream>

namespace lumostake {

namespace {

std::string Trim(const std::string& line)
{
    const char* blanks = " \t\r\n\f\v";
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    const auto last = line.find_last_not_of(blanks);
    // "  state\r" has first 2 and last 6, so 5 characters are kept; the carriage return of a
    // Windows line goes too.
    return line.substr(first, last - first + 1);
}

// A decimal number in min..max, digits only.
std::optional<int> Number(const std::string& token, int min, int max)
{
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow.
    if (token.empty() || token.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Either event is set, or it is empty and what says why.
struct Parsed {
    std::optional<ScriptEvent> event;
    std::string what;
};

Parsed Fail(std::string what)
{
    return Parsed{std::nullopt, std::move(what)};
}

// Needs at least one word, which ReadScript ensures by skipping blank lines.
Parsed ParseEvent(const std::vector<std::string>& tokens)
{
    ScriptEvent event;
    const std::string& name = tokens[0];
    std::vector<std::string> args(tokens.begin() + 1, tokens.end());

    // Takes an optional @K off the end and then insists on exactly the fixed number of arguments,
    // so callers may index args once it reports no problem. For "click 10 20 @3" with fixed 2,
    // three arguments arrive, kind becomes 3 and two remain.
    auto takeWindow = [&](std::size_t fixed) -> std::optional<std::string> {
        if (args.size() == fixed + 1) {
            const std::string& last = args.back();
            if (last.size() < 2 || last[0] != '@') {
                return "expected @K after the arguments";
            }
            auto kind = Number(last.substr(1), 0, 13);
            if (!kind) {
                return "window kind out of range 0..13";
            }
            event.kind = *kind;
            args.pop_back();
        }
        if (args.size() != fixed) {
            return "wrong number of arguments";
        }
        return std::nullopt;
    };

    if (name == "press" || name == "menu") {
        event.type = name == "press" ? ScriptEvent::Type::Press : ScriptEvent::Type::Menu;
        if (auto problem = takeWindow(1)) {
            return Fail(*problem);
        }
        auto id = Number(args[0], 0, 65535);
        if (!id) {
            return Fail("command number out of range 0..65535");
        }
        event.id = *id;
    } else if (name == "click") {
        event.type = ScriptEvent::Type::Click;
        if (auto problem = takeWindow(2)) {
            return Fail(*problem);
        }
        auto x = Number(args[0], 0, 637);
        auto y = Number(args[1], 0, 439);
        if (!x || !y) {
            return Fail(!x ? "x out of range 0..637" : "y out of range 0..439");
        }
        event.x = *x;
        event.y = *y;
    } else if (name == "uncover") {
        event.type = ScriptEvent::Type::Uncover;
        if (args.size() > 1) {
            return Fail("wrong number of arguments");
        }
        // Here K is written bare, without "@". Left out, kind stays empty and the active window is
        // meant.
        if (args.size() == 1) {
            auto kind = Number(args[0], 0, 13);
            if (!kind) {
                return Fail("window kind out of range 0..13");
            }
            event.kind = *kind;
        }
    } else if (name == "close-main" || name == "state") {
        event.type = name == "state" ? ScriptEvent::Type::State : ScriptEvent::Type::CloseMain;
        if (!args.empty()) {
            return Fail("wrong number of arguments");
        }
    } else if (name == "row" || name == "draw") {
        event.type = name == "row" ? ScriptEvent::Type::Row : ScriptEvent::Type::Draw;
        if (args.size() != 1) {
            return Fail("wrong number of arguments");
        }
        // Rows count from 1, draws from 0.
        auto value = name == "row" ? Number(args[0], 1, 183) : Number(args[0], 0, 32767);
        if (!value) {
            return Fail(name == "row" ? "row out of range 1..183" : "draw index out of range");
        }
        event.id = *value;
    } else {
        return Fail("unknown event");
    }
    return Parsed{event, {}};
}

} // namespace

Script ReadScript(std::istream& in)
{
    Script script;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts skipped lines as well, so messages give the position in the script itself.
        ++lineNumber;
        const std::string text = Trim(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        std::istringstream words(text);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) {
            tokens.push_back(word);
        }
        Parsed parsed = ParseEvent(tokens);
        if (!parsed.event) {
            // The events read before this line stay in the script, so a caller must look at error
            // before running them.
            script.error = ScriptError{lineNumber, text, parsed.what};
            return script;
        }
        // ParseEvent sees only the words, so the line's number and text are filled in here.
        parsed.event->lineNumber = lineNumber;
        parsed.event->text = text;
        script.events.push_back(*parsed.event);
    }
    return script;
}

} // namespace lumostake
