// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CheckReports.h"
#include "cli/ReportFormat.h"
#include "data/CivilDate.h"
#include "resources/Resources.h"
#include "support/HandMadeHistory.h"
#include "support/Histories.h"
#include "support/Trace.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::Block;
using testing::BlocksInARow;
using testing::BuiltinHistory;
using testing::EveryNumberSixTimes;
using testing::MakeHistory;
using testing::SplitLines;
using testing::TicketHistory;

// A record without numbers: it keeps its index, and so its date, but does not count as a draw.
constexpr DrawRecord kBlank{};

// The double that the text right after "key": reads as.
double ValueAfter(const std::string& json, const std::string& key)
{
    // Finds the first place only, so a key that occurs more than once needs the text cut before
    // the one that is meant. The 4 added below covers the two quotes, the colon and the space.
    const std::size_t at = json.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key;
    const char* begin = json.data() + at + key.size() + 4;
    double value = 0.0;
    // Reading stops at the first character that cannot belong to the number, so the comma or brace
    // after it does no harm.
    std::from_chars(begin, json.data() + json.size(), value);
    return value;
}

// 1..6 drawn 11 times, 7..12 once, the rest 6 times: z = +-sqrt 5.
DrawHistory Skewed()
{
    // 11 + 1 + 4 x 6 = 36 draws, so each number is expected 6 times with a variance of 36 x 1/6 x
    // 5/6 = 5, and 5 draws too many or too few give z = 5 / sqrt 5. The blocks come one after the
    // other, so 1..6 have not been drawn for 25 draws.
    return BlocksInARow({11, 1, 6, 6, 6, 6});
}

TEST(AppendJsonNumber, TheShortestFormThatReadsBackAsTheSameDouble)
{
    // A whole number keeps its ".0", and very small or large ones turn to an exponent. The last
    // row is the smallest double above zero, where a single digit is enough to read it back.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {6.0, "6.0"},
        {0.0, "0.0"},
        {-0.5, "-0.5"},
        {1.0 / 3.0, "0.3333333333333333"},
        {182.0 / 6.0, "30.333333333333332"},
        {4.620616575075778e-06, "4.620616575075778e-06"},
        {1e-300, "1e-300"},
        {1e21, "1e+21"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        std::string text;
        AppendJsonNumber(text, row.value);
        EXPECT_EQ(text, row.text);
        double back = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        // Compared exactly, not nearly: a digit too few would give a neighbouring double.
        EXPECT_EQ(back, row.value);
    }
}

TEST(AppendField, NumbersAndNullForAFigureThatIsNotThere)
{
    std::string out;
    // The text before the figure goes in as it stands, with its brace, comma and quotes. An int
    // gets no decimal point, a double does, and an optional without a value becomes null.
    AppendField(out, "{\"draws\": ", 36);
    AppendField(out, ", \"expected\": ", 6.0);
    AppendField(out, ", \"p\": ", std::optional<double>(0.25));
    AppendField(out, ", \"statistic\": ", std::optional<double>());
    EXPECT_EQ(out, "{\"draws\": 36, \"expected\": 6.0, \"p\": 0.25, \"statistic\": null");
}

TEST(AppendJsonText, QuotesAndEscapes)
{
    std::string out;
    AppendJsonText(out, "a \"b\" \\ c\n\x01 ±");
    EXPECT_EQ(out, "\"a \\\"b\\\" \\\\ c\\u000a\\u0001 ±\"");
}

TEST(IsoDate, YearMonthDayOfAHistoryIndex)
{
    // The index counts days from 1991-02-04. 27 days on is February 31, which is March 3 in a year
    // of 28 February days; 390 is a year of 365 days and 25 more, on a leap day.
    EXPECT_EQ(IsoDate(0), "1991-02-04");
    EXPECT_EQ(IsoDate(27), "1991-03-03");
    EXPECT_EQ(IsoDate(390), "1992-02-29");
    EXPECT_EQ(IsoDate(2157), "1996-12-31");
    EXPECT_EQ(IsoDate(2214), "1997-02-26");
    EXPECT_EQ(IsoDate(32762), "2080-10-16");
}

