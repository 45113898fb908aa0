// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/HistoryCsvExport.h"

#include "HistoryCsvSupport.h"
#include "data/DrawCalendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

namespace lumostake::embedded {
// The CSV copy of the built-in history, resources/history.csv.
std::span<const std::uint8_t> HistoryCsvFile();
} // namespace lumostake::embedded

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::BytesOf;
using testing::LargestHistory;

TEST(HistoryCsvExport, ExportOfTheBuiltinHistoryIsItsCsvCopy)
{
    const auto shipped = embedded::HistoryCsvFile();
    const std::string csv = ExportHistoryCsv(BuiltinHistory());
    // The sizes have to match first: the three-iterator std::equal reads as many bytes from the
    // shipped copy as the export has, so a longer export would run past its end.
    ASSERT_EQ(csv.size(), shipped.size());
    EXPECT_TRUE(std::equal(csv.begin(), csv.end(), shipped.begin()));
    EXPECT_TRUE(csv.starts_with("index,date,weekday,n1,n2,n3,n4,n5,n6\n0,1991-02-04,Monday,2,3,8,10,26,29\n"));
    // A draw without numbers.
    EXPECT_NE(csv.find("\n1625,1995-07-18,Tuesday,0,0,0,0,0,0\n"), std::string::npos);
    EXPECT_TRUE(csv.ends_with("\n2214,1997-02-26,Wednesday,3,8,24,25,29,34\n"));
}

TEST(HistoryCsvExport, ExportReachesTheLastDayTheCalendarServes)
{
    const std::string csv = ExportHistoryCsv(LargestHistory());
    // One line break for the header and one for each of the draws 0 to 32762; the sum also holds
    // the export to ending its last line.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 32763);
    // Starts the search before the final line break, at size - 1, so that rfind finds the one that
    // ends the line before; what follows it is the last line.
    const std::string last = csv.substr(csv.rfind('\n', csv.size() - 2) + 1);
    EXPECT_TRUE(last.starts_with("32762,2080-10-16,Wednesday,")) << last;
    EXPECT_NE(csv.find("\n2231,1997-03-15,Saturday,0,0,0,0,0,0\n"), std::string::npos);
}

TEST(HistoryCsvExport, ExportDatesAreTheCalendarsForEveryDay)
{
    const std::string csv = ExportHistoryCsv(LargestHistory());
    std::size_t start = csv.find('\n') + 1;
    for (int i = 0; i <= DrawHistory::kLastDrawIndex; ++i) {
        const std::size_t end = csv.find('\n', start);
        const std::string line = csv.substr(start, end - start);
        start = end + 1;
        const DrawDate date = DateOfDraw(i);
        char expected[40];
        // The longest prefix, such as "32762,2080-10-16,Wednesday,", is 27 characters and fits
        // with its terminator. The closing comma holds the weekday to its whole name.
        std::snprintf(expected, sizeof expected, "%d,%04d-%02d-%02d,%s,", i, date.year, date.month, date.day,
            std::string(DayNames[static_cast<std::size_t>(date.weekday)]).c_str());
        ASSERT_TRUE(line.starts_with(expected)) << line << " for index " << i;
    }
}

// ---- Round trips ----

void ExpectRoundTrip(const DrawHistory& original)
{
    const std::string exported = ExportHistoryCsv(original);
    const ImportPlan plan = PlanImport(exported, DrawHistory{}, {});
    // The message is only built when the check fails, so front() is not called on the empty list
    // of a clean plan.
    ASSERT_TRUE(plan.Clean()) << ProblemText(plan.problems.front());
    EXPECT_EQ(plan.summary.draws, original.drawCount());
    EXPECT_EQ(plan.summary.added, original.drawCount());
    EXPECT_EQ(plan.summary.firstIndex, 0);
    EXPECT_EQ(plan.summary.lastIndex, original.drawCount() - 1);

    DrawHistory copy;
    // The plan was made for a history without draws, and ApplyImport takes it only for one that
    // still matches, so copy has to be empty here.
    ASSERT_EQ(ApplyImport(plan, copy), std::nullopt);
    EXPECT_EQ(ValidateHistory(copy.Bytes()), std::nullopt);
    EXPECT_TRUE(BytesOf(copy) == BytesOf(original));
    EXPECT_TRUE(ExportHistoryCsv(copy) == exported);
}

TEST(HistoryCsvExport, RoundTripOfTheBuiltinHistory)
{
    ExpectRoundTrip(BuiltinHistory());
}

TEST(HistoryCsvExport, RoundTripOfTheLargestHistoryWithBlanks)
{
    ExpectRoundTrip(LargestHistory());
}

TEST(HistoryCsvExport, RoundTripOfTheSmallestNewHistory)
{
    // Exactly a full ring, then one draw more: the ring wraps to slot 1.
    const std::string csv = ExportHistoryCsv(BuiltinHistory());
    std::size_t end = 0;
    // Passes 183 line breaks, the header's and those of draws 0 to 181, so end stands where draw
    // 182 begins.
    for (int line = 0; line <= 182; ++line) {
        end = csv.find('\n', end) + 1;
    }
    const std::string ring = csv.substr(0, end);
    DrawHistory history;
    ASSERT_EQ(ApplyImport(PlanImport(ring, history, {}), history), std::nullopt);
    EXPECT_EQ(history.drawCount(), 182);
    EXPECT_EQ(history.ringPosition(), 182);
    EXPECT_EQ(history.cycleCount(), 0);
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);
    EXPECT_EQ(ExportHistoryCsv(history), ring);

    // Repeats the whole file with one line more: the 182 known draws must compare as unchanged,
    // and only draw 182 is appended.
    const ImportPlan more = PlanImport(csv.substr(0, csv.find('\n', end) + 1), history, {});
    ASSERT_TRUE(more.Clean());
    EXPECT_EQ(more.summary.unchanged, 182);
    EXPECT_EQ(more.summary.added, 1);
    ASSERT_EQ(ApplyImport(more, history), std::nullopt);
    // Draw i sits in slot i % 182 + 1: draw 181 filled slot 182, draw 182 goes to slot 1 and
    // starts a cycle.
    EXPECT_EQ(history.ringPosition(), 1);
    EXPECT_EQ(history.cycleCount(), 1);
    EXPECT_EQ(history.HistoryDraw(182), BuiltinHistory().HistoryDraw(182));
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);
}

} // namespace
} // namespace lumostake
