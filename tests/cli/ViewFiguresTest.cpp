// SPDX-License-Identifier: GPL-3.0-or-later
// The figures that stats prints are the values of each view's own figure
// function, the worked examples of the views' tests among them.

#include "cli/ViewFigures.h"

#include "Json.h"
#include "Requests.h"
#include "cli/ReportFormat.h"
#include "data/CivilDate.h"
#include "support/Histories.h"
#include "support/Trace.h"
#include "views/ChanceCheck.h"
#include "views/ConjunctionAnalyzer.h"
#include "views/FrequencyAnalyzer.h"
#include "views/FrequencyChart.h"
#include "views/OverdueChart.h"
#include "views/Patterns.h"
#include "views/RegressionAnalyzer.h"
#include "views/ShapeCheck.h"
#include "views/SkippingHabitTable.h"
#include "views/TicketCheck.h"
#include "views/TrendGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::Json;
using testing::ReadJson;
using testing::Request;
using testing::SplitLines;
using testing::TicketRequest;

using Table = std::vector<std::vector<std::string>>;

// Checks the figures written as CSV and as JSON for each view against the values that the view's
// own functions return, and against worked numbers. A test makes a request; this function runs it
// on the built-in history with a clock fixed at the given time, and Csv or JsonOf turns the text
// into cells or a tree. Column, Number, Whole and Wholes then take typed values out and fail on
// anything malformed. The expected side comes from History and Recent, which are built once on
// first use and only read after that, so the tests can run in any order.
std::string Text(const ViewRequest& request, FigureFormat format, TimeOfDay time = {})
{
    const DrawHistory history = BuiltinHistory();
    std::string problem;
    const std::optional<int> selected = SelectedDrawOf(request, history, problem);
    EXPECT_TRUE(selected) << problem;
    FixedClock clock(time);
    return FiguresOfView(request, history, selected.value_or(0), clock, format);
}

// The CSV's lines split at their commas (the figures hold no quoted field).
Table Csv(const ViewRequest& request, TimeOfDay time = {})
{
    const std::string text = Text(request, FigureFormat::Csv, time);
    EXPECT_EQ(text.back(), '\n');
    Table table;
    for (const std::string& line : SplitLines(text)) {
        // Each line starts with one empty cell and every comma opens another, so empty cells are
        // kept: "a,,b" gives three cells, and a comma at the end gives a last empty one. The null
        // figures are found by this.
        std::vector<std::string> cells(1);
        for (const char c : line) {
            if (c == ',') {
                cells.emplace_back();
            } else {
                cells.back() += c;
            }
        }
        table.push_back(cells);
    }
    return table;
}

Json JsonOf(const ViewRequest& request, TimeOfDay time = {})
{
    const std::string text = Text(request, FigureFormat::Json, time);
    // The first line break has to be the last character, so a break inside the report or a second
    // one at its end fails.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
    return ReadJson(text);
}

// The table of a JSON report: its one member that is a list of objects.
const Json& Rows(const Json& json)
{
    // Lists of plain numbers, such as drawnRows or divisors, are passed over because their first
    // item is no object. An empty list cannot be told from those and is passed over too. The
    // result refers into json, which must outlive it.
    for (const std::string& name : json.names) {
        const Json& member = json[name];
        if (member.type == Json::Type::Array && !member.items.empty() && member.items[0].type == Json::Type::Object) {
            return member;
        }
    }
    ADD_FAILURE() << "no table";
    // Static so that the reference returned after the failure stays valid.
    static const Json kNone;
    return kNone;
}

// The whole cell must be a number: an empty cell fails, and so does "14.29%", where reading stops
// at the percent sign.
double Number(const std::string& cell)
{
    double value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    EXPECT_TRUE(error == std::errc() && end == cell.data() + cell.size()) << cell;
    return value;
}

int Whole(const Json& value)
{
    // The type is checked because a null also has number 0 and would pass for a true zero.
    EXPECT_EQ(value.type, Json::Type::Number);
    EXPECT_EQ(value.number, static_cast<int>(value.number));
    return static_cast<int>(value.number);
}

std::vector<int> Wholes(const Json& list)
{
    std::vector<int> values;
    for (const Json& item : list.items) {
        values.push_back(Whole(item));
    }
    return values;
}

// The rows of the CSV as numbers in the column named.
std::vector<double> Column(const Table& table, const std::string& name)
{
    // The place in the header is the place in every row; a name that is not found gives the
    // header's size, which the check below reports.
    const auto at = std::find(table[0].begin(), table[0].end(), name) - table[0].begin();
    EXPECT_LT(static_cast<std::size_t>(at), table[0].size()) << name;
    std::vector<double> values;
    // Row 0 is the header.
    for (std::size_t r = 1; r < table.size(); ++r) {
        values.push_back(Number(table[r][static_cast<std::size_t>(at)]));
    }
    return values;
}