TEST(TicketReport, JsonOfAHandMadeHistory)
{
    const TicketFigures figures = CheckTicket(TicketHistory(), DrawRecord{{1, 2, 3, 4, 5, 6}});
    // Expected is the number of draws times the chance: 9 / 1947792 for six matches, with sd =
    // sqrt(n p (1 - p)). Five matches fit 6 x 30 = 180 of the 1947792 possible draws, hence one in
    // 10821.07. The hits start at three matches and run oldest first; for fewer matches the latest
    // date is null. Their index counts blank records too, so index 9 is February 13 although there
    // are only 9 draws.
    EXPECT_EQ(TicketReportJson(figures),
        "{\"ticket\": [1, 2, 3, 4, 5, 6], \"draws\": 9, \"matches\": ["
        "{\"k\": 6, \"observed\": 2, \"expected\": 4.620616575075778e-06, \"sd\": 0.0021495613977839103, "
        "\"latest\": \"1991-02-13\"}, "
        "{\"k\": 5, \"observed\": 1, \"expected\": 0.00083171098351364, \"sd\": 0.028838067257750098, "
        "\"latest\": \"1991-02-05\"}, "
        "{\"k\": 4, \"observed\": 1, \"expected\": 0.03014952315236945, \"sd\": 0.17334510044193147, "
        "\"latest\": \"1991-02-07\"}, "
        "{\"k\": 3, \"observed\": 2, \"expected\": 0.3751940658961532, \"sd\": 0.5996272922020155, "
        "\"latest\": \"1991-02-12\"}, "
        "{\"k\": 2, \"observed\": 1, \"expected\": 1.8994199585992755, \"sd\": 1.224154286221408, \"latest\": null}, "
        "{\"k\": 1, \"observed\": 1, \"expected\": 3.950793513886493, \"sd\": 1.4887866885342445, \"latest\": null}, "
        "{\"k\": 0, \"observed\": 1, \"expected\": 2.74360660686562, \"sd\": 1.3810254744031456, \"latest\": null}], "
        "\"oneIn\": [{\"k\": 6, \"value\": 1947792.0}, {\"k\": 5, \"value\": 10821.066666666668}, "
        "{\"k\": 4, \"value\": 298.512183908046}, {\"k\": 3, \"value\": 23.98758620689655}], "
        "\"whole\": [\"1991-02-04\", \"1991-02-13\"], \"hits\": ["
        "{\"index\": 0, \"date\": \"1991-02-04\", \"matched\": [1, 2, 3, 4, 5, 6]}, "
        "{\"index\": 1, \"date\": \"1991-02-05\", \"matched\": [1, 2, 3, 4, 5]}, "
        "{\"index\": 3, \"date\": \"1991-02-07\", \"matched\": [1, 2, 3, 4]}, "
        "{\"index\": 4, \"date\": \"1991-02-08\", \"matched\": [1, 2, 3]}, "
        "{\"index\": 8, \"date\": \"1991-02-12\", \"matched\": [4, 5, 6]}, "
        "{\"index\": 9, \"date\": \"1991-02-13\", \"matched\": [1, 2, 3, 4, 5, 6]}]}\n");
}

TEST(TicketReport, JsonOfATicketNeverMatchedThreeTimes)
{
    // The ticket shares two numbers with each block, so both draws fall under k = 2. The expected
    // count is 2 x 15 x 27405 / 1947792 = 0.422, and the date stays null in spite of the two
    // draws.
    const DrawHistory history = MakeHistory({Block(0), kBlank, Block(1)});
    const std::string json = TicketReportJson(CheckTicket(history, DrawRecord{{1, 2, 7, 8, 13, 14}}));
    EXPECT_NE(json.find("{\"k\": 2, \"observed\": 2, \"expected\": 0.42209332413317235, \"sd\": 0.5770718646704903, "
                        "\"latest\": null}"),
        std::string::npos)
        << json;
    // The odds belong to the ticket's size and not to the history, so they are there without any
    // hit.
    EXPECT_NE(json.find("{\"k\": 6, \"value\": 1947792.0}"), std::string::npos) << json;
    // Nothing found gives empty arrays, not null.
    EXPECT_NE(json.find("], \"whole\": [], \"hits\": []}\n"), std::string::npos) << json;
}

