// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {

// The reading of a file of draws line by line: the checks of the text as a
// whole (its encoding, its line ends), each line read as a draw or as the
// reasons it is none, and the text of a line as a message shows it.

// How the dates of a file are read.
enum class DateForm {
    // By each date's own shape: a four-digit year first (2026-12-23) is year,
    // month, day; 23.12.2026 is day, month, year; 12/23/2026 is month, day,
    // year. A year-last date with "-" is refused as ambiguous.
    Automatic,
    // Every date of the file in this order, with "-", "." or "/" between
    // its parts.
    YearMonthDay,
    DayMonthYear,
    MonthDayYear,
};

// Why the text is no list of lines this reading can take: UTF-16 (by its
// byte order mark, or by the zero byte beside each character of ASCII), or
// lines that end in a lone carriage return; nothing otherwise.
std::optional<std::string> TextFormFault(std::string_view text);

// Text from the file as a message shows it: control characters (C0, DEL,
// C1), the bidirectional overrides and isolates (U+202A..U+202E,
// U+2066..U+2069), and every byte that is no part of UTF-8 as "?"; cut after
// limit characters (not bytes) with "...".
std::string ShownText(std::string_view text, int limit);

// One line of draws as read: where it is, its date when that is a day of
// the history, and its numbers when they are a draw.
struct LineRead {
    int line = 0;
    std::string_view text;
    std::optional<int> index;
    std::optional<DrawRecord> record;
};

// Reads the lines of a text one at a time. Each line is a draw: an optional
// index, a date, an optional weekday, and six numbers 1..36 in any order
// (stored ascending), or six empty fields (or six zeros) for a draw whose
// numbers were not recorded. The fields are separated by ",", ";" or a tab,
// or else by blanks, and may stand in double quotes. A first line of names
// (every field starting with a letter) is a header; blank lines and lines
// starting with "#" are skipped; a "\r" before the line end and a UTF-8 byte
// order mark are ignored.
class LineReader {
public:
    LineReader(std::string_view text, DateForm form);

    // The next line that is a draw, or a problem: false at the end of the
    // text. reasons are why the line is no draw, in the order they were
    // found; read.record is set only when there are none, and read.index
    // whenever the date is a day of the history.
    bool Next(LineRead& read, std::vector<std::string>& reasons);
    // Whether a line read so far was meant as a draw (not only names).
    bool drawLines() const { return drawLines_; }

private:
    // The day after the last date read, and its date as YYYY-MM-DD. The
    // dates of a file mostly run day after day, and a field that is exactly
    // this text is that day without reading it again.
    struct NextDate {
        // Nothing before the first date read, and after the last day a
        // history can hold.
        std::optional<int> day;
        std::string text;
        bool Matches(std::string_view field) const { return day && field == text; }
        // After a line of the day with this index.
        void Follow(int index);
    };

    // A line as the export writes it, or a date and six numbers, with a
    // comma and nothing else between its fields, when its date is next_'s
    // and every field is right: read in one pass, as ReadFields would read
    // it. False for every other line, which ReadFields then takes.
    bool ReadPlainLine(std::string_view line, LineRead& read);
    // One line of a draw: [index] date [weekday] six numbers.
    void ReadFields(LineRead& read, std::vector<std::string>& reasons);

    std::string_view text_;
    DateForm form_;
    // Whether the file's dates may be YYYY-MM-DD, which next_ then follows.
    bool isoDates_;
    NextDate next_;
    std::vector<std::string_view> fields_;
    int line_ = 0;
    bool seenContent_ = false;
    bool drawLines_ = false;
};

} // namespace lumostake