// Column returns doubles, so counts are converted to compare whole vectors at once. An int
// converts to a double exactly.
template <std::size_t N> std::vector<double> AsDoubles(const std::array<int, N>& values)
{
    return std::vector<double>(values.begin(), values.end());
}

// Built on the first call and shared by the tests, unlike the history in Text, which is made anew
// for each request.
const DrawHistory& History()
{
    static const DrawHistory history = BuiltinHistory();
    return history;
}

const RecentDraws& Recent()
{
    // BuildRecentDraws fills an object passed to it, so the lambda wraps it to let the shared
    // object be const.
    static const RecentDraws recent = [] {
        RecentDraws r;
        BuildRecentDraws(History(), r);
        return r;
    }();
    return recent;
}

// The two forms hold the same table: the CSV's columns are the names of
// every JSON row's members, in order, and every cell the same value.
TEST(StatsFigures, CsvAndJsonHoldTheSameTable)
{
    // Each view is asked once with the default choices, then some again with choices that change
    // the table: short periods with missing figures, other numbers, and a trend from the newest
    // draw, which is a single point.
    std::vector<ViewRequest> requests;
    for (const ViewName* window : ViewNames()) {
        const ToolEntry& view = window->tool;
        // The ticket view has its table once the ticket has six numbers.
        requests.push_back(
            view.ticket ? TicketRequest({{3, 8, 24, 25, 29, 34}}, view.name.data()) : Request(view.name.data()));
    }
    requests.push_back(Request("chance", 1, 6));
    requests.push_back(Request("strategy"));
    requests.push_back(Request("shapes", 1, 5));
    requests.push_back(Request("regression", 1));
    requests.push_back(Request("conjunction", 20, 5));
    requests.push_back(Request("skipping", 2, 6));
    requests.push_back(Request("trend", 3, 1, 2214));
    for (const ViewRequest& request : requests) {
        SCOPED_TRACE(request.view->tool.name);
        const Table csv = Csv(request);
        const Json json = JsonOf(request);
        ASSERT_EQ(json.type, Json::Type::Object);
        ASSERT_FALSE(json.names.empty());
        EXPECT_EQ(json.names[0], "view");
        EXPECT_EQ(json["view"].text, request.view->tool.name);
        const Json& rows = Rows(json);
        // One line more than the rows, for the header. This and the two size checks below are
        // assertions because the loops index both forms with the same r and c.
        ASSERT_EQ(csv.size(), rows.items.size() + 1);
        for (std::size_t r = 0; r < rows.items.size(); ++r) {
            const Json& row = rows.items[r];
            ASSERT_EQ(row.names, csv[0]) << "row " << r;
            ASSERT_EQ(csv[r + 1].size(), csv[0].size()) << "row " << r;
            for (std::size_t c = 0; c < row.names.size(); ++c) {
                SCOPED_TRACE(row.names[c]);
                const Json& value = row[row.names[c]];
                const std::string& cell = csv[r + 1][c];
                switch (value.type) {
                case Json::Type::Number:
                    // Both forms are parsed before comparing, so the value must agree to the last
                    // bit, not the spelling.
                    EXPECT_EQ(Number(cell), value.number);
                    break;
                case Json::Type::Bool:
                    EXPECT_EQ(cell, value.flag ? "true" : "false");
                    break;
                case Json::Type::Text:
                    EXPECT_EQ(cell, value.text);
                    break;
                case Json::Type::Null:
                    // CSV has no null, so a figure that is not worked out is an empty cell there.
                    EXPECT_EQ(cell, "");
                    break;
                default:
                    // A cell can hold one plain value only, so a nested array or object has no
                    // place in a row.
                    ADD_FAILURE() << "a list in a table";
                }
            }
        }
    }
}

