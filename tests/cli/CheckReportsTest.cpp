#include "cli/CheckReports.h"
#include "cli/ReportFormat.h"
#include "core/HandMadeHistory.h"
#include "data/CivilDate.h"
#include "resources/Resources.h"
#include "support/Histories.h"
#include "support/Trace.h"

#include <gtest/gtest.h>

#include <charconv>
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

constexpr DrawRecord kBlank{};

// The double that the text right after "key": reads as.
double ValueAfter(const std::string& json, const std::string& key)
{
    const std::size_t at = json.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key;
    const char* begin = json.data() + at + key.size() + 4;
    double value = 0.0;
    std::from_chars(begin, json.data() + json.size(), value);
    return value;
}

// 1..6 drawn 11 times, 7..12 once, the rest 6 times: z = +-sqrt 5.
DrawHistory Skewed()
{
    return BlocksInARow({11, 1, 6, 6, 6, 6});
}

TEST(AppendJsonNumber, TheShortestFormThatReadsBackAsTheSameDouble)
{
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
        EXPECT_EQ(back, row.value);
    }
}

TEST(AppendField, NumbersAndNullForAFigureThatIsNotThere)
{
    std::string out;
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
    EXPECT_EQ(TicketReportJson(figures),
        "{\"ticket\": [1, 2, 3, 4, 5, 6], \"draws\": 9, \"matches\": ["
        "{\"k\": 6, \"observed\": 2, \"expected\": 4.620616575075778e-06, \"latest\": \"1991-02-13\"}, "
        "{\"k\": 5, \"observed\": 1, \"expected\": 0.00083171098351364, \"latest\": \"1991-02-05\"}, "
        "{\"k\": 4, \"observed\": 1, \"expected\": 0.03014952315236945, \"latest\": \"1991-02-07\"}, "
        "{\"k\": 3, \"observed\": 2, \"expected\": 0.3751940658961532, \"latest\": \"1991-02-12\"}, "
        "{\"k\": 2, \"observed\": 1, \"expected\": 1.8994199585992755, \"latest\": null}, "
        "{\"k\": 1, \"observed\": 1, \"expected\": 3.950793513886493, \"latest\": null}, "
        "{\"k\": 0, \"observed\": 1, \"expected\": 2.74360660686562, \"latest\": null}], "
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
    const DrawHistory history = MakeHistory({Block(0), kBlank, Block(1)});
    EXPECT_EQ(TicketReportJson(CheckTicket(history, DrawRecord{{1, 2, 7, 8, 13, 14}})),
        "{\"ticket\": [1, 2, 7, 8, 13, 14], \"draws\": 2, \"matches\": ["
        "{\"k\": 6, \"observed\": 0, \"expected\": 1.026803683350173e-06, \"latest\": null}, "
        "{\"k\": 5, \"observed\": 0, \"expected\": 0.00018482466300303113, \"latest\": null}, "
        "{\"k\": 4, \"observed\": 0, \"expected\": 0.006699894033859878, \"latest\": null}, "
        "{\"k\": 3, \"observed\": 0, \"expected\": 0.08337645908803404, \"latest\": null}, "
        "{\"k\": 2, \"observed\": 2, \"expected\": 0.42209332413317235, \"latest\": null}, "
        "{\"k\": 1, \"observed\": 0, \"expected\": 0.8779541141969984, \"latest\": null}, "
        "{\"k\": 0, \"observed\": 0, \"expected\": 0.609690357081249, \"latest\": null}], "
        "\"whole\": [], \"hits\": []}\n");
}

TEST(TicketReport, TextOfAHandMadeHistory)
{
    const DrawHistory history = TicketHistory();
    EXPECT_EQ(TicketReportText(CheckTicket(history, DrawRecord{{1, 2, 3, 4, 5, 6}}), history),
        "Ticket 1 2 3 4 5 6 against 9 draws from 1991-02-04 to 1991-02-14, 2 blank records left out\n"
        "\n"
        "Matches     Draws   By chance   Latest\n"
        "      6         2       0.000   1991-02-13\n"
        "      5         1       0.001   1991-02-05\n"
        "      4         1       0.030   1991-02-07\n"
        "      3         2       0.375   1991-02-12\n"
        "      2         1       1.899\n"
        "      1         1       3.951\n"
        "      0         1       2.744\n"
        "\n"
        "Drawn as a whole: 1991-02-04, 1991-02-13\n"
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
    EXPECT_EQ(lines[3], "      6         0       0.001") << "2208 / 1947792 rounded";
    EXPECT_EQ(lines[11], "Drawn as a whole: never");
}

TEST(TicketReport, TextWithoutBlanksOrDrawsOfFourMatches)
{
    const DrawHistory history = MakeHistory({Block(0), Block(1)});
    const std::vector<std::string> lines = SplitLines(TicketReportText(CheckTicket(history, Block(5)), history));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "Ticket 31 32 33 34 35 36 against 2 draws from 1991-02-04 to 1991-02-05");
    EXPECT_EQ(lines[11], "Drawn as a whole: never");
    EXPECT_EQ(lines[12], "Draws with 4 or more matches: none");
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
        const int gap = 5 - (m - 1) / 6;
        expected += std::string(m == 1 ? "" : ", ") + "{\"number\": " + std::to_string(m)
            + ", \"observed\": 6, \"expected\": 6.0, \"z\": 0.0, \"gap\": " + std::to_string(gap)
            + ", \"gapChance\": " + gapChances[gap] + "}";
    }
    expected += "], \"statistic\": 0.0, \"df\": 35, \"p\": 1.0}\n";
    EXPECT_EQ(ChanceReportJson(CheckChance(EveryNumberSixTimes(), 1)), expected);
}

