// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CivilDate.h"

#include <array>

namespace lumostake {

namespace chrono = std::chrono;

namespace {

// The last width digits of value, with leading zeros, at out.
void PutDigits(char* out, unsigned value, int width)
{
    // Digits are filled from the right, so 7 in width 2 becomes "07"; digits beyond the width are
    // dropped.
    for (int d = width - 1; d >= 0; --d) {
        out[d] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// The value of text, decimal digits only; nothing for another character.
std::optional<int> DigitsValue(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // DayOfIsoDate passes at most four characters, so value stays within 9999 and cannot
        // overflow.
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

chrono::year_month_day CivilDateOf(long day)
{
    // The addition is done on a plain day count, which carries over months and leap years: day 28
    // is March 4, 1991.
    return chrono::year_month_day{chrono::sys_days{kFirstDrawDate} + chrono::days{day}};
}

std::optional<long> DayOfCivilDate(int year, int month, int day)
{
    // This comes before the casts to unsigned, which would turn a negative month or day into a
    // large number.
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const chrono::year_month_day date{
        chrono::year{year}, chrono::month{static_cast<unsigned>(month)}, chrono::day{static_cast<unsigned>(day)}};
    // Catches a day past the end of its month, such as February 29, 1991.
    if (!date.ok()) {
        return std::nullopt;
    }
    // Dates before the first draw give negative days: February 3, 1991 is -1.
    return static_cast<long>((chrono::sys_days{date} - chrono::sys_days{kFirstDrawDate}).count());
}

int DaysInMonth(int year, int month)
{
    // The month must be 1..12, as it is not checked here.
    const chrono::year_month_day_last last{
        chrono::year{year}, chrono::month_day_last{chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int WeekdayOf(long day)
{
    return static_cast<int>(chrono::weekday{chrono::sys_days{kFirstDrawDate} + chrono::days{day}}.c_encoding());
}

void AppendIsoDate(std::string& out, chrono::year_month_day date)
{
    std::array<char, 10> text{};
    // Four digits hold the years 0..9999 only.
    PutDigits(text.data(), static_cast<unsigned>(static_cast<int>(date.year())), 4);
    text[4] = '-';
    PutDigits(text.data() + 5, static_cast<unsigned>(date.month()), 2);
    text[7] = '-';
    PutDigits(text.data() + 8, static_cast<unsigned>(date.day()), 2);
    out.append(text.data(), text.size());
}

std::string IsoDate(long day)
{
    std::string text;
    AppendIsoDate(text, CivilDateOf(day));
    return text;
}

std::optional<long> DayOfIsoDate(std::string_view text)
{
    // The length is tested first, so the indexing and the substr offsets below stay inside the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const std::optional<int> year = DigitsValue(text.substr(0, 4));
    const std::optional<int> month = DigitsValue(text.substr(5, 2));
    const std::optional<int> day = DigitsValue(text.substr(8, 2));
    // Year 0 is refused here because the calendar type would accept it.
    if (!year || !month || !day || *year < 1) {
        return std::nullopt;
    }
    return DayOfCivilDate(*year, *month, *day);
}

} // namespace lumostake
