// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CivilDate.h"

#include "data/DrawCalendar.h"
#include "data/DrawHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace lumostake {
namespace {

// Days are counted from 1991-02-04 as day 0, and earlier dates are negative. For 1991-03-03, 24
// days lead to February 28 and 3 more to March 3, which makes 27.
TEST(CivilDate, DaysOfIsoDates)
{
    const struct {
        const char* text = nullptr;
        long day = 0;
    } days[] = {
        {"1991-02-04", 0},
        {"1991-03-03", 27},
        {"1992-02-29", 390},
        {"1997-02-26", 2214},
        {"2080-10-16", 32762},
        {"1991-02-03", -1},
        {"1900-01-01", -33271},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.text);
        EXPECT_EQ(DayOfIsoDate(d.text), d.day);
    }
    // The form is strict: four, two and two digits with hyphens, and nothing after them. A
    // well-formed text that names no real day, such as 1993-02-29, gives no result either.
    for (const char* text : {"", "1991-2-04", "1991-02-4", "91-02-04", "1991/02/04", "04.02.1991", "1991-02-30",
             "1993-02-29", "1991-13-01", "1991-00-10", "0000-01-01", "1991-02-04x", "199a-02-04"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DayOfIsoDate(text));
    }
}

// Over every day a history can hold, the civil calendar gives the draw
// calendar's dates and weekdays, and a date read back is its day.
TEST(CivilDate, AgreesWithTheDrawCalendar)
{
    for (int i = 0; i <= DrawHistory::kLastDrawIndex; ++i) {
        const DrawDate draw = DateOfDraw(i);
        const std::chrono::year_month_day civil = CivilDateOf(i);
        // The chrono types convert to numbers only by an explicit cast. ASSERT stops at the first
        // wrong day instead of reporting thousands that follow from it.
        ASSERT_EQ(static_cast<int>(civil.year()), draw.year) << i;
        ASSERT_EQ(static_cast<unsigned>(civil.month()), static_cast<unsigned>(draw.month)) << i;
        ASSERT_EQ(static_cast<unsigned>(civil.day()), static_cast<unsigned>(draw.day)) << i;
        ASSERT_EQ(WeekdayOf(i), draw.weekday) << i;
        ASSERT_EQ(DayOfIsoDate(IsoDate(i)), i) << i;
        ASSERT_EQ(DayOfCivilDate(draw.year, draw.month, draw.day), i) << i;
    }
    EXPECT_EQ(IsoDate(0), "1991-02-04");
    EXPECT_EQ(IsoDate(2214), "1997-02-26");
}

TEST(CivilDate, MonthLengths)
{
    // The century years test the full leap rule: 1900 and 2100 are common years, while 2000,
    // divisible by 400, has a February 29.
    const struct {
        int year;
        int month;
        int days;
    } months[] = {{1991, 1, 31}, {1991, 2, 28}, {1992, 2, 29}, {1900, 2, 28}, {2000, 2, 29}, {2100, 2, 28},
        {1991, 4, 30}, {1991, 12, 31}};
    for (const auto& m : months) {
        EXPECT_EQ(DaysInMonth(m.year, m.month), m.days) << m.year << "-" << m.month;
    }
    // An impossible day or month is refused rather than carried over into the next month or year.
    EXPECT_FALSE(DayOfCivilDate(1991, 2, 29));
    EXPECT_FALSE(DayOfCivilDate(1991, 13, 1));
    EXPECT_FALSE(DayOfCivilDate(1991, 1, 0));
}

} // namespace
} // namespace lumostake
