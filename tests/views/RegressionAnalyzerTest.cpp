// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RegressionAnalyzer.h"

#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::RecordPaint;
using testing::StubServices;

// Checks the window that fits a regression line to the hits of one tested number over five
// periods, from six months down to a week, each ending at the latest draw. This fixture keeps a
// state, stub services and a view together; painting sets the tested number in the state and
// returns the recorded lines. The trace has a fixed head, a line for each hit and then ten lines a
// period, so tests reach the periods from the end. The later tests check the sums, the fit, the
// texts and the line ends as plain values.
struct RegressionWindow {
    std::vector<std::string> Paint(int number)
    {
        state.testedNumber = static_cast<std::int16_t>(number);
        return RecordPaint(*view);
    }

    // The order of these members matters: the view is built from the state and the services, so
    // both have to be declared before it. They are then also destroyed after it.
    ProgramState state = BuiltinState();
    StubServices services;
    std::unique_ptr<View> view = MakeRegressionAnalyzer({state, services, kRegressionAnalyzerKind});
};

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The ten lines of one period's row: nine texts in the period's colour, then
// its regression line.
std::vector<std::string> Row(int y, const std::string& color, const std::string& name, const std::string& cor,
    const std::string& determination, const std::string& factor, const std::string& frequency, const std::string& line)
{
    // The part shared by the nine texts: y, colour and the opening quote. For y = 18 in blue it
    // reads 18 0xFF0000 and a quote, and each text adds its x in front and its words behind.
    std::string at = " ";
    at += std::to_string(y);
    at += " " + color + " \"";
    // This is the order of drawing, not of position: the correlation at x = 280 comes before the
    // factor at x = 130.
    return {
        "text 10" + at + name + "\"",
        "text 280" + at + "Cor=\"",
        "text 310" + at + cor + "\"",
        "text 370" + at + determination + "\"",
        "text 130" + at + "Reg.Factor=\"",
        "text 205" + at + factor + "\"",
        "text 470" + at + "Freq=\"",
        "text 510" + at + frequency + "\"",
        "text 570" + at + "{16.67%}\"",
        line,
    };
}

std::vector<std::string> LastLines(const std::vector<std::string>& lines, std::size_t n)
{
    // Taking the smaller of the two keeps the start inside the vector. A trace that is too short
    // then fails the comparison instead of being read out of bounds.
    return {lines.end() - static_cast<long>(std::min(n, lines.size())), lines.end()};
}

TEST(RegressionAnalyzer, HeaderTicksAndHitsOfNumberOne)
{
    RegressionWindow window;
    const auto lines = window.Paint(1);
    const std::vector<std::string> head = {
        "fillframe 1 1 637 439 3 0x0000FF",
        "text 230 375 0x00007F \"Frequency and Regression Chart\"",
        "text 10 3 0x7F0000 \"Tested Time-Period\"",
        "text 47 375 0x7F0000 \"<-6 Months Back\"",
        "text 532 375 0x7F0000 \"Present->\"",
        "text 500 3 0x7F0000 \"Tested Number:\"",
    };
    // The indexes up to 188 are read directly below, so a shorter trace has to end the test here.
    ASSERT_GT(lines.size(), 190u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), head);
    // The 182 scale marks take indexes 6 to 187, right after the six head lines, and run from x =
    // 49 to x = 592.
    for (int i = 1; i <= 182; ++i) {
        const std::string x = std::to_string(3 * i + 46);
        EXPECT_EQ(lines[static_cast<std::size_t>(5 + i)], "line " + x + " 368 " + x + " 371 solid 2 0x7F0000");
    }
    EXPECT_EQ(lines[188], "text 610 3 0x00FFFF \" 1\"");
    // One hit line a draw of number 1, oldest first, then the five rows.
    std::vector<std::string> hits;
    for (int i = 1; i <= 182; ++i) {
        if (window.state.recentDraws.Row(i).Contains(1)) {
            const std::string x = std::to_string(3 * i + 46);
            hits.push_back("line " + x + " 365 " + x + " 95 solid 2 0x7F007F");
        }
    }
    EXPECT_EQ(hits.size(), 26u);
    // For 26 hits this is 189 + 26 + 50 = 265 lines. It also guards the slice of hits taken next.
    ASSERT_EQ(lines.size(), 189 + hits.size() + 50);
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 189, lines.begin() + 189 + static_cast<long>(hits.size())), hits);
}