TEST(ChanceReport, JsonKeepsEveryValueInFull)
{
    const ChanceFigures figures = CheckChance(Skewed(), 1);
    const std::string json = ChanceReportJson(figures);
    EXPECT_NE(json.find("{\"number\": 1, \"observed\": 11, \"expected\": 6.0, \"z\": 2.23606797749979, \"gap\": 25, "
                        "\"gapChance\": 0.010482596010396113}"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find("{\"number\": 12, \"observed\": 1, \"expected\": 6.0, \"z\": -2.23606797749979, \"gap\": 24"),
        std::string::npos)
        << json;
    EXPECT_EQ(ValueAfter(json, "statistic"), figures.statistic);
    EXPECT_EQ(ValueAfter(json, "p"), figures.p);
    EXPECT_NE(json.find(", \"df\": 35, \"p\": "), std::string::npos);
    EXPECT_EQ(json.back(), '\n');
    EXPECT_EQ(json.find('\n'), json.size() - 1) << "one line";
}

TEST(ChanceReport, TextOfAPeriodWithBlanks)
{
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
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[0],
        "Chance check, Past Week: 4 draws from 1991-02-05 to 1991-02-11 (history indices 1 to 7, 3 blank records "
        "left out)");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Number  Drawn  Expected      z    Gap  Gap chance");
    EXPECT_EQ(lines[3], "     1      1      0.67   0.45      1      0.8333");
    EXPECT_EQ(lines[5], "     3      0      0.67  -0.89      4      0.4823");
    EXPECT_EQ(lines[38], "    36      0      0.67  -0.89      5      0.4019");
    EXPECT_EQ(lines[39], "");
    // Counts 2 for 7, 8, 13, 14; 1 for sixteen numbers; 0 for sixteen: the sum of
    // (O - E)^2 / E is (4 x 16/9 + 16 x 1/9 + 16 x 4/9) / (2/3) = 24, T = 28.
    EXPECT_EQ(lines[40], "T = 28.00 with 35 degrees of freedom, p = 0.79");
    EXPECT_EQ(lines[41], "Verdict: the period is too short for the test (n < 36)");
    EXPECT_EQ(lines[42], "Outside ±2: none");
}

TEST(ChanceReport, TextTellsTheVerdictAndTheNumbersOutside)
{
    const struct {
        int period;
        DrawHistory history;
        std::string header;
        std::vector<std::string> tail;
    } cases[] = {
        {1, EveryNumberSixTimes(),
            "Chance check, Past 6 Months: 36 draws from 1991-02-04 to 1991-03-11 (history indices 0 to 35)",
            {"T = 0.00 with 35 degrees of freedom, p = 1.00", "Verdict: consistent with chance (p = 1.00)",
                "Outside ±2: none", "About 2 of 36 numbers stand outside ±2 by chance alone."}},
        {6, Skewed(),
            "Chance check, Since February 4, 1991: 36 draws from 1991-02-04 to 1991-03-11 (history indices 0 to 35)",
            {"T = 58.33 with 35 degrees of freedom, p = 0.008", "Verdict: unusual at the 5 % level (p = 0.008)",
                "Outside ±2: 1 (z = 2.24), 2 (z = 2.24), 3 (z = 2.24), 4 (z = 2.24), 5 (z = 2.24), 6 (z = 2.24), "
                "7 (z = -2.24), 8 (z = -2.24), 9 (z = -2.24), 10 (z = -2.24), 11 (z = -2.24), 12 (z = -2.24)",
                "About 2 of 36 numbers stand outside ±2 by chance alone."}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE("period " + std::to_string(row.period));
        const std::vector<std::string> lines = SplitLines(ChanceReportText(CheckChance(row.history, row.period)));
        ASSERT_EQ(lines.size(), 44u);
        EXPECT_EQ(lines[0], row.header);
        EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), row.tail);
    }
}

TEST(ChancePeriodName, AsTheButtonsAndTheMenuSayIt)
{
    EXPECT_EQ(ChancePeriodName(1), "Past 6 Months");
    EXPECT_EQ(ChancePeriodName(2), "Past 3 Months");
    EXPECT_EQ(ChancePeriodName(3), "Past 6 Weeks");
    EXPECT_EQ(ChancePeriodName(4), "Past 3 Weeks");
    EXPECT_EQ(ChancePeriodName(5), "Past Week");
    EXPECT_EQ(ChancePeriodName(6), "Since February 4, 1991");
}

} // namespace
} // namespace lumostake