TEST(TicketReport, TextOfAHandMadeHistory)
{
    const DrawHistory history = TicketHistory();
    // The history is passed again because the list shows whole draws, such as the 8 and 9 of
    // February 7, which the figures' matched numbers lack. It must be the history the figures were
    // made from. Unlike the JSON hits, the list starts at four matches and runs newest first, so
    // February 8 and 12 are not in it.
    EXPECT_EQ(TicketReportText(CheckTicket(history, DrawRecord{{1, 2, 3, 4, 5, 6}}), history),
        "Ticket 1 2 3 4 5 6 against 9 draws from 1991-02-04 to 1991-02-14, 2 blank records left out\n"
        "\n"
        "Matches     Draws   By chance            Latest\n"
        "      6         2       0.000 ±  0.002   1991-02-13\n"
        "      5         1       0.001 ±  0.029   1991-02-05\n"
        "      4         1       0.030 ±  0.173   1991-02-07\n"
        "      3         2       0.375 ±  0.600   1991-02-12\n"
        "      2         1       1.899 ±  1.224\n"
        "      1         1       3.951 ±  1.489\n"
        "      0         1       2.744 ±  1.381\n"
        "\n"
        "Every ticket has the same chance in each draw: 6 of 6 in 1 in 1,947,792, 5 of 6 in 1 in 10,821, 4 of 6 in 1 "
        "in 298.5, 3 of 6 in 1 in 24.0.\n"
        "Drawn as a whole: 1991-02-04, 1991-02-13; a past draw is as likely to come again as any other ticket.\n"
        "Draws with 4 or more matches, newest first (* the ticket's numbers):\n"
        "  1991-02-13   1*  2*  3*  4*  5*  6*\n"
        "  1991-02-07   1*  2*  3*  4*  8   9\n"
        "  1991-02-05   1*  2*  3*  4*  5*  7\n"
        "  1991-02-04   1*  2*  3*  4*  5*  6*\n");
}

TEST(TicketReport, TextOfATicketNeverDrawnOnTheBuiltinHistory)
{
    const DrawHistory builtin = BuiltinHistory();
    const std::vector<std::string> lines
        = SplitLines(TicketReportText(CheckTicket(builtin, DrawRecord{{1, 2, 3, 4, 5, 6}}), builtin));
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(
        lines[0], "Ticket 1 2 3 4 5 6 against 2208 draws from 1991-02-04 to 1997-02-26, 7 blank records left out");
    EXPECT_EQ(lines[3], "      6         0       0.001 ±  0.034") << "2208 / 1947792 rounded";
    // Four matches: 7.40 give or take 2.72.
    EXPECT_EQ(lines[5], "      4         5       7.397 ±  2.715   1996-03-08");
    EXPECT_EQ(lines[12], "Drawn as a whole: never; a past draw is as likely to come again as any other ticket.");
}

TEST(TicketReport, TextWithoutBlanksOrDrawsOfFourMatches)
{
    const DrawHistory history = MakeHistory({Block(0), Block(1)});
    const std::vector<std::string> lines = SplitLines(TicketReportText(CheckTicket(history, Block(5)), history));
    // Header, blank line, column heads, seven rows, blank line and three sentences: 14 lines when
    // no draw is listed.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "Ticket 31 32 33 34 35 36 against 2 draws from 1991-02-04 to 1991-02-05");
    EXPECT_EQ(lines[12], "Drawn as a whole: never; a past draw is as likely to come again as any other ticket.");
    EXPECT_EQ(lines[13], "Draws with 4 or more matches: none");
    // One draw and one blank record take the singular. The dates span the records and not the
    // draws, so the period starts on the blank first day.
    const DrawHistory one = MakeHistory({kBlank, Block(0)});
    EXPECT_EQ(SplitLines(TicketReportText(CheckTicket(one, Block(5)), one))[0],
        "Ticket 31 32 33 34 35 36 against 1 draw from 1991-02-04 to 1991-02-05, 1 blank record left out");
}