// Compares all five periods with the view's own count, then pins the six months to worked numbers,
// so that an error shared by the view and the report would still show.
TEST(StatsFigures, FrequencyAnalyzer)
{
    for (int period = 1; period <= 5; ++period) {
        SCOPED_TRACE(period);
        const FrequencyFigures f = CountFrequencies(Recent(), period);
        const Table csv = Csv(Request("frequency", 1, period));
        EXPECT_EQ(csv[0], (std::vector<std::string>{"number", "count"}));
        EXPECT_EQ(Column(csv, "count"), AsDoubles(f.counts));
        const Json json = JsonOf(Request("frequency", 1, period));
        EXPECT_EQ(Whole(json["period"]), period);
        EXPECT_EQ(Whole(json["highestCount"]), f.highestCount);
        EXPECT_EQ(Whole(json["lowestCount"]), f.lowestCount);
        EXPECT_EQ(Whole(json["barScale"]), f.barScale);
        EXPECT_EQ(Whole(json["labelStep"]), f.labelStep);
        // Both ends of the period count, hence the + 1. The week's 7 draws are 2208 to 2214, and
        // the six months' 182 draws are 2033 to 2214.
        EXPECT_EQ(Whole(json["first"]), 2214 - game::PeriodLength(period) + 1);
        EXPECT_EQ(Whole(json["last"]), 2214);
        EXPECT_EQ(Whole(json["draws"]), game::PeriodLength(period));
        EXPECT_EQ(json["lastDate"].text, "1997-02-26");
    }
    // The six months of the built-in history.
    const Json json = JsonOf(Request("frequency"));
    EXPECT_EQ(json["periodName"].text, "Past 6 Months");
    EXPECT_EQ(json["firstDate"].text, "1996-08-29");
    EXPECT_EQ(Whole(json["highestCount"]), 44);
    EXPECT_EQ(Whole(json["lowestCount"]), 22);
    EXPECT_EQ(Whole(json["barScale"]), 15);
    EXPECT_EQ(Whole(json["labelStep"]), 2);
    // The counts add up to 1092, which is 182 draws of six numbers. The highest is number 4 with
    // 44; numbers 15 and 18 share the lowest, 22.
    const std::array<int, 36> counts = {26, 35, 28, 44, 28, 25, 31, 32, 25, 28, 32, 25, 32, 28, 22, 30, 32, 22, 24, 29,
        26, 33, 29, 37, 35, 31, 29, 30, 35, 41, 35, 29, 31, 23, 31, 39};
    EXPECT_EQ(Column(Csv(Request("frequency")), "count"), AsDoubles(counts));
}

// Takes a number at each end of the range and one inside it, and compares every figure of the five
// periods with the view's regression. The texts of number 1 are then compared as they are written.
TEST(StatsFigures, RegressionAnalyzer)
{
    for (int number : {1, 20, 36}) {
        SCOPED_TRACE(number);
        const RegressionFigures f = RegressTestedNumber(Recent(), number);
        const Json json = JsonOf(Request("regression", number));
        EXPECT_EQ(Whole(json["testedNumber"]), number);
        std::vector<int> drawnRows;
        for (int row = 1; row <= 182; ++row) {
            // Rows are counted from 1 and hit from 0.
            if (f.hit[static_cast<std::size_t>(row - 1)]) {
                drawnRows.push_back(row);
            }
        }
        EXPECT_EQ(Wholes(json["drawnRows"]), drawnRows);
        const Json& rows = json["periods"];
        ASSERT_EQ(rows.items.size(), 5u);
        for (std::size_t k = 0; k < 5; ++k) {
            SCOPED_TRACE(k + 1);
            const PeriodRegression& p = f.periods[k];
            const Json& row = rows.items[k];
            EXPECT_EQ(Whole(row["period"]), p.period);
            EXPECT_EQ(Whole(row["firstRow"]), p.firstRow);
            EXPECT_EQ(Whole(row["length"]), p.length);
            EXPECT_EQ(Whole(row["hits"]), p.hits);
            const std::pair<const char*, double> values[]
                = {{"meanPosition", p.meanPosition}, {"frequency", p.frequency}, {"sumXY", p.sumXY}, {"sumXX", p.sumXX},
                    {"sumYY", p.sumYY}, {"slope", p.slope}, {"intercept", p.intercept}, {"fitStart", p.fitStart},
                    {"fitEnd", p.fitEnd}, {"covariance", p.covariance}, {"deviationX", p.deviationX},
                    {"deviationY", p.deviationY}, {"regressionFactor", p.regressionFactor}};
            for (const auto& [name, value] : values) {
                // Exact comparison on purpose: the report must write each double in full, not
                // rounded as the view shows it.
                EXPECT_EQ(row[name].number, value) << name;
            }
            if (p.correlationDefined) {
                EXPECT_EQ(row["correlation"].number, p.correlation);
            } else {
                // A correlation needs both drawn and undrawn rows. Without them the report must
                // say null, not 0, which would read as a real result.
                EXPECT_EQ(row["correlation"].type, Json::Type::Null);
            }
        }
    }
    // The worked example of number 1: the rows as the view writes them.
    const Table csv = Csv(Request("regression", 1));
    // The last column of texts below is hits over length: 26 of 182 is 14.29%, 10 of 91 is 10.99%
    // and 3 of 42 is 7.14%.
    EXPECT_EQ(Column(csv, "hits"), (std::vector<double>{26, 10, 3, 0, 0}));
    // The third text is the square of the second as a percentage: 0.1115 squared is 0.01243, so
    // 1.243%. In the last two periods the number was not drawn, so dashes take the place of both.
    const std::array<std::array<const char*, 4>, 5> texts = {{
        {"-0.74", "-0.1115", "{ 1.243%}", "14.29%"},
        {"-1.78", "-0.1498", "{ 2.244%}", "10.99%"},
        {"-4.78", "-0.2250", "{ 5.063%}", "7.14%"},
        {"0.00", "--.---", "{--.---%}", "0.00%"},
        {"0.00", "--.---", "{--.---%}", "0.00%"},
    }};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const std::vector<std::string>& row = csv[k + 1];
        // The texts are the last four cells of a row, so they are taken from its end. Row 0 is the
        // header, so period k + 1 is in row k + 1.
        EXPECT_EQ(std::vector<std::string>(row.end() - 4, row.end()),
            std::vector<std::string>(texts[k].begin(), texts[k].end()));
    }
    // Row 4 is the fourth period, the first one with no hits.
    EXPECT_EQ(csv[4][16], "") << "no correlation in a period without the number";
}

