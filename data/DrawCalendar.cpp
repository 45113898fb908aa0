// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DrawCalendar.h"

namespace lumostake {

const std::array<std::string_view, 7> DayNames
    = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

const std::array<std::string_view, 13> MonthNames = {"", "January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};

namespace {

// Lengths of the months 1..12 (index 0 unused). Every computation works on its
// own copy and sets February in it before use.
using MonthLengthTable = std::array<std::int16_t, 13>;
constexpr MonthLengthTable MonthLengths = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Trunc(2.59 x (m - 2)) for the months m = 3..14 of a year that starts in March.
constexpr std::array<std::int16_t, 15> kMonthTerm = {0, 0, 0, 2, 5, 7, 10, 12, 15, 18, 20, 23, 25, 28, 31};

} // namespace

DrawDate DateOfDraw(int i)
{
    DrawDate date;
    date.weekday = static_cast<std::int16_t>((i + 1) % 7);

    // d counts days into February 1991, the month of the first draw.
    auto d = static_cast<std::int16_t>(i + 4);
    std::int16_t month = 2;
    std::int16_t year = 1991;
    // Whole 8-year and 4-year spans from February 4, each with its
    // February 29s.
    while (d > 2922) {
        d = static_cast<std::int16_t>(d - 2922);
        year = static_cast<std::int16_t>(year + 8);
    }
    while (d > 1461) {
        d = static_cast<std::int16_t>(d - 1461);
        year = static_cast<std::int16_t>(year + 4);
    }

    MonthLengthTable lengths = MonthLengths;
    do {
        lengths[2] = (year - 1984) % 4 == 0 ? 29 : 28;
        if (d > lengths[static_cast<std::size_t>(month)]) {
            d = static_cast<std::int16_t>(d - lengths[static_cast<std::size_t>(month)]);
            month = static_cast<std::int16_t>(month + 1);
        }
        if (month > 12) {
            month = 1;
            year = static_cast<std::int16_t>(year + 1);
            lengths[2] = 28;
        }
    } while (d > lengths[static_cast<std::size_t>(month)]);

    date.day = d;
    date.month = month;
    date.year = year;
    return date;
}

std::string DrawDateText(int i, std::string_view separator)
{
    const DrawDate date = DateOfDraw(i);
    return std::string(DayNames[static_cast<std::size_t>(date.weekday)]) + std::string(separator) + MonthDayYearText(i);
}

std::string MonthDayYearText(int i)
{
    const DrawDate date = DateOfDraw(i);
    std::string dd = std::to_string(date.day);
    if (dd.size() == 1) {
        dd.insert(dd.begin(), ' ');
    }
    std::string text(MonthNames[static_cast<std::size_t>(date.month)]);
    text += ' ';
    text += dd;
    text += ", ";
    text += std::to_string(date.year);
    return text;
}

int GridFebruaryLength(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year == 2000 ? 29 : 28;
}

int MonthStartWeekday(int year, int month)
{
    auto y = static_cast<std::int16_t>(year);
    auto m = static_cast<std::int16_t>(month);
    if (m < 3) {
        y = static_cast<std::int16_t>(y - 1);
        m = static_cast<std::int16_t>(m + 12);
    }
    // Trunc(1.25 x y) is y + y div 4, and the century correction
    // Trunc((y - 2000) x 0.01) applies only after 2000.
    const std::int16_t correction = y > 2000 ? static_cast<std::int16_t>((y - 2000) / 100) : std::int16_t{0};
    const auto v = static_cast<std::int16_t>(y + y / 4 + kMonthTerm[static_cast<std::size_t>(m)] - correction);
    return v % 7 + 1;
}

int MonthGridDay(int year, int month, int r, int w)
{
    MonthLengthTable lengths = MonthLengths;
    lengths[2] = static_cast<std::int16_t>(GridFebruaryLength(year));
    const int k = 7 * r + w - MonthStartWeekday(year, month) - 6;
    return k >= 1 && k <= lengths[static_cast<std::size_t>(month)] ? k : 0;
}

} // namespace lumostake