TEST(ChanceReport, JsonOfEveryNumberSixTimes)
{
    // (5/6)^g for g = 0..5 in their shortest forms.
    const char* const gapChances[] = {"1.0", "0.8333333333333334", "0.6944444444444445", "0.5787037037037038",
        "0.4822530864197532", "0.401877572016461"};
    std::string expected = "{\"period\": 1, \"first\": 0, \"last\": 35, \"draws\": 36, \"numbers\": [";
    for (int m = 1; m <= 36; ++m) {
        // The last six draws are the six blocks in order, so the gap falls by one for every six
        // numbers: 1..6 have 5, 13..18 have 5 - 12 / 6 = 3, and 31..36 were in the newest draw and
        // have 0.
        const int gap = 5 - (m - 1) / 6;
        expected += std::string(m == 1 ? "" : ", ") + "{\"number\": " + std::to_string(m)
            + ", \"observed\": 6, \"expected\": 6.0, \"z\": 0.0, \"p\": 1.0, \"pAdjusted\": 1.0, \"gap\": "
            + std::to_string(gap) + ", \"gapChance\": " + gapChances[gap] + "}";
    }
    // In 36 draws a number is outside ±2 with at most 1 or at least 11 draws, a chance of 0.0401,
    // and 36 times that is 1.44. The red gaps expected are 36 x (5/6)^17 = 1.62. Six numbers share
    // the longest gap of 5, and the lowest of them is named.
    expected
        += "], \"statistic\": 0.0, \"df\": 35, \"p\": 1.0, \"verdict\": \"consistent with chance (p = 1.00)\", "
           "\"expectedOutside\": 1.4419708612740385, \"longestGap\": {\"number\": 1, \"gap\": 5, \"chance\": 1.0}, "
           "\"redGaps\": 0, \"expectedRedGaps\": 1.622636787971863, \"redGapsChance\": 1.0}\n";
    EXPECT_EQ(ChanceReportJson(CheckChance(EveryNumberSixTimes(), 1)), expected);
}

TEST(ChanceReport, JsonKeepsEveryValueInFull)
{
    const ChanceFigures figures = CheckChance(Skewed(), 1);
    const std::string json = ChanceReportJson(figures);
    // z = sqrt 5, p = erfc(sqrt 5 / sqrt 2), 12 of them: Holm multiplies by 36.
    EXPECT_NE(json.find("{\"number\": 1, \"observed\": 11, \"expected\": 6.0, \"z\": 2.23606797749979, \"p\": "),
        std::string::npos)
        << json;
    // 25 draws without the number: (5/6)^25 = 0.0105.
    EXPECT_NE(json.find("\"gap\": 25, \"gapChance\": 0.010482596010396113}"), std::string::npos) << json;
    EXPECT_NE(
        json.find("{\"number\": 12, \"observed\": 1, \"expected\": 6.0, \"z\": -2.23606797749979"), std::string::npos)
        << json;
    // The numbers come before the test's own figures, so the first "p" is that of number 1. The
    // quotes in the search keep "pAdjusted" from matching.
    EXPECT_EQ(ValueAfter(json, "p"), figures.numbers[0].p);
    EXPECT_EQ(ValueAfter(json, "pAdjusted"), figures.numbers[0].pAdjusted);
    // About 0.913, still below 1, so the factor of 36 shows in full. The tolerance allows for
    // rounding, as the product is worked out here a second time.
    EXPECT_NEAR(figures.numbers[0].pAdjusted, 36 * std::erfc(std::sqrt(2.5)), 1e-15);
    EXPECT_EQ(ValueAfter(json, "statistic"), figures.statistic);
    // Cuts the text after the numbers, so that the next "p" is the test's own. The assertion has
    // to come first, because substr throws when it is given npos.
    const std::size_t test = json.find(", \"df\": 35, \"p\": ");
    ASSERT_NE(test, std::string::npos);
    EXPECT_EQ(ValueAfter(json.substr(test), "p"), figures.p);
    EXPECT_NE(json.find(", \"verdict\": \"unusual at the 5 % level (p = 0.008)\", "), std::string::npos) << json;
    EXPECT_EQ(ValueAfter(json, "expectedOutside"), figures.expectedOutside);
    // Only the longest gap has a key that is just "chance"; "gapChance" has no quote before the
    // word.
    EXPECT_EQ(ValueAfter(json, "chance"), figures.longestGap.chance);
    EXPECT_NE(json.find("\"longestGap\": {\"number\": 1, \"gap\": 25, \"chance\": "), std::string::npos) << json;
    EXPECT_NE(json.find("\"redGaps\": 18, "), std::string::npos) << json;
    EXPECT_EQ(ValueAfter(json, "expectedRedGaps"), figures.expectedRedGaps);
    EXPECT_EQ(ValueAfter(json, "redGapsChance"), figures.redGapsChance);
    EXPECT_EQ(json.back(), '\n');
    // The first newline is also the last character, so the report can be read as one line.
    EXPECT_EQ(json.find('\n'), json.size() - 1) << "one line";
}