// Compares three pairs of number and period with the view's own counts, then checks the week of
// number 20 against a list made by hand.
TEST(StatsFigures, ConjunctionAnalyzer)
{
    for (const auto& [number, period] : {std::pair{20, 5}, std::pair{1, 1}, std::pair{36, 3}}) {
        SCOPED_TRACE(number);
        const ConjunctionFigures f = CountConjunctions(Recent(), number, period);
        const Json json = JsonOf(Request("conjunction", number, period));
        EXPECT_EQ(Whole(json["timesDrawn"]), f.timesDrawn);
        EXPECT_EQ(Whole(json["highestCount"]), f.highestCount);
        EXPECT_EQ(Whole(json["lowestCount"]), f.lowestCount);
        EXPECT_EQ(Whole(json["pixelsPerCount"]), f.pixelsPerCount);
        EXPECT_EQ(Whole(json["labelStep"]), f.labelStep);
        // The 35 other numbers.
        const Table csv = Csv(Request("conjunction", number, period));
        EXPECT_EQ(csv[0], (std::vector<std::string>{"number", "together"}));
        ASSERT_EQ(csv.size(), 36u);
        for (std::size_t r = 1; r < csv.size(); ++r) {
            // The number is read from its cell and not taken from r, because the tested number has
            // no row and the rows after the gap no longer match their place.
            const int n = static_cast<int>(Number(csv[r][0]));
            EXPECT_NE(n, number);
            EXPECT_EQ(Number(csv[r][1]), f.counts[static_cast<std::size_t>(n - 1)]) << n;
        }
    }
    // Number 20 in the past week: drawn 3 times, 21 and 22 twice with it.
    const Json json = JsonOf(Request("conjunction", 20, 5));
    EXPECT_EQ(Whole(json["timesDrawn"]), 3);
    EXPECT_EQ(Whole(json["highestCount"]), 2);
    EXPECT_EQ(Whole(json["lowestCount"]), 0);
    EXPECT_EQ(Whole(json["pixelsPerCount"]), 158);
    for (const Json& row : json["numbers"].items) {
        const int n = Whole(row["number"]);
        // The three draws hold 15 other numbers in all: 21 and 22 twice make 4, and the eleven in
        // the set once each make 11. Every other number must be 0.
        const int expected = n == 21 || n == 22                                      ? 2
            : std::set<int>{8, 13, 14, 24, 25, 26, 28, 29, 30, 31, 36}.count(n) != 0 ? 1
                                                                                     : 0;
        EXPECT_EQ(Whole(row["together"]), expected) << n;
    }
}

// Compares the counts of the five segments and both scores with the view's rating, then pins the
// two extremes, numbers 1 and 22.
TEST(StatsFigures, OverdueChart)
{
    const OverdueFigures f = RateOverdue(Recent());
    const Json json = JsonOf(Request("overdue"));
    // These are half of the period lengths 182, 91, 42, 21 and 7, rounded down.
    EXPECT_EQ(Wholes(json["divisors"]), (std::vector<int>{91, 45, 21, 10, 3}));
    EXPECT_EQ(json["low"].number, f.low);
    EXPECT_EQ(json["span"].number, f.span);
    EXPECT_EQ(Whole(json["pixelsPerUnit"]), 45);
    const Table csv = Csv(Request("overdue"));
    for (std::size_t s = 0; s < 5; ++s) {
        EXPECT_EQ(Column(csv, "segment" + std::to_string(s + 1)), AsDoubles(f.segmentCounts[s]));
    }
    EXPECT_EQ(Column(csv, "score"), std::vector<double>(f.scores.begin(), f.scores.end()));
    EXPECT_EQ(Column(csv, "shiftedScore"), std::vector<double>(f.shiftedScores.begin(), f.shiftedScores.end()));
    // Number 1 the most overdue, number 22 the least.
    EXPECT_EQ(csv[1], (std::vector<std::string>{"1", "16", "7", "3", "0", "0", csv[1][6], csv[1][7]}));
    EXPECT_NEAR(Number(csv[1][6]), 1.584493, 5e-7);
    EXPECT_NEAR(Number(csv[1][7]), 7.252015, 5e-7);
    // The shifted score is the score less the lowest one, so the lowest number gets exactly 0. For
    // number 1 it is 1.584493 + 5.667521, or 7.252015 before rounding.
    EXPECT_EQ(Number(csv[22][7]), 0.0);
    EXPECT_NEAR(json["low"].number, -5.667521, 5e-7);
}

