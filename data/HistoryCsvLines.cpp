// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/HistoryCsvLines.h"

#include "data/CivilDate.h"
#include "data/DrawCalendar.h"
#include "data/DrawHistory.h"
#include "data/Game.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lumostake {

namespace {

// Reads a list of draws line by line, turning each into a history index and six numbers, or into
// the reasons why it cannot be taken. LineReader::Next cuts off a line and first tries
// ReadPlainLine, which accepts only a well-formed line for the expected day and never words a
// problem. What that declines goes through SplitFields to ReadFields, which collects the problems
// of date, index, weekday and numbers together. Both routes move next_ on to the day after the
// date just read, so a file in date order is mostly compared with prepared text instead of parsed.
// The reader only views the text, which must outlive it.
constexpr int kLastDrawIndex = DrawHistory::kLastDrawIndex;
constexpr std::size_t kNumbers = game::kNumbersPerDraw;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The most characters of a field that a reason repeats.
constexpr int kQuotedCharacters = 40;

// The weekday's English name of a day of the history.
std::string_view WeekdayName(long day)
{
    return DayNames[static_cast<std::size_t>(WeekdayOf(day))];
}

// The length of the UTF-8 sequence of one character at the start of bytes
// (shortest form, no surrogate, at most U+10FFFF) and its code point; 0 when
// the bytes there are no such sequence.
std::size_t Utf8Sequence(std::string_view bytes, char32_t& point)
{
    const auto byte = [&bytes](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    // The first byte is read before any size check, so bytes must not be empty.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t lowest = 0;
    // 0xC0 and 0xC1 are left out because they could only begin an overlong form of an ASCII
    // character.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        point = (point << 6) | (byte(k) & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 decodes to 0, below 0x800,
    // and F4 90 80 80 to 0x110000, past the last code point.
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// A character that a terminal or a text field would act on rather than
// show: the C1 controls, and the overrides and isolates that turn the
// direction of the text around it.
bool HiddenCharacter(char32_t point)
{
    return (point >= 0x80 && point <= 0x9F) || (point >= 0x202A && point <= 0x202E)
        || (point >= 0x2066 && point <= 0x2069);
}

// A field of the file as a reason quotes it.
std::string Quoted(std::string_view field)
{
    return "\"" + ShownText(field, kQuotedCharacters) + "\"";
}

// Either index is set, or problem says why it is not; ReadFields tests index alone.
struct DateRead {
    std::optional<int> index;
    std::string problem;
};

// A plain range test, since std::isdigit is undefined for the negative char values that bytes of
// UTF-8 text can have.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Empty text does not count as digits, which is what refuses a date with an empty part, such as
// "2026--23".
bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// The value of at most nine digits.
int DigitsValue(std::string_view digits)
{
    // Nine digits stay within int but ten may not, so callers check the length first.
    int value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string_view FormName(DateForm form)
{
    switch (form) {
    case DateForm::YearMonthDay:
        return "YYYY-MM-DD";
    case DateForm::DayMonthYear:
        return "DD.MM.YYYY";
    case DateForm::MonthDayYear:
        return "MM/DD/YYYY";
    case DateForm::Automatic:
        break;
    }
    return "YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY";
}

std::string NotADate(std::string_view field, DateForm form)
{
    if (form == DateForm::Automatic) {
        return Quoted(field) + " is not a date: write it as " + std::string(FormName(form));
    }
    return Quoted(field) + " is not a date in the chosen form " + std::string(FormName(form));
}

DateRead Unreadable(std::string problem)
{
    DateRead read;
    read.problem = std::move(problem);
    return read;
}

// The history index of a date, or why the field is not a date of the
// history. The parts of a date are one separator apart ("-", "." or "/",
// the same twice); day and month have one or two digits, the year four.
DateRead ReadDate(std::string_view field, DateForm form)
{
    if (field.empty()) {
        return Unreadable("the date is missing");
    }
    const std::size_t first = static_cast<std::size_t>(
        std::find_if(field.begin(), field.end(), [](char c) { return !IsDigit(c); }) - field.begin());
    if (first == field.size() || (field[first] != '-' && field[first] != '.' && field[first] != '/')) {
        return Unreadable(NotADate(field, form));
    }
    const char separator = field[first];
    // Searching for the same character again refuses mixed separators such as "2026-12/23". A
    // third separator ends up in the last part, which then fails the digits test.
    const std::size_t second = field.find(separator, first + 1);
    if (second == std::string_view::npos) {
        return Unreadable(NotADate(field, form));
    }
    const std::string_view parts[3]
        = {field.substr(0, first), field.substr(first + 1, second - first - 1), field.substr(second + 1)};
    if (!IsDigits(parts[0]) || !IsDigits(parts[1]) || !IsDigits(parts[2])) {
        return Unreadable(NotADate(field, form));
    }

    // order is how the parts are read; form stays as the user chose it, because the wording of the
    // problems depends on it.
    DateForm order = form;
    if (form == DateForm::Automatic) {
        // A first part of four digits settles the order whatever the separator, so "2026/12/23" is
        // read year first. Only then does the separator decide between day first and month first.
        if (parts[0].size() == 4) {
            order = DateForm::YearMonthDay;
        } else if (parts[2].size() == 4 && separator == '.') {
            order = DateForm::DayMonthYear;
        } else if (parts[2].size() == 4 && separator == '/') {
            order = DateForm::MonthDayYear;
        } else if (parts[2].size() == 4) {
            // With "-" nothing tells the order of a date such as "05-06-2026", so it is refused
            // rather than guessed.
            return Unreadable(
                Quoted(field) + " is ambiguous: choose the date format dmy (day first) or mdy (month first)");
        } else {
            return Unreadable(NotADate(field, form));
        }
    }
    std::string_view year = parts[0];
    std::string_view month = parts[1];
    std::string_view day = parts[2];
    if (order == DateForm::DayMonthYear) {
        day = parts[0];
        year = parts[2];
    } else if (order == DateForm::MonthDayYear) {
        month = parts[0];
        day = parts[1];
        year = parts[2];
    }
    // This also catches a date that does not fit the chosen form: read day first, "2026-12-23"
    // would have the year "23". The lengths allowed here keep the values below within int.
    if (year.size() != 4 || month.size() > 2 || day.size() > 2) {
        return Unreadable(NotADate(field, form));
    }

    const int y = DigitsValue(year);
    const int m = DigitsValue(month);
    const int d = DigitsValue(day);
    if (m < 1 || m > 12) {
        std::string problem = Quoted(field) + " is not a date: there is no month " + std::to_string(m);
        // A date whose parts fit the other order was most likely written in
        // it: say how to read the file that way.
        if (form == DateForm::Automatic && order != DateForm::YearMonthDay && d >= 1 && d <= 12) {
            // "23/12/2026" is read month first, giving month 23 and day 12. As 12 could be a
            // month, the other order would work and the hint is added; "23/45/2026" gets none.
            problem += order == DateForm::MonthDayYear
                ? " (dates with \"/\" are read month first; choose the date format dmy for day first)"
                : " (dates with \".\" are read day first; choose the date format mdy for month first)";
        }
        return Unreadable(problem);
    }
    // The month is known to be 1..12 here, so a missing result is put down to the day, and the
    // month can index MonthNames.
    const std::optional<long> index = DayOfCivilDate(y, m, d);
    if (!index) {
        if (d < 1) {
            return Unreadable(Quoted(field) + " is not a date: there is no day 0");
        }
        return Unreadable(Quoted(field) + " is not a date: " + std::string(MonthNames[static_cast<std::size_t>(m)])
            + " " + std::to_string(y) + " has " + std::to_string(DaysInMonth(y, m)) + " days");
    }
    if (*index >= 0 && *index <= kLastDrawIndex) {
        return {static_cast<int>(*index), {}};
    }
    // The reason gives the date in ISO form, which shows how it was read: "1/2/1991" in automatic
    // form is named as 1991-01-02.
    std::string iso;
    AppendIsoDate(iso, CivilDateOf(*index));
    if (*index < 0) {
        return Unreadable(iso + " is before the first draw, on " + IsoDate(0));
    }
    return Unreadable(iso + " is past " + IsoDate(kLastDrawIndex) + ", the last day a history can hold");
}

// ---- Lines and fields ----

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A field in double quotes, as spreadsheets write them, counts without them.
std::string_view Unquoted(std::string_view field)
{
    // The size test keeps a field of one quote character from counting as both the opening and the
    // closing one. Splitting comes before this, so a separator inside quotes still divides the
    // field.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        return Trim(field.substr(1, field.size() - 2));
    }
    return field;
}

// The fields of a line: separated by ",", else by ";", else by tabs, each
// trimmed of blanks; else the runs of characters between blanks.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    char separator = ' ';
    // The first candidate found anywhere in the line is used for all of it: one comma makes
    // semicolons and tabs part of the fields.
    for (char candidate : {',', ';', '\t'}) {
        if (line.find(candidate) != std::string_view::npos) {
            separator = candidate;
            break;
        }
    }
    std::size_t start = 0;
    // With <= a separator at the very end still yields a last, empty field: "3," gives "3" and "".
    // The step past line.size() then ends the loop.
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(separator, start), line.size());
        const std::string_view field = line.substr(start, end - start);
        if (separator != ' ') {
            fields.push_back(Unquoted(Trim(field)));
        } else if (!field.empty()) {
            fields.push_back(Unquoted(field));
        }
        start = end + 1;
    }
}

