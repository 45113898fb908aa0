// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless/Script.h"

#include "data/FileSystem.h"
#include "views/Catalogue.h"

#include <cerrno>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace lumostake {

namespace {

// Reads a replay script into events and stops at the first line that cannot be read. ReadScript
// passes blocks from a descriptor, and ReadScriptText a whole text, to TakeBytes, which keeps the
// unfinished line and its number between calls. TakeLine checks, trims and splits a line, and
// ParseEvent makes an event of its words. A last line without a line end stays behind in the line
// buffer, so both readers take it themselves at the end.
std::string Trim(const std::string& line)
{
    const char* blanks = " \t\r\n\f\v";
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    const auto last = line.find_last_not_of(blanks);
    return line.substr(first, last - first + 1);
}

// A decimal number in min..max, digits only.
std::optional<int> Number(const std::string& token, int min, int max)
{
    // At most nine digits, leading zeros included, so the value stays within 999999999 and the sum
    // below cannot overflow an int.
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

// Either event is set, or what says why the words are not an event.
struct Parsed {
    std::optional<ScriptEvent> event;
    std::string what;
};

Parsed Fail(std::string what)
{
    return Parsed{std::nullopt, std::move(what)};
}

// A window kind in a script is its number.
int LastKindNumber()
{
    return AllWindows().HighestKindNumber();
}

std::string KindOutOfRange()
{
    return "window kind out of range 0.." + std::to_string(LastKindNumber());
}

// Needs at least one word, which TakeLine ensures by skipping blank lines before it splits.
Parsed ParseEvent(const std::vector<std::string>& tokens)
{
    ScriptEvent event;
    const std::string& name = tokens[0];
    std::vector<std::string> args(tokens.begin() + 1, tokens.end());

    // Takes an optional @K off the end, where fixed is the number of arguments without it. For
    // "press 5 @2" fixed is 1 and there are two arguments, so kind becomes 2 and only 5 is left.
    // Returns what is wrong, or nothing when the arguments fit.
    auto takeWindow = [&](std::size_t fixed) -> std::optional<std::string> {
        if (args.size() == fixed + 1) {
            const std::string& last = args.back();
            if (last.size() < 2 || last[0] != '@') {
                return "expected @K after the arguments";
            }
            auto kind = Number(last.substr(1), 0, LastKindNumber());
            if (!kind) {
                return KindOutOfRange();
            }
            event.kind = *kind;
            args.pop_back();
        }
        // From here on the count is exact, so the callers can index args up to fixed - 1.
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
        // When both are out of range, only x is reported.
        if (!x || !y) {
            return Fail(!x ? "x out of range 0..637" : "y out of range 0..439");
        }
        event.x = *x;
        event.y = *y;
    } else if (name == "uncover") {
        event.type = ScriptEvent::Type::Uncover;
        // The kind is a bare number here, without @, and stays unset when it is left out.
        if (args.size() > 1) {
            return Fail("wrong number of arguments");
        }
        if (args.size() == 1) {
            auto kind = Number(args[0], 0, LastKindNumber());
            if (!kind) {
                return Fail(KindOutOfRange());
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

// The line as a message shows it: at most its first 80 bytes, a NUL as \0.
std::string Shown(const std::string& line)
{
    constexpr std::size_t kShown = 80;
    std::string shown;
    // The limit counts bytes of the line, so a NUL uses one of the 80 though it shows as two
    // characters.
    for (std::size_t i = 0; i < line.size() && i < kShown; ++i) {
        shown += line[i] == '\0' ? std::string("\\0") : std::string(1, line[i]);
    }
    return line.size() > kShown ? shown + "..." : shown;
}

// Takes one line: its events go to the script; false when it cannot be read.
bool TakeLine(Script& script, int lineNumber, const std::string& line)
{
    // Looked for before the length and before trimming, so the column counts from 1 in the line as
    // read: a NUL after "ab" is at column 3.
    if (const std::size_t nul = line.find('\0'); nul != std::string::npos) {
        script.error = ScriptError{lineNumber, Shown(line), "a NUL byte at column " + std::to_string(nul + 1)};
        return false;
    }
    // TakeBytes hands over a line that is too long at byte 4097, so this may be only its
    // beginning.
    if (line.size() > kLongestScriptLine) {
        script.error
            = ScriptError{lineNumber, Shown(line), "longer than " + std::to_string(kLongestScriptLine) + " bytes"};
        return false;
    }
    // Trimming also takes off a carriage return, so lines ending in CR LF read like those ending
    // in LF, and an indented # still starts a comment.
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#') {
        return true;
    }
    std::istringstream words(text);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) {
        tokens.push_back(word);
    }
    Parsed parsed = ParseEvent(tokens);
    if (!parsed.event) {
        script.error = ScriptError{lineNumber, text, parsed.what};
        return false;
    }
    parsed.event->lineNumber = lineNumber;
    parsed.event->text = text;
    script.events.push_back(*parsed.event);
    return true;
}

// Splits bytes into lines and takes each complete one; a line is judged as
// soon as it is known to be too long. False once a line cannot be read.
bool TakeBytes(Script& script, std::string_view bytes, std::string& line, int& lineNumber)
{
    for (const char c : bytes) {
        if (c != '\n') {
            line.push_back(c);
            // A line of 4096 bytes still waits for its end. One byte more goes to TakeLine, which
            // refuses it, so the reset below is reached only after a real line end.
            if (line.size() <= kLongestScriptLine) {
                continue;
            }
        }
        if (!TakeLine(script, lineNumber, line)) {
            return false;
        }
        line.clear();
        ++lineNumber;
    }
    return true;
}

} // namespace

Script ReadScript(int fd)
{
    Script script;
    struct stat info { };
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        script.failure = "it is a folder";
        return script;
    }
    std::vector<char> buffer(65536);
    std::string line;
    int lineNumber = 1;
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        // A signal interrupted the read before any byte came, so it is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            script.failure = ErrorText(errno);
            return script;
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
        // Exactly 4194304 bytes still pass. Events from earlier blocks stay in the script beside
        // failure, so having events does not mean that the script was read whole.
        if (total > kLargestScript) {
            script.failure = "it is longer than " + std::to_string(kLargestScript) + " bytes";
            return script;
        }
        if (!TakeBytes(script, std::string_view(buffer.data(), static_cast<std::size_t>(n)), line, lineNumber)) {
            return script;
        }
    }
    // The result is not needed here, since a refused line leaves its error in the script.
    if (!line.empty()) {
        TakeLine(script, lineNumber, line);
    }
    return script;
}

Script ReadScriptText(std::string_view text)
{
    Script script;
    std::string line;
    int lineNumber = 1;
    // After a refusal line still holds the refused bytes, so the first test keeps them from being
    // taken a second time.
    if (TakeBytes(script, text, line, lineNumber) && !line.empty()) {
        TakeLine(script, lineNumber, line);
    }
    return script;
}

} // namespace lumostake