// Fewer than 36 draws: no test, so T and p are null.
TEST(ChanceReport, JsonOfAShortPeriodHasNoTest)
{
    // The figures that need no test are still given. The week holds seven draws, where a number is
    // outside ±2 from four draws on: 36 x 0.0176 = 0.63. The text searched for stops before the
    // last digits of that value.
    const std::string json = ChanceReportJson(CheckChance(BuiltinHistory(), 5));
    EXPECT_NE(
        json.find("], \"statistic\": null, \"df\": 35, \"p\": null, \"verdict\": \"the period is too short for the "
                  "test (n < 36)\", \"expectedOutside\": 0.6347736625514"),
        std::string::npos)
        << json;
}

TEST(ChanceReport, TextOfAPeriodWithBlanks)
{
    // Period 5 takes the last seven records, blank or not, so index 0 is outside it and four draws
    // are left. The blank at the end still sets the last date.
    const DrawHistory history = MakeHistory({
        Block(0),
        Block(1),
        kBlank,
        Block(2),
        {{1, 7, 13, 19, 25, 31}},
        kBlank,
        {{2, 8, 14, 20, 26, 32}},
        kBlank,
    });
    const std::vector<std::string> lines = SplitLines(ChanceReportText(CheckChance(history, 5)));
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[0],
        "Chance check, Past Week: 4 draws from 1991-02-05 to 1991-02-11 (history indices 1 to 7, 3 blank records "
        "left out)");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Number  Drawn  Expected      z      p  Adjusted    Gap  Gap chance");
    // 4 / 6 = 0.67 expected with a variance of 4 x 5/36, so one draw gives z = 0.33 / 0.745 =
    // 0.45. The gap is 1 because the blanks around the newest draw do not count.
    EXPECT_EQ(lines[3], "     1      1      0.67   0.45  0.655     1.000      1      0.8333");
    // Number 3 was last drawn at index 0, before the period starts, and still has a gap of 4: gaps
    // look at the whole history, the other columns only at the period.
    EXPECT_EQ(lines[5], "     3      0      0.67  -0.89  0.371     1.000      4      0.4823");
    // A number that was never drawn has all five draws of the history as its gap.
    EXPECT_EQ(lines[38], "    36      0      0.67  -0.89  0.371     1.000      5      0.4019");
    EXPECT_EQ(lines[39], "");
    // Four draws are too few for the test: no T, no p.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 40, lines.end()),
        (std::vector<std::string>{
            "Verdict: the period is too short for the test (n < 36)",
            "Outside ±2: none",
            // Only 3 or 4 draws of the four are outside: 36 x 0.0162.
            "About 0.6 of 36 numbers stand outside ±2 by chance alone.",
            "Standing out once all 36 numbers are allowed for (Holm's adjustment): none",
            "Red gaps (a chance below 5 %, 17 draws or more): none; chance alone gives 1.6 on an average day.",
            "Every number's chance in the next draw is 1 in 6, whatever its gap.",
            "Longest gap: number 21, 5 draws; a gap this long somewhere among the 36 numbers has a chance of 1.00.",
        }));
}