// The count runs from the first draw through a chosen one, so the test takes both ends of the
// history and three days between them.
TEST(StatsFigures, FrequencyChart)
{
    // Without --date, through the newest draw: the whole built-in history.
    const FrequencyChartFigures whole = CountThrough(History(), 2214);
    const Json json = JsonOf(Request("frequency-chart"));
    EXPECT_EQ(Whole(json["last"]), 2214);
    EXPECT_EQ(json["lastDate"].text, "1997-02-26");
    EXPECT_EQ(Whole(json["draws"]), 2215);
    EXPECT_EQ(Whole(json["highestCount"]), 409);
    EXPECT_EQ(Whole(json["lowestCount"]), 324);
    // The divisor is the spread of the counts, 409 - 324 = 85.
    EXPECT_EQ(json["barScale"].number, 331.0 / 85);
    EXPECT_EQ(Whole(json["labelStep"]), whole.labelStep);
    EXPECT_EQ(Column(Csv(Request("frequency-chart")), "count"), AsDoubles(whole.counts));
    // Through the first draw alone: 2 3 8 10 26 29.
    const Table first = Csv(Request("frequency-chart", 1, 1, 0));
    // One draw gives six ones, and the other 30 numbers must still have their rows with 0.
    std::vector<double> counts(36, 0.0);
    for (int n : {2, 3, 8, 10, 26, 29}) {
        counts[static_cast<std::size_t>(n - 1)] = 1;
    }
    EXPECT_EQ(Column(first, "count"), counts);
    for (long day : {1L, 1000L, 2213L}) {
        SCOPED_TRACE(day);
        const FrequencyChartFigures f = CountThrough(History(), static_cast<int>(day));
        EXPECT_EQ(Column(Csv(Request("frequency-chart", 1, 1, day)), "count"), AsDoubles(f.counts));
        EXPECT_EQ(JsonOf(Request("frequency-chart", 1, 1, day))["barScale"].number, f.barScale);
    }
}

// Checks the tick counts of all numbers and the columns marked for the indicated one.
TEST(StatsFigures, Patterns)
{
    for (int number : {1, 12, 36}) {
        SCOPED_TRACE(number);
        const PatternFigures f = PatternOf(Recent(), number);
        EXPECT_EQ(Column(Csv(Request("patterns", number)), "ticks"), AsDoubles(f.ticks));
        const Json json = JsonOf(Request("patterns", number));
        EXPECT_EQ(Whole(json["indicatedNumber"]), number);
        std::vector<int> columns;
        for (int k = 1; k <= 182; ++k) {
            if (Recent().Row(k).Contains(number)) {
                columns.push_back(k);
            }
        }
        EXPECT_EQ(Wholes(json["indicatedColumns"]), columns);
        // Ties the two figures together: a number has as many ticks as it has marked columns.
        EXPECT_EQ(static_cast<int>(columns.size()), f.ticks[static_cast<std::size_t>(number - 1)]);
    }
}

// Checks worked histograms first, then all six periods of number 20 against the view's own count.
TEST(StatsFigures, SkippingHabitTable)
{
    // The worked examples: cell g holds the drawings after g skipped draws.
    const struct {
        int number = 0;
        int period = 0;
        std::vector<std::pair<int, int>> cells;
    } examples[] = {
        {20, 5, {{0, 1}, {1, 2}, {2, 1}}},
        {1, 5, {{23, 1}}},
        {20, 1,
            {{0, 5}, {1, 4}, {2, 4}, {3, 3}, {4, 3}, {5, 1}, {6, 1}, {8, 1}, {9, 2}, {11, 1}, {12, 1}, {13, 2},
                {17, 2}}},
    };
    for (const auto& example : examples) {
        SCOPED_TRACE(std::to_string(example.number) + " period " + std::to_string(example.period));
        // The table has a row for each gap from 0 to 99, and all cells not named in the example
        // must be 0, so a drawing put in a wrong cell is found.
        std::vector<double> cells(100, 0.0);
        for (const auto& [gap, count] : example.cells) {
            cells[static_cast<std::size_t>(gap)] = count;
        }
        const Table csv = Csv(Request("skipping", example.number, example.period));
        EXPECT_EQ(csv[0], (std::vector<std::string>{"gap", "count"}));
        EXPECT_EQ(Column(csv, "count"), cells);
    }
    // Row 1 is gap 0 and its second cell the count: over the whole history, number 2 came 70 times
    // in the draw right after one that had it.
    EXPECT_EQ(Number(Csv(Request("skipping", 2, 6))[1][1]), 70);
    for (int period = 1; period <= 6; ++period) {
        SCOPED_TRACE(period);
        const SkippingFigures f = CountGaps(History(), 20, period);
        const Json json = JsonOf(Request("skipping", 20, period));
        EXPECT_EQ(Whole(json["windowLength"]), f.windowLength);
        // The draws examined and the open gap are the same for every period; only the window and
        // what is counted in it change. The open gap is not 0, as the newest draw, 3 8 24 25 29
        // 34, does not hold 20.
        EXPECT_EQ(Whole(json["examined"]), 2215);
        EXPECT_EQ(Whole(json["drawings"]), f.drawings);
        EXPECT_EQ(Whole(json["openGap"]), 1);
        EXPECT_EQ(json["periodName"].text, game::Period(period).name);
        EXPECT_EQ(Column(Csv(Request("skipping", 20, period)), "count"), AsDoubles(f.gapHistogram));
    }
}