bool StartsWithLetter(std::string_view field)
{
    return !field.empty() && ((field[0] >= 'A' && field[0] <= 'Z') || (field[0] >= 'a' && field[0] <= 'z'));
}

// A line of column names: every field that is not empty starts with a
// letter, and there is one.
bool IsNameLine(const std::vector<std::string_view>& fields)
{
    // any_of is needed because all_of alone would take a line of nothing but separators for column
    // names.
    return std::any_of(fields.begin(), fields.end(), StartsWithLetter)
        && std::all_of(fields.begin(), fields.end(),
            [](std::string_view field) { return field.empty() || StartsWithLetter(field); });
}

char LowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The weekday 0..6 (0 = Sunday) of an English weekday name in any case.
std::optional<int> WeekdayNamed(std::string_view field)
{
    for (std::size_t w = 0; w < DayNames.size(); ++w) {
        const std::string_view name = DayNames[w];
        // The form of std::equal with four iterators compares lengths too, so a short form such as
        // "Mon" is no match.
        if (std::equal(name.begin(), name.end(), field.begin(), field.end(),
                [](char a, char b) { return LowerCase(a) == LowerCase(b); })) {
            return static_cast<int>(w);
        }
    }
    return std::nullopt;
}

// n counts from 0 and must be at most 5.
std::string Ordinal(int n)
{
    static constexpr std::string_view kOrdinals[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
    return std::string(kOrdinals[n]);
}

// Six fields: six numbers 1..36, all different, or six empty fields or six
// zeros for a draw without numbers. Every problem of the fields is added.
std::optional<DrawRecord> ReadNumbers(std::span<const std::string_view> fields, std::vector<std::string>& problems)
{
    if (fields.size() != kNumbers) {
        // With a wrong count there is no telling which field is which number, so this one problem
        // stands for them all.
        problems.push_back(fields.empty() ? std::string("the six numbers are missing")
                                          : std::to_string(fields.size())
                    + (fields.size() == 1 ? " number instead of 6" : " numbers instead of 6"));
        return std::nullopt;
    }
    if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); })) {
        return DrawRecord{};
    }
    // An unreadable field counts as -1 and takes no part in the checks of the
    // values.
    std::array<int, kNumbers> values{};
    // A bad field clears this flag but does not end the checks, so that one pass reports all
    // problems of the line.
    bool valid = true;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const std::string_view field = fields[k];
        if (field.empty()) {
            problems.push_back("the " + Ordinal(static_cast<int>(k))
                + " number is empty (a draw without numbers has all six fields empty)");
            values[k] = -1;
            valid = false;
        } else if (field.size() <= 2 && IsDigit(field.front()) && IsDigit(field.back())) {
            values[k] = DigitsValue(field);
        } else if (!IsDigits(field)) {
            problems.push_back(Quoted(field) + " is not a number");
            values[k] = -1;
            valid = false;
        } else {
            // Digits past the range read as a value past 36.
            const std::string_view digits = field.substr(std::min(field.find_first_not_of('0'), field.size() - 1));
            // Leading zeros are already dropped, with at least one digit kept: "007" reads as 7,
            // "000" as 0 and "100" as 99. Long runs of digits thus never reach DigitsValue, where
            // they could overflow.
            values[k] = digits.size() > 2 ? 99 : DigitsValue(digits);
        }
    }
    // Only six zeros make a blank draw. A zero among other numbers falls through to the range
    // check, and a field marked -1 prevents a match here.
    if (std::all_of(values.begin(), values.end(), [](int v) { return v == 0; })) {
        return DrawRecord{};
    }
    // Bit n of seen is number n; each time it comes again counts in repeats.
    std::uint64_t seen = 0;
    std::array<int, game::kNumberSlots> repeats{};
    bool repeated = false;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const int n = values[k];
        // The range is tested before the shift, so the shift count stays within 1..36. A value of
        // -1 fails all three conditions, as its problem is already noted.
        if (n == 0 || n > game::kHighestNumber) {
            problems.push_back(ShownText(fields[k], kQuotedCharacters) + " is outside 1..36");
            valid = false;
        } else if (n > 0 && (seen & (std::uint64_t{1} << n)) != 0) {
            ++repeats[static_cast<std::size_t>(n)];
            repeated = true;
        } else if (n > 0) {
            seen |= std::uint64_t{1} << n;
        }
    }
    // Repeats are reported after the loop so that each number is named once: three 7s leave
    // repeats[7] at 2 and give "7 appears 3 times".
    for (std::size_t n = 1; repeated && n < repeats.size(); ++n) {
        if (repeats[n] > 0) {
            problems.push_back(std::to_string(n)
                + (repeats[n] == 1 ? std::string(" appears twice")
                                   : " appears " + std::to_string(repeats[n] + 1) + " times"));
            valid = false;
        }
    }
    DrawRecord record;
    // A valid line has set six different bits. Taking the lowest and clearing it stores the
    // numbers in ascending order, whatever their order in the file: bits 8 and 3 come out as 3,
    // then 8. Testing valid first avoids running out of bits.
    for (std::size_t stored = 0; valid && stored < record.numbers.size(); ++stored) {
        record.numbers[stored] = static_cast<std::uint8_t>(std::countr_zero(seen));
        seen &= seen - 1;
    }
    return valid ? std::optional<DrawRecord>(record) : std::nullopt;
}

} // namespace