TEST(ChanceReport, TextTellsTheVerdictAndTheNumbersOutside)
{
    const std::string kPeriodsByChance = "; about 1 period in 20 comes out unusual at the 5 % level by chance alone.";
    const std::string kLongestByChance = "a gap this long somewhere among the 36 numbers has ";
    const std::string kRedGaps = "Red gaps (a chance below 5 %, 17 draws or more): ";
    // Both histories have 36 draws, just enough for the test, and both periods cover all of them.
    // In the second row the twelve z squared add up to 60, and T is 35/36 of that, 58.33. The test
    // calls the period unusual although no single number stands out, since the smallest adjusted p
    // is 0.913. Only that row has red gaps, so only there does the sentence go on to their chance.
    const struct {
        int period;
        DrawHistory history;
        std::string header;
        std::vector<std::string> tail;
    } cases[] = {
        {1, EveryNumberSixTimes(),
            "Chance check, Past 6 Months: 36 draws from 1991-02-04 to 1991-03-11 (history indices 0 to 35)",
            {"T = 0.00 with 35 degrees of freedom, p = 1.00",
                "Verdict: consistent with chance (p = 1.00)" + kPeriodsByChance, "Outside ±2: none",
                "About 1.4 of 36 numbers stand outside ±2 by chance alone.",
                "Standing out once all 36 numbers are allowed for (Holm's adjustment): none",
                kRedGaps + "none; chance alone gives 1.6 on an average day.",
                "Every number's chance in the next draw is 1 in 6, whatever its gap.",
                "Longest gap: number 1, 5 draws; " + kLongestByChance + "a chance of 1.00."}},
        {6, Skewed(),
            "Chance check, Since February 4, 1991: 36 draws from 1991-02-04 to 1991-03-11 (history indices 0 to 35)",
            {"T = 58.33 with 35 degrees of freedom, p = 0.008",
                "Verdict: unusual at the 5 % level (p = 0.008)" + kPeriodsByChance,
                std::string("Outside ±2: 1 (z = 2.24), 2 (z = 2.24), 3 (z = 2.24), 4 (z = 2.24), 5 (z = 2.24), ")
                    + "6 (z = 2.24), 7 (z = -2.24), 8 (z = -2.24), 9 (z = -2.24), 10 (z = -2.24), 11 (z = -2.24), "
                    + "12 (z = -2.24)",
                "About 1.4 of 36 numbers stand outside ±2 by chance alone.",
                "Standing out once all 36 numbers are allowed for (Holm's adjustment): none",
                // Numbers 1..18 last drawn 25, 24 and 18 draws ago.
                kRedGaps + "18; chance alone gives 1.6 on an average day, and 18 or more with a chance below 0.001.",
                "Every number's chance in the next draw is 1 in 6, whatever its gap.",
                "Longest gap: number 1, 25 draws; " + kLongestByChance + "a chance of 0.32."}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE("period " + std::to_string(row.period));
        const std::vector<std::string> lines = SplitLines(ChanceReportText(CheckChance(row.history, row.period)));
        ASSERT_EQ(lines.size(), 48u);
        EXPECT_EQ(lines[0], row.header);
        // The table and the lines around it take the first 40 lines, so these are the 8 that tell
        // the result.
        EXPECT_EQ(std::vector<std::string>(lines.end() - 8, lines.end()), row.tail);
    }
}

TEST(ChanceReport, TextNamesTheNumbersThatStandOut)
{
    // Numbers 1..6 drawn 24 times in 72 draws and 7..12 never: adjusted p
    // 36 x erfc(12 / sqrt 20) = 0.0053.
    const std::vector<std::string> lines
        = SplitLines(ChanceReportText(CheckChance(BlocksInARow({24, 0, 20, 4, 12, 12}), 1)));
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines[44],
        "Standing out once all 36 numbers are allowed for (Holm's adjustment): 1 (adjusted p = 0.005), 2 (adjusted p "
        "= 0.005), 3 (adjusted p = 0.005), 4 (adjusted p = 0.005), 5 (adjusted p = 0.005), 6 (adjusted p = 0.005), 7 "
        "(adjusted p = 0.005), 8 (adjusted p = 0.005), 9 (adjusted p = 0.005), 10 (adjusted p = 0.005), 11 (adjusted "
        "p = 0.005), 12 (adjusted p = 0.005)");
}

TEST(ChancePeriodName, AsTheButtonsAndTheMenuSayIt)
{
    // Periods 1 to 5 grow shorter as the number rises, while 6 is the whole history and is named
    // after the date of index 0.
    EXPECT_EQ(ChancePeriodName(1), "Past 6 Months");
    EXPECT_EQ(ChancePeriodName(2), "Past 3 Months");
    EXPECT_EQ(ChancePeriodName(3), "Past 6 Weeks");
    EXPECT_EQ(ChancePeriodName(4), "Past 3 Weeks");
    EXPECT_EQ(ChancePeriodName(5), "Past Week");
    EXPECT_EQ(ChancePeriodName(6), "Since February 4, 1991");
}

} // namespace
} // namespace lumostake