// Checks the line from the first draw, from the newest one and from a draw between, point by
// point.
TEST(StatsFigures, TrendGraph)
{
    const struct {
        long start = 0;
        int number = 0;
        int last = 0;
        std::size_t points = 0;
        int drawn = 0;
        int lastY = 0;
    } cases[] = {
        {0, 1, 599, 600, 102, 206},
        {2214, 3, 2214, 1, 1, 214},
        {2000, 1, 2214, 215, -1, 265},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // Without --date the line starts at the first draw.
        const ViewRequest request = c.start == 0 ? Request("trend", c.number) : Request("trend", c.number, 1, c.start);
        const TrendFigures f = TrendOf(History(), c.number, static_cast<int>(c.start), 2215);
        const Json json = JsonOf(request);
        EXPECT_EQ(Whole(json["first"]), c.start);
        EXPECT_EQ(Whole(json["last"]), c.last);
        EXPECT_EQ(Whole(json["left"]), f.left);
        const Json& points = json["points"];
        // Stops the test on a wrong length, since the loop below indexes the JSON points by the
        // view's own.
        ASSERT_EQ(points.items.size(), c.points);
        int drawn = 0;
        for (std::size_t i = 0; i < f.points.size(); ++i) {
            const Json& point = points.items[i];
            EXPECT_EQ(Whole(point["draw"]), f.points[i].draw);
            EXPECT_EQ(point["drawn"].flag, f.points[i].drawn);
            EXPECT_EQ(point["trendY"].number, f.points[i].trendY);
            EXPECT_EQ(Whole(point["y"]), f.points[i].y);
            drawn += point["drawn"].flag ? 1 : 0;
        }
        if (c.drawn >= 0) {
            EXPECT_EQ(drawn, c.drawn);
        }
        // The last height depends on all the points before it, so this one worked value covers the
        // whole line.
        EXPECT_EQ(Whole(points.items.back()["y"]), c.lastY);
    }
    EXPECT_EQ(JsonOf(Request("trend"))["points"].items[0]["date"].text, "1991-02-04");
}

// Uses the newest draw as the ticket, so that the row of six matches is not empty and its date is
// known.
TEST(StatsFigures, TicketCheck)
{
    // The newest draw of the built-in history, drawn as a whole once.
    const DrawRecord ticket{{3, 8, 24, 25, 29, 34}};
    const TicketFigures f = CheckTicket(History(), ticket);
    const Json json = JsonOf(TicketRequest(ticket));
    EXPECT_EQ(Wholes(json["ticket"]), (std::vector<int>{3, 8, 24, 25, 29, 34}));
    // The history has 2215 records, seven more than the draws counted here.
    EXPECT_EQ(Whole(json["draws"]), 2208);
    ASSERT_EQ(json["whole"].items.size(), 1u);
    EXPECT_EQ(json["whole"].items[0].text, "1997-02-26");
    const Json& matches = json["matches"];
    ASSERT_EQ(matches.items.size(), 7u);
    double expected = 0;
    for (int k = 6; k >= 0; --k) {
        SCOPED_TRACE(k);
        // The rows run from six matches down to none, while byMatches is indexed by the matches
        // themselves: k = 6 is row 0 and k = 0 is row 6.
        const Json& row = matches.items[static_cast<std::size_t>(6 - k)];
        const MatchCount& m = f.byMatches[static_cast<std::size_t>(k)];
        EXPECT_EQ(Whole(row["k"]), k);
        EXPECT_EQ(Whole(row["observed"]), m.observed);
        EXPECT_EQ(row["expected"].number, m.expected);
        EXPECT_EQ(row["sd"].number, m.sd);
        // The odds are given from three matches up and are null below that.
        if (k >= 3) {
            EXPECT_EQ(row["oneIn"].number, OneIn(k));
        } else {
            EXPECT_EQ(row["oneIn"].type, Json::Type::Null);
        }
        expected += row["expected"].number;
        if (m.latest) {
            EXPECT_EQ(Whole(row["latest"]), *m.latest);
            EXPECT_EQ(row["latestDate"].text, IsoDate(*m.latest));
        } else {
            // A count of matches that never came has no latest draw, and index 0 would wrongly
            // name the first draw.
            EXPECT_EQ(row["latest"].type, Json::Type::Null);
        }
    }
    // A draw matches in exactly one of the seven ways, so the expected counts add up to the number
    // of draws. The tolerance allows for rounding in the sum.
    EXPECT_NEAR(expected, 2208, 1e-9);
    EXPECT_EQ(Whole(matches.items[0]["observed"]), 1);
    EXPECT_EQ(Whole(matches.items[0]["latest"]), 2214);
    // The window's list: the newest draws with four or more matches.
    const TicketCheckFigures window = FiguresOfTicketCheck(History(), ticket.numbers);
    EXPECT_EQ(Whole(json["drawsWithFourOrMore"]), window.shownMatchDraws);
    ASSERT_EQ(json["listed"].items.size(), window.latest.size());
    for (std::size_t i = 0; i < window.latest.size(); ++i) {
        EXPECT_EQ(json["listed"].items[i].text, IsoDate(window.latest[i].index)) << i;
    }

    // Without a ticket, only the draws.
    const Json empty = JsonOf(Request("ticket"));
    // The matches member stays, as an empty list, while the members about one ticket are gone.
    // Such a report has no table for Rows to find.
    EXPECT_EQ(empty.names, (std::vector<std::string>{"view", "ticket", "draws", "matches"}));
    EXPECT_TRUE(empty["ticket"].items.empty());
    EXPECT_EQ(Whole(empty["draws"]), 2208);
    EXPECT_TRUE(empty["matches"].items.empty());
}