std::optional<std::string> TextFormFault(std::string_view text)
{
    const bool marked = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
    // Without a byte order mark, UTF-16 shows itself by an ASCII character at the start, which has
    // one zero byte and one that is not.
    const bool zeros = text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0');
    if (marked || zeros) {
        return std::string("the file is UTF-16 text, not UTF-8: save it as UTF-8 (or ASCII) text");
    }
    std::size_t lineFeeds = 0;
    std::size_t loneReturns = 0;
    for (std::size_t at = text.find_first_of("\r\n"); at != std::string_view::npos;
         at = text.find_first_of("\r\n", at + 1)) {
        if (text[at] == '\n') {
            ++lineFeeds;
        } else if (at + 1 < text.size() && text[at + 1] != '\n') {
            ++loneReturns;
        }
    }
    // A few stray returns among more line feeds do not condemn the file; its lines are then judged
    // one by one. "a\rb\rc" has two lone returns and no line feed, so it is refused.
    if (loneReturns > 0 && loneReturns >= lineFeeds) {
        return std::string("the lines of the file end in a lone carriage return (\"\\r\", as on old Macs): save it "
                           "with \"\\n\" or \"\\r\\n\" line ends");
    }
    return std::nullopt;
}

std::string ShownText(std::string_view text, int limit)
{
    std::string shown;
    int characters = 0;
    while (!text.empty()) {
        // The limit is tested only while text is left, so text of exactly limit characters is
        // shown whole, without the dots.
        if (++characters > limit) {
            shown += "...";
            break;
        }
        const auto lead = static_cast<unsigned char>(text.front());
        if (lead < 0x80) {
            shown += lead < 0x20 || lead == 0x7F ? '?' : text.front();
            text.remove_prefix(1);
            continue;
        }
        char32_t point = 0;
        const std::size_t length = Utf8Sequence(text, point);
        if (length == 0 || HiddenCharacter(point)) {
            shown += '?';
        } else {
            shown.append(text.substr(0, length));
        }
        // A malformed byte is passed over alone, which guarantees progress and lets reading resume
        // at the next good character: FF followed by "a" shows as "?a".
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return shown;
}

LineReader::LineReader(std::string_view text, DateForm form)
    : text_(text)
    , form_(form)
    , isoDates_(form == DateForm::Automatic || form == DateForm::YearMonthDay)
{
    // Left in place, the mark would become part of the first field and spoil the check for a name
    // line, a comment or a date.
    if (text_.starts_with(kByteOrderMark)) {
        text_.remove_prefix(kByteOrderMark.size());
    }
}

void LineReader::NextDate::Follow(int index)
{
    // No day follows the last one a history can hold. With day unset, ReadPlainLine declines every
    // line.
    if (index >= kLastDrawIndex) {
        day.reset();
        return;
    }
    day = index + 1;
    text.clear();
    AppendIsoDate(text, CivilDateOf(*day));
}

// Returns true for each line that holds fields, good or bad, and false at the end of the text.
// Empty reasons mean that the line is a good draw; blank lines, "#" comments and a leading line of
// column names are passed over.
bool LineReader::Next(LineRead& read, std::vector<std::string>& reasons)
{
    reasons.clear();
    while (!text_.empty()) {
        // Counted before anything is skipped, so that the numbers in the problems are those of the
        // file's own lines.
        ++line_;
        const std::size_t end = text_.find('\n');
        std::string_view lineText = text_.substr(0, end);
        // A last line without "\n" takes all that is left, which ends the loop on the next round.
        text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
        if (lineText.ends_with('\r')) {
            lineText.remove_suffix(1);
        }
        const std::string_view content = Trim(lineText);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        // Starting from an empty result keeps the index or record of an earlier line from showing
        // through.
        read = LineRead{line_, lineText, std::nullopt, std::nullopt};
        if (isoDates_ && ReadPlainLine(content, read)) {
            drawLines_ = true;
            seenContent_ = true;
            return true;
        }
        SplitFields(content, fields_);
        if (IsNameLine(fields_)) {
            const bool misplaced = seenContent_;
            seenContent_ = true;
            if (!misplaced) {
                continue;
            }
            // The line is returned without an index, so PlanImport lists its problem but takes no
            // date from it.
            reasons.emplace_back("a line of column names can only be the first line");
            return true;
        }
        seenContent_ = true;
        // Set even when the line turns out to be bad: PlanImport then reports that line's problems
        // and not also a file without draws.
        drawLines_ = true;
        ReadFields(read, reasons);
        return true;
    }
    return false;
}

// Matches the line that the export writes for the expected day, with index and weekday optional,
// without splitting it. False does not mean that the line is wrong, only that ReadFields must
// decide.
bool LineReader::ReadPlainLine(std::string_view line, LineRead& read)
{
    const std::optional<int> day = next_.day;
    if (!day) {
        return false;
    }
    const char* p = line.data();
    const char* const end = p + line.size();
    // Up to five digits and a comma: the index, which must be the date's.
    int index = 0;
    const char* digits = p;
    // The bound keeps index from overflowing. After a longer run, p is on a digit instead of a
    // comma, and the line is declined at the date.
    while (p != end && IsDigit(*p) && p - digits < 6) {
        index = index * 10 + (*p++ - '0');
    }
    if (p != end && *p == ',' && p != digits) {
        if (index != *day) {
            return false;
        }
        ++p;
    } else {
        // The digits were no index but perhaps the year of the date, so they are read again from
        // the start.
        p = digits;
    }
    const std::string_view date = next_.text;
    // The length must exceed that of the date, as both the comparison and the look at the comma
    // after it read that far.
    if (end - p <= static_cast<std::ptrdiff_t>(date.size()) || !std::equal(date.begin(), date.end(), p)
        || p[date.size()] != ',') {
        return false;
    }
    p += date.size() + 1;
    if (p != end && !IsDigit(*p)) {
        const std::string_view weekday = WeekdayName(*day);
        if (end - p <= static_cast<std::ptrdiff_t>(weekday.size()) || !std::equal(weekday.begin(), weekday.end(), p)
            || p[weekday.size()] != ',') {
            return false;
        }
        p += weekday.size() + 1;
    }
    // Six numbers of one or two digits, 1..36, all different.
    std::uint64_t seen = 0;
    for (std::size_t k = 0; k < kNumbers; ++k) {
        if (p == end || !IsDigit(*p)) {
            return false;
        }
        int n = *p++ - '0';
        if (p != end && IsDigit(*p)) {
            n = n * 10 + (*p++ - '0');
        }
        // A zero is declined here as well, which leaves draws without numbers to ReadFields.
        if (n < 1 || n > game::kHighestNumber || (seen & (std::uint64_t{1} << n)) != 0) {
            return false;
        }
        seen |= std::uint64_t{1} << n;
        if (k + 1 < kNumbers && (p == end || *p++ != ',')) {
            return false;
        }
    }
    if (p != end) {
        return false;
    }
    DrawRecord record;
    for (std::uint8_t& number : record.numbers) {
        number = static_cast<std::uint8_t>(std::countr_zero(seen));
        seen &= seen - 1;
    }
    // read is changed only after every check has passed, so a declined line reaches ReadFields
    // with its index and record still unset.
    read.index = day;
    read.record = record;
    next_.Follow(*day);
    return true;
}

// Walks pos over the fields: an optional index, the date, an optional weekday, then the numbers.
// For "12,1991-02-16,Saturday" and six numbers, pos goes from 0 to 3 and six fields remain. A
// problem in one part does not stop the checks of the rest.
void LineReader::ReadFields(LineRead& read, std::vector<std::string>& reasons)
{
    const std::vector<std::string_view>& fields = fields_;
    std::size_t pos = 0;
    std::optional<std::string_view> indexField;
    // A date contains separators, so a first field of digits alone can only be an index. When it
    // is the only field, it is judged as a date instead.
    if (fields.size() > 1 && IsDigits(fields[0])) {
        indexField = fields[pos++];
    }
    const std::string_view dateField = pos < fields.size() ? fields[pos] : std::string_view{};
    const DateRead date = isoDates_ && next_.Matches(dateField) ? DateRead{next_.day, {}} : ReadDate(dateField, form_);
    ++pos;
    if (date.index) {
        read.index = date.index;
        // Done even if later fields are bad, so that the line after a faulty one can still take
        // the quick route.
        if (isoDates_) {
            next_.Follow(*date.index);
        }
    } else {
        reasons.push_back(date.problem);
    }
    // The date decides and the index must only agree with it. Leading zeros are ignored, so
    // "00012" is index 12, and more than five digits are refused before they are converted.
    if (indexField && read.index) {
        const std::string_view digits
            = indexField->substr(std::min(indexField->find_first_not_of('0'), indexField->size() - 1));
        if (digits.size() > 5 || DigitsValue(digits) != *read.index) {
            reasons.push_back("index " + ShownText(*indexField, kQuotedCharacters) + " does not match "
                + IsoDate(*read.index) + ", which is index " + std::to_string(*read.index));
        }
    }
    // The weekday is known by its first letter alone, so a misspelt number such as "x7" in this
    // place is reported as no weekday.
    if (pos < fields.size() && StartsWithLetter(fields[pos])) {
        // The export writes the weekday as it is named.
        const bool named = read.index && fields[pos] == WeekdayName(*read.index);
        const std::optional<int> weekday = named ? WeekdayOf(*read.index) : WeekdayNamed(fields[pos]);
        if (!weekday) {
            reasons.push_back(Quoted(fields[pos]) + " is not a weekday");
        } else if (read.index && *weekday != WeekdayOf(*read.index)) {
            reasons.push_back(IsoDate(*read.index) + " is a " + std::string(WeekdayName(*read.index)) + ", not a "
                + std::string(DayNames[static_cast<std::size_t>(*weekday)]));
        }
        ++pos;
    }
    // With no fields left the span is empty, and ReadNumbers reports the numbers as missing.
    const std::span<const std::string_view> numbers
        = pos < fields.size() ? std::span(fields).subspan(pos) : std::span<const std::string_view>{};
    const std::optional<DrawRecord> record = ReadNumbers(numbers, reasons);
    // A problem anywhere in the line withholds the record, but a date that could be read keeps its
    // index. PlanImport thus still counts the day as present and does not report it as missing
    // too.
    if (reasons.empty()) {
        read.record = record;
    }
}

} // namespace lumostake