TEST(RegressionAnalyzer, FiveRowsOfNumberOne)
{
    RegressionWindow window;
    std::vector<std::string> expected;
    // The periods hold 182, 91, 42, 21 and 7 draws. 26 hits in 182 draws give 14.29%, and 3 in 42
    // give 7.14%. The last two periods have no hit, so their correlation is shown as dashes and
    // their line is flat.
    for (const auto& row : {
             Row(18, "0xFF0000", "Past 6 Months", " -0.1115", "{ 1.243%}", "  -0.74", "14.29%",
                 "line 48 261 592 297 solid 3 0xFF0000"),
             Row(33, "0x007F00", "Past 3 Months", " -0.1498", "{ 2.244%}", "  -1.78", "10.99%",
                 "line 321 219 592 263 solid 3 0x007F00"),
             Row(48, "0x7F7F7F", "Past 6 Weeks", " -0.2250", "{ 5.063%}", "  -4.78", " 7.14%",
                 "line 468 175 592 229 solid 3 0x7F7F7F"),
             Row(63, "0x0000FF", "Past 3 Weeks", "  --.---", "{--.---%}", "   0.00", " 0.00%",
                 "line 531 195 592 195 solid 3 0x0000FF"),
             Row(78, "0xFF00FF", "Past Week", "  --.---", "{--.---%}", "   0.00", " 0.00%",
                 "line 573 161 592 161 solid 3 0xFF00FF"),
         }) {
        expected.insert(expected.end(), row.begin(), row.end());
    }
    EXPECT_EQ(LastLines(window.Paint(1), 50), expected);
}

// The lines may stand anywhere in the paint of the number; the rest of the trace is not compared.
struct NumberCase {
    int number;
    std::vector<std::string> lines;
};

TEST(RegressionAnalyzer, FiguresThatDependOnTheOrderOfRounding)
{
    const NumberCase cases[] = {
        // Y0 = -43 truncated toward zero: the line starts below the plot area.
        {22, {"line 531 400 592 195 solid 3 0x0000FF"}},
        // A tiny negative factor and correlation keep their sign.
        {7, {"text 205 48 0x7F7F7F \"  -0.00\"", "text 310 48 0x7F7F7F \" -0.0000\""}},
        {14, {"line 531 252 592 195 solid 3 0x0000FF"}},
    };
    for (const NumberCase& c : cases) {
        RegressionWindow window;
        const auto lines = window.Paint(c.number);
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(Has(lines, line)) << c.number << ": " << line;
        }
    }
}

TEST(RegressionAnalyzer, ANumberInEveryDrawOfTheWeek)
{
    RegressionWindow window;
    for (int r = 176; r <= 182; ++r) {
        window.state.recentDraws.Row(r).numbers = {1, 2, 3, 4, 5, 6};
    }
    const auto lines = window.Paint(1);
    // Hits in all seven draws leave as little to correlate as no hits at all, so the dashes and
    // the flat line are the same as for number 1 without a hit in the week. Only the frequency
    // differs.
    EXPECT_EQ(LastLines(lines, 10),
        Row(78, "0xFF00FF", "Past Week", "  --.---", "{--.---%}", "   0.00", "100.00%",
            "line 573 161 592 161 solid 3 0xFF00FF"));
}

TEST(RegressionAnalyzer, ReadsTheTestedNumberAndNotThePeriod)
{
    RegressionWindow window;
    window.state.periodChoice = 1;
    const auto first = window.Paint(36);
    EXPECT_TRUE(Has(first, "text 610 3 0x00FFFF \"36\""));
    window.state.periodChoice = 4;
    EXPECT_EQ(window.Paint(36), first);
    // The entry row now holds 36, the number under test. If the window counted that row as a draw,
    // the hits and the figures would change.
    window.state.recentDraws.Row(RecentDraws::kEntryRow).numbers = {31, 32, 33, 34, 35, 36};
    EXPECT_EQ(window.Paint(36), first);
}

// ---- The figures, as values ----