// Compares every figure for the six periods with the chart's own, then pins the counts and the
// verdict of the six months.
TEST(StatsFigures, ChanceCheck)
{
    for (int period = 1; period <= 6; ++period) {
        SCOPED_TRACE(period);
        const ChanceChart chart = ChartOfChance(History(), period);
        const Json json = JsonOf(Request("chance", 1, period));
        EXPECT_EQ(Whole(json["period"]), period);
        EXPECT_EQ(json["periodName"].text, game::Period(period).name);
        EXPECT_EQ(Whole(json["first"]), chart.figures.first);
        EXPECT_EQ(Whole(json["last"]), 2214);
        EXPECT_EQ(Whole(json["draws"]), chart.figures.draws);
        // The periods of 21 and 7 draws are too short for the test.
        if (chart.figures.draws >= 36) {
            EXPECT_EQ(json["statistic"].number, chart.figures.statistic);
            EXPECT_EQ(json["p"].number, chart.figures.p);
        } else {
            EXPECT_EQ(json["statistic"].type, Json::Type::Null);
            EXPECT_EQ(json["p"].type, Json::Type::Null);
        }
        // One less than the 36 numbers, and the same in every period, even where the test is not
        // made.
        EXPECT_EQ(Whole(json["df"]), 35);
        EXPECT_EQ(json["verdict"].text, ChanceVerdict(chart.figures));
        EXPECT_EQ(Wholes(json["outside"]), NumbersOutside(chart.figures));
        EXPECT_EQ(Wholes(json["standingOut"]), NumbersStandingOut(chart.figures));
        EXPECT_EQ(json["expectedOutside"].number, chart.figures.expectedOutside);
        EXPECT_EQ(json["scale"].number, 24);
        EXPECT_EQ(Whole(json["guideHeight"]), 48);
        EXPECT_EQ(Whole(json["longestGapNumber"]), chart.figures.longestGap.number);
        EXPECT_EQ(Whole(json["longestGapDraws"]), chart.figures.longestGap.gap);
        EXPECT_EQ(json["longestGapChance"].number, chart.figures.longestGap.chance);
        EXPECT_EQ(Whole(json["redGaps"]), chart.figures.redGaps);
        EXPECT_EQ(json["expectedRedGaps"].number, chart.figures.expectedRedGaps);
        EXPECT_EQ(json["redGapsChance"].number, chart.figures.redGapsChance);
        const Json& numbers = json["numbers"];
        ASSERT_EQ(numbers.items.size(), 36u);
        for (std::size_t m = 0; m < 36; ++m) {
            const NumberChance& c = chart.figures.numbers[m];
            EXPECT_EQ(Whole(numbers.items[m]["number"]), static_cast<int>(m) + 1);
            EXPECT_EQ(Whole(numbers.items[m]["observed"]), c.observed);
            EXPECT_EQ(numbers.items[m]["z"].number, c.z);
            EXPECT_EQ(Whole(numbers.items[m]["height"]), chart.heights[m]);
            EXPECT_EQ(Whole(numbers.items[m]["gap"]), c.gap);
            EXPECT_EQ(numbers.items[m]["gapChance"].number, c.gapChance);
            EXPECT_EQ(numbers.items[m]["p"].number, c.p);
            EXPECT_EQ(numbers.items[m]["pAdjusted"].number, c.pAdjusted);
            // The type is checked as well because a value that is no Bool also has a false flag
            // and would pass for a number that is not cut.
            EXPECT_EQ(numbers.items[m]["cut"].type, Json::Type::Bool);
            EXPECT_EQ(numbers.items[m]["cut"].flag, chart.cut[m]);
        }
    }
    // The six months of the built-in history count as the frequency
    // analyzer's worked example does.
    const std::array<int, 36> counts = {26, 35, 28, 44, 28, 25, 31, 32, 25, 28, 32, 25, 32, 28, 22, 30, 32, 22, 24, 29,
        26, 33, 29, 37, 35, 31, 29, 30, 35, 41, 35, 29, 31, 23, 31, 39};
    EXPECT_EQ(Column(Csv(Request("chance")), "observed"), AsDoubles(counts));
    EXPECT_EQ(JsonOf(Request("chance"))["verdict"].text, "consistent with chance (p = 0.46)");
}

