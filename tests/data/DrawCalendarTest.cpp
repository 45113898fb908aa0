// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DrawCalendar.h"

#include <gtest/gtest.h>

#include <chrono>

namespace lumostake {
namespace {

namespace chr = std::chrono;

// One expected date for a history index, where index 0 is 1991-02-04. The weekday counts from 0
// for Sunday, and the text is the form with a single space after the weekday.
struct CalendarCase {
    int index = 0;
    DrawDate date; // weekday, day, month, year
    const char* text = "";
};

// The cases sit around places where the arithmetic can slip: ends of months and years, leap days,
// and the change from one four-year block to the next. Index 1461 is 365 + 366 + 365 + 365 days
// after the start and so falls on February 4, 1995 again.
TEST(DrawCalendar, WorkedDates)
{
    const CalendarCase cases[] = {
        {0, {1, 4, 2, 1991}, "Monday February  4, 1991"},
        {1, {2, 5, 2, 1991}, "Tuesday February  5, 1991"},
        {27, {0, 3, 3, 1991}, "Sunday March  3, 1991"},
        {390, {6, 29, 2, 1992}, "Saturday February 29, 1992"},
        {391, {0, 1, 3, 1992}, "Sunday March  1, 1992"},
        {1457, {2, 31, 1, 1995}, "Tuesday January 31, 1995"},
        {1460, {5, 3, 2, 1995}, "Friday February  3, 1995"},
        {1461, {6, 4, 2, 1995}, "Saturday February  4, 1995"},
        {2157, {2, 31, 12, 1996}, "Tuesday December 31, 1996"},
        {2214, {3, 26, 2, 1997}, "Wednesday February 26, 1997"},
        {2215, {4, 27, 2, 1997}, "Thursday February 27, 1997"},
        {2922, {4, 4, 2, 1999}, "Thursday February  4, 1999"},
        {3312, {2, 29, 2, 2000}, "Tuesday February 29, 2000"},
        {32762, {3, 16, 10, 2080}, "Wednesday October 16, 2080"},
    };
    for (const CalendarCase& c : cases) {
        EXPECT_EQ(DateOfDraw(c.index), c.date) << "index " << c.index;
        EXPECT_EQ(DrawDateText(c.index, " "), c.text) << "index " << c.index;
    }
    // The day takes two columns, so February 4 has an extra space: 6 + 1 + 8 + 1 + 2 + 2 + 4 = 24
    // characters. The weekday and month names are not padded, which is why the length differs from
    // date to date.
    EXPECT_EQ(DrawDateText(0, " ").size(), 24u);
    EXPECT_EQ(DrawDateText(2214, " ").size(), 27u);
    // The separator goes between the weekday and the month and nowhere else.
    EXPECT_EQ(DrawDateText(2214, "  "), "Wednesday  February 26, 1997");
    EXPECT_EQ(DrawDateText(2214, "  ").size(), 28u);
    EXPECT_EQ(DrawDateText(0, "  "), "Monday  February  4, 1991");
}

TEST(DrawCalendar, EveryIndexMatchesTheCivilCalendar)
{
    const chr::sys_days firstDraw = chr::sys_days{chr::year{1991} / chr::February / 4};
    for (int i = 0; i <= 32762; ++i) {
        const chr::sys_days day = firstDraw + chr::days{i};
        const chr::year_month_day ymd{day};
        // The C encoding of a chrono weekday also has Sunday as 0, so it can be compared without a
        // shift.
        const DrawDate expected{static_cast<std::int16_t>(chr::weekday{day}.c_encoding()),
            static_cast<std::int16_t>(static_cast<unsigned>(ymd.day())),
            static_cast<std::int16_t>(static_cast<unsigned>(ymd.month())),
            static_cast<std::int16_t>(static_cast<int>(ymd.year()))};
        ASSERT_EQ(DateOfDraw(i), expected) << "index " << i;
    }
}

TEST(DrawCalendar, Names)
{
    EXPECT_EQ(DayNames,
        (std::array<std::string_view, 7>{
            "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
    // Months are looked up by their number, 1 to 12, without subtracting 1.
    EXPECT_EQ(MonthNames[1], "January");
    EXPECT_EQ(MonthNames[2], "February");
    EXPECT_EQ(MonthNames[9], "September");
    EXPECT_EQ(MonthNames[12], "December");
    // Nine characters is the longest name in either table, reached by "Wednesday" and "September".
    for (std::string_view name : DayNames) {
        EXPECT_LE(name.size(), 9u);
    }
    for (std::size_t m = 1; m <= 12; ++m) {
        EXPECT_LE(MonthNames[m].size(), 9u);
    }
}

// The strip holds the numbers 1 to 31 in two characters each, so day k starts at 2k - 2: day 1 is
// " 1" at offset 0 and day 31 is at offset 60.
TEST(DrawCalendar, DayNumberStrip)
{
    ASSERT_EQ(kDayNumberStrip.size(), 62u);
    for (int k = 1; k <= 31; ++k) {
        const std::string expected = k < 10 ? " " + std::to_string(k) : std::to_string(k);
        EXPECT_EQ(kDayNumberStrip.substr(static_cast<std::size_t>(2 * k - 2), 2), expected) << k;
    }
}

// These weekdays run from 1 for Sunday to 7 for Saturday, one more than the weekday in a DrawDate.
// February 1, 1991 was a Friday, hence 6.
TEST(MonthGrid, WorkedValues)
{
    const struct {
        int year;
        int month;
        int weekday;
    } starts[] = {{1991, 2, 6}, {1997, 2, 7}, {1992, 2, 7}, {2000, 2, 3}, {1996, 1, 2}, {1997, 3, 7}};
    for (const auto& s : starts) {
        EXPECT_EQ(MonthStartWeekday(s.year, s.month), s.weekday) << s.year << "-" << s.month;
    }
    EXPECT_EQ(GridFebruaryLength(1991), 28);
    EXPECT_EQ(GridFebruaryLength(1992), 29);
    EXPECT_EQ(GridFebruaryLength(2000), 29);
    EXPECT_EQ(GridFebruaryLength(2100), 28);
}

// Rows and columns count from 1, and a cell outside the month is 0. With the first on a Friday,
// day 1 is in row 1, column 6, and day 3 opens row 2.
TEST(MonthGrid, February1991)
{
    const int grid[6][7] = {
        {0, 0, 0, 0, 0, 1, 2},
        {3, 4, 5, 6, 7, 8, 9},
        {10, 11, 12, 13, 14, 15, 16},
        {17, 18, 19, 20, 21, 22, 23},
        {24, 25, 26, 27, 28, 0, 0},
        {0, 0, 0, 0, 0, 0, 0},
    };
    for (int r = 1; r <= 6; ++r) {
        for (int w = 1; w <= 7; ++w) {
            EXPECT_EQ(MonthGridDay(1991, 2, r, w), grid[r - 1][w - 1]) << "row " << r << " column " << w;
        }
    }
}

TEST(MonthGrid, EveryMonthMatchesTheCivilCalendar)
{
    for (int y = 1991; y <= 2099; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const chr::year_month ym{chr::year{y}, chr::month{m}};
            const chr::weekday first{chr::sys_days{ym / 1}};
            ASSERT_EQ(MonthStartWeekday(y, static_cast<int>(m)), static_cast<int>(first.c_encoding()) + 1)
                << y << "-" << m;

            // Reading the grid row by row gives the days 1..L in order, each
            // in the column of its weekday, starting in row 1.
            const unsigned length = static_cast<unsigned>(chr::year_month_day_last{ym / chr::last}.day());
            // The day the next filled cell must hold. It goes up with each filled cell, so a
            // skipped, repeated or misplaced day fails at once.
            unsigned next = 1;
            for (int r = 1; r <= 6; ++r) {
                for (int w = 1; w <= 7; ++w) {
                    const int day = MonthGridDay(y, static_cast<int>(m), r, w);
                    if (day == 0) {
                        continue;
                    }
                    ASSERT_EQ(static_cast<unsigned>(day), next) << y << "-" << m << " row " << r << " column " << w;
                    ASSERT_EQ(
                        chr::weekday{chr::sys_days{ym / chr::day{next}}}.c_encoding() + 1, static_cast<unsigned>(w))
                        << y << "-" << m << "-" << next;
                    // Without this check a grid shifted down by a whole row would still pass,
                    // since its days and columns would be right.
                    if (next == 1) {
                        ASSERT_EQ(r, 1);
                    }
                    ++next;
                }
            }
            // Catches a grid that stops early or runs on: after a month of 28 days the next day
            // expected is 29.
            ASSERT_EQ(next, length + 1) << y << "-" << m;
        }
    }
}

TEST(MonthGrid, FebruaryLengthMatchesTheCivilCalendar)
{
    // The range takes in 2000 and 2100, which a plain division by 4 would treat alike.
    for (int y = 1901; y <= 2100; ++y) {
        const chr::year_month_day_last last{chr::year{y} / chr::February / chr::last};
        EXPECT_EQ(GridFebruaryLength(y), static_cast<int>(static_cast<unsigned>(last.day()))) << y;
    }
}

} // namespace
} // namespace lumostake