TEST(RegressionFigures, TheWorkedExampleOfNumberOne)
{
    // For the first row the slope is -373 / 502365.5 = -0.0007425. The intercept is the frequency
    // less the slope times the mean position, 0.142857 + 0.0007425 x 91.5 = 0.2108.
    const struct {
        int hits = 0;
        double sumXY = 0;
        double sumXX = 0;
        double slope = 0;
        double intercept = 0;
        bool defined = false;
        double correlation = 0;
        RegressionTexts texts;
        int left = 0;
        int leftY = 0;
        int baseY = 0;
    } rows[] = {
        {26, -373, 502365.5, -0.0007425, 0.210795, true, -0.111477, {"  -0.74", " -0.1115", "{ 1.243%}", "14.29%"}, 48,
            261, 297},
        {10, -112, 62790, -0.0017837, 0.191941, true, -0.149814, {"  -1.78", " -0.1498", "{ 2.244%}", "10.99%"}, 321,
            219, 263},
        {3, -29.5, 6170.5, -0.0047808, 0.174216, true, -0.225006, {"  -4.78", " -0.2250", "{ 5.063%}", " 7.14%"}, 468,
            175, 229},
        {0, 0, 770, 0, 0, false, 0, {"   0.00", "  --.---", "{--.---%}", " 0.00%"}, 531, 195, 195},
        {0, 0, 28, 0, 0, false, 0, {"   0.00", "  --.---", "{--.---%}", " 0.00%"}, 573, 161, 161},
    };
    const RegressionFigures f = RegressTestedNumber(BuiltinState().recentDraws, 1);
    EXPECT_EQ(f.testedNumber, 1);
    EXPECT_EQ(std::count(f.hit.begin(), f.hit.end(), true), 26);
    for (std::size_t k = 0; k < f.periods.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const PeriodRegression& p = f.periods[k];
        const auto& row = rows[k];
        EXPECT_EQ(p.period, static_cast<int>(k + 1));
        // Each period ends at row 182, so one that starts at row 176 has 183 - 176 = 7 draws.
        EXPECT_EQ(p.length, 183 - p.firstRow);
        EXPECT_EQ(p.hits, row.hits);
        EXPECT_DOUBLE_EQ(p.meanPosition, (p.length + 1) / 2.0);
        EXPECT_NEAR(p.sumXY, row.sumXY, 1e-9);
        EXPECT_NEAR(p.sumXX, row.sumXX, 1e-9);
        // The tolerances here are half a unit in the last decimal given in the table: seven
        // decimals for the slope, six for the intercept and the correlation.
        EXPECT_NEAR(p.slope, row.slope, 5e-8);
        EXPECT_NEAR(p.intercept, row.intercept, 5e-7);
        EXPECT_EQ(p.correlationDefined, row.defined);
        EXPECT_NEAR(p.correlation, row.correlation, 5e-7);
        EXPECT_DOUBLE_EQ(p.regressionFactor, 1000 * p.slope);
        const RegressionTexts texts = TextsOf(p);
        EXPECT_EQ(texts.factor, row.texts.factor);
        EXPECT_EQ(texts.correlation, row.texts.correlation);
        EXPECT_EQ(texts.determination, row.texts.determination);
        EXPECT_EQ(texts.frequency, row.texts.frequency);
        // The line from (3 x firstRow + 45, base + lineEnd - lineStart) to (592, base).
        EXPECT_EQ(3 * p.firstRow + 45, row.left);
        // y grows downward, so a falling fit starts higher on the screen. For six months this is
        // 297 + 20 - 56 = 261.
        EXPECT_EQ(row.baseY + p.lineEnd - p.lineStart, row.leftY);
    }
    const PeriodRegression& sixMonths = f.periods[0];
    EXPECT_NEAR(sixMonths.frequency, 0.142857, 5e-7);
    // The spread of the hits around their mean: 26 hits x (1 - 26 / 182) = 22.2857.
    EXPECT_NEAR(sixMonths.sumYY, 22.285714, 5e-7);
    EXPECT_EQ(sixMonths.lineStart, 56);
    EXPECT_EQ(sixMonths.lineEnd, 20);
}

TEST(RegressionFigures, EdgesOfTheLineAndTheTexts)
{
    const ProgramState state = BuiltinState();
    // Number 22, 21 draws: the line starts below the plot area, its start
    // truncated toward zero.
    const PeriodRegression threeWeeks = RegressTestedNumber(state.recentDraws, 22).periods[3];
    EXPECT_NEAR(threeWeeks.intercept, -0.161905, 5e-7);
    EXPECT_NEAR(threeWeeks.fitEnd, 0.601732, 5e-7);
    // With the 270 pixels that a hit line spans, 365 - 95, the intercept gives about -43.7.
    // Cutting toward zero gives -43, where rounding down would give -44 and move the start of the
    // line by a pixel.
    EXPECT_EQ(threeWeeks.lineStart, -43);
    EXPECT_EQ(threeWeeks.lineEnd, 162);

    // A tiny negative factor and correlation keep their sign.
    const RegressionTexts seven = TextsOf(RegressTestedNumber(state.recentDraws, 7).periods[2]);
    EXPECT_EQ(seven.factor, "  -0.00");
    EXPECT_EQ(seven.correlation, " -0.0000");

    // Drawn in every draw of the week: no correlation, a frequency of 100.00%.
    ProgramState always = BuiltinState();
    for (int r = 176; r <= 182; ++r) {
        always.recentDraws.Row(r).numbers = {1, 2, 3, 4, 5, 6};
    }
    const PeriodRegression week = RegressTestedNumber(always.recentDraws, 1).periods[4];
    EXPECT_EQ(week.hits, 7);
    EXPECT_FALSE(week.correlationDefined);
    // The slope can be compared exactly: with a hit in each draw the distances from the middle, -3
    // to 3, cancel out.
    EXPECT_EQ(week.slope, 0);
    EXPECT_EQ(TextsOf(week).frequency, "100.00%");
}

} // namespace
} // namespace lumostake