// Each bin's bar and mark as the shape check draws them, its test's figures
// beside the span; null where the period is too short for the tests.
TEST(StatsFigures, ShapeCheck)
{
    // The six months, the week and the whole history: the week has 7 draws and so no test results,
    // while its bins are still compared.
    for (int period : {1, 5, 6}) {
        SCOPED_TRACE(period);
        const ShapeChart chart = ChartOfShapes(History(), period);
        const Json json = JsonOf(Request("shapes", 1, period));
        EXPECT_EQ(Whole(json["period"]), period);
        EXPECT_EQ(json["periodName"].text, game::Period(period).name);
        EXPECT_EQ(Whole(json["first"]), chart.figures.first);
        EXPECT_EQ(json["firstDate"].text, IsoDate(chart.figures.first));
        EXPECT_EQ(Whole(json["draws"]), chart.figures.draws);
        EXPECT_EQ(json["verdict"].text, ShapeVerdict(chart.figures));
        // The consecutive pairs have two bins, none and 1 to 5, which leaves one degree of
        // freedom.
        EXPECT_EQ(Whole(json["consecutiveDf"]), 1);
        const ShapeTest& sum = chart.figures.tests[0];
        // The next line reads a null as 0, so only the type tells a missing value from an adjusted
        // p of 0.
        EXPECT_EQ(json["sumPAdjusted"].type, sum.pAdjusted ? Json::Type::Number : Json::Type::Null);
        EXPECT_EQ(json["sumPAdjusted"].number, sum.pAdjusted.value_or(0));
        const std::vector<Json>& bins = json["bins"].items;
        ASSERT_EQ(bins.size(), 22U);
        // The bins of the four measures are one list in the JSON, so row runs on from measure to
        // measure while b starts again at 0 for each.
        std::size_t row = 0;
        for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
            const ShapeTest& test = chart.figures.tests[t];
            for (std::size_t b = 0; b < test.bins.size(); ++b, ++row) {
                SCOPED_TRACE(row);
                EXPECT_EQ(bins[row]["measure"].text, ShapeMeasureName(test.measure));
                EXPECT_EQ(Whole(bins[row]["low"]), test.bins[b].low);
                EXPECT_EQ(Whole(bins[row]["observed"]), test.bins[b].observed);
                EXPECT_EQ(bins[row]["expected"].number, test.bins[b].expected);
                EXPECT_EQ(Whole(bins[row]["barHeight"]), chart.panels[t].barHeights[b]);
                EXPECT_EQ(Whole(bins[row]["markHeight"]), chart.panels[t].markHeights[b]);
            }
        }
    }
}

// The set depends on the time of day, so a fixed clock makes it repeatable and both cases can be
// written out.
TEST(StatsFigures, RandomNumbersGenerator)
{
    // The random set the program draws at start-up at that time of day.
    const struct {
        TimeOfDay clock{};
        std::vector<int> drawn;
        std::vector<double> ascending;
    } cases[] = {
        {{0, 0, 0, 0}, {1, 2, 31, 8, 10, 25}, {1, 2, 8, 10, 25, 31}},
        {{10, 30, 15, 25}, {17, 10, 22, 21, 18, 8}, {8, 10, 17, 18, 21, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock.hours);
        // The JSON keeps the order of drawing and the CSV sorts the same six: 1 2 31 8 10 25
        // becomes 1 2 8 10 25 31. A report that sorted before writing drawOrder would fail here.
        EXPECT_EQ(Wholes(JsonOf(Request("random"), c.clock)["drawOrder"]), c.drawn);
        const Table csv = Csv(Request("random"), c.clock);
        EXPECT_EQ(Column(csv, "place"), (std::vector<double>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(Column(csv, "number"), c.ascending);
    }
}

} // namespace
} // namespace lumostake
