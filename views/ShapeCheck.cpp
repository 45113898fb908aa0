// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ShapeCheck.h"

#include "drawing/TextFormat.h"
#include "resources/Menus.h"
#include "views/CheckParts.h"
#include "views/FigureParts.h"
#include "views/Probability.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace lumostake {

namespace {

// Where a measure's chart stands: its title at (left, titleY), the counts of
// its bins on the line below, the bins' centres from firstX, step apart,
// their bars standing on baseY and reaching at most reach above it, the
// values of the bins under the base line and the test under them, on one
// line or, where the chart is narrow, on two.
struct PanelPlace {
    int left = 0;
    int titleY = 0;
    int firstX = 0;
    int step = 0;
    int baseY = 0;
    int reach = 0;
    bool testOnOneLine = false;
};

// The sum across the window; odd, low and consecutive side by side below it.
constexpr std::array<PanelPlace, kShapeMeasures.size()> kPlaces = {{
    {10, 42, 50, 60, 152, 74, true},
    {10, 196, 35, 40, 282, 50, false},
    {220, 196, 245, 40, 282, 50, false},
    {430, 196, 480, 80, 282, 50, false},
}};

// The lines of a chart below and above its base line.
constexpr int kCountsBelowTitle = 18;
constexpr int kBaseLineBelowBars = 2;
constexpr int kValuesBelowBars = 6;
constexpr int kTestBelowBars = 22;
constexpr int kTextLine = 16;
// Half the width of a bar besides its middle line, and of a mark of what
// chance gives.
constexpr int kBarHalfWidth = 3;
constexpr int kMarkHalfWidth = 8;

// The bottom: the verdict, and that a shape says nothing of a ticket's chance.
constexpr int kVerdictY = 342;
constexpr int kEveryTicketY = 360;

// The view font's digits advance 7 pixels, its hyphen 4: the x at which the
// text of digits and hyphens stands centred on centre.
int Centred(int centre, const std::string& text)
{
    int width = 0;
    for (const char c : text) {
        width += c == '-' ? 4 : 7;
    }
    return centre - width / 2;
}

int Height(double count, double largest, int reach)
{
    return largest > 0.0 ? static_cast<int>(std::trunc(count * reach / largest)) : 0;
}

} // namespace

ShapeChart ChartOfShapes(const DrawHistory& history, int period)
{
    ShapeChart c;
    c.figures = CheckShapes(history, period);
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        const ShapeTest& test = c.figures.tests[t];
        ShapePanel& panel = c.panels[t];
        double largest = 0.0;
        for (const ShapeCount& bin : test.bins) {
            largest = std::max({largest, static_cast<double>(bin.observed), bin.expected});
        }
        for (const ShapeCount& bin : test.bins) {
            panel.barHeights.push_back(Height(bin.observed, largest, kPlaces[t].reach));
            panel.markHeights.push_back(Height(bin.expected, largest, kPlaces[t].reach));
        }
        panel.unusual = test.pAdjusted && *test.pAdjusted < kUnusualLevel;
    }
    return c;
}

namespace {

// Whether the shapes of the draws of the chosen period look like chance
// (kind 17): for each of four measures of a draw, the draws of each range of
// its values as bars beside what chance gives over all 1,947,792 possible
// draws, its test and the verdict on all four; and that a shape says nothing
// of a ticket's chance. Every paint computes it afresh.
class ShapeCheck final : public View {
public:
    explicit ShapeCheck(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override;

private:
    ViewEnv env_;
};

void DrawHeading(DrawContext& dc, const ShapeFigures& f)
{
    dc.SetTextColor(colors::kDarkRed);
    TextOut(dc, 10, 6, DrawsTitle(game::Period(f.period).name, f.draws));
    dc.SetTextColor(colors::kDarkBlue);
    if (f.draws >= kLeastDrawsForShapeTests) {
        TextOut(dc, 396, 6, "Each p adjusted for the 4 tests (Holm)");
    }
    TextOut(dc, 10, 22, SpanOfDaysText(f.first, f.last, f.draws));
    dc.SetTextColor(colors::kPurple);
    TextOut(dc, 296, kPlaces[0].titleY, "Bars: draws of the period");
    dc.SetTextColor(colors::kDarkGreen);
    TextOut(dc, 466, kPlaces[0].titleY, "Marks: what chance gives");
}

// "X^2 = 2.63, 9 DF, p = 0.98" and "adjusted p = 1.00".
void DrawTest(DrawContext& dc, const ShapeTest& test, const ShapePanel& panel, const PanelPlace& place)
{
    if (!test.statistic || !test.p || !test.pAdjusted) {
        return;
    }
    const std::string tested
        = "X^2 = " + FixedDecimal(*test.statistic, 2, 0) + ", " + std::to_string(test.df) + " DF, " + PText(*test.p);
    const std::string adjusted = "adjusted " + PText(*test.pAdjusted);
    dc.SetTextColor(panel.unusual ? colors::kRed : colors::kDarkBlue);
    const int y = place.baseY + kTestBelowBars;
    if (place.testOnOneLine) {
        TextOut(dc, place.left, y, tested + ", " + adjusted);
    } else {
        TextOut(dc, place.left, y, tested);
        TextOut(dc, place.left, y + kTextLine, adjusted);
    }
}

void DrawPanel(DrawContext& dc, const ShapeTest& test, const ShapePanel& panel, const PanelPlace& place)
{
    const int bins = static_cast<int>(test.bins.size());
    const auto centre = [&place](std::size_t b) { return place.firstX + place.step * static_cast<int>(b); };
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, place.left, place.titleY, ShapeMeasureTitle(test.measure));
    dc.DrawLine(place.firstX - place.step / 2 + 2, place.baseY + kBaseLineBelowBars,
        place.firstX + place.step * (bins - 1) + place.step / 2 - 2, place.baseY + kBaseLineBelowBars, PenStyle::Solid,
        3, colors::kDarkGreen);
    // Each bar of one-pixel lines side by side, so that it ends exactly at
    // its height (a wider pen reaches past the ends of its line).
    for (std::size_t b = 0; b < test.bins.size(); ++b) {
        const int height = panel.barHeights[b];
        for (int x = centre(b) - kBarHalfWidth; height > 0 && x <= centre(b) + kBarHalfWidth; ++x) {
            dc.DrawLine(x, place.baseY, x, place.baseY - height, PenStyle::Solid, 1, colors::kPurple);
        }
    }
    for (std::size_t b = 0; b < test.bins.size(); ++b) {
        const int y = place.baseY - panel.markHeights[b];
        dc.DrawLine(
            centre(b) - kMarkHalfWidth, y, centre(b) + kMarkHalfWidth, y, PenStyle::Solid, 3, colors::kDarkGreen);
    }
    dc.SetTextColor(colors::kPurple);
    for (std::size_t b = 0; b < test.bins.size(); ++b) {
        const std::string count = std::to_string(test.bins[b].observed);
        TextOut(dc, Centred(centre(b), count), place.titleY + kCountsBelowTitle, count);
    }
    dc.SetTextColor(colors::kDarkRed);
    for (std::size_t b = 0; b < test.bins.size(); ++b) {
        const std::string values = ShapeBinText(test.bins[b]);
        TextOut(dc, Centred(centre(b), values), place.baseY + kValuesBelowBars, values);
    }
    DrawTest(dc, test, panel, place);
}

void DrawVerdict(DrawContext& dc, const ShapeChart& c)
{
    const bool tested = c.figures.draws >= kLeastDrawsForShapeTests;
    const bool unusual = std::any_of(c.panels.begin(), c.panels.end(), [](const ShapePanel& p) { return p.unusual; });
    dc.SetTextColor(!tested ? colors::kDarkGrey : unusual ? colors::kRed : colors::kBlue);
    TextOut(dc, 10, kVerdictY, "Verdict: " + ShapeVerdict(c.figures));
    // The reminder on two lines, parted after its colon.
    const std::string_view reminder = kEveryTicketAlike;
    const std::size_t colon = reminder.find(": ");
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 10, kEveryTicketY, reminder.substr(0, colon + 1));
    TextOut(dc, 10, kEveryTicketY + kTextLine, reminder.substr(colon + 2));
}

void ShapeCheck::Paint(DrawContext& dc)
{
    const ShapeChart c = ChartOfShapes(env_.state.history, env_.state.periodChoice);
    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    DrawHeading(dc, c.figures);
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        DrawPanel(dc, c.figures.tests[t], c.panels[t], kPlaces[t]);
    }
    DrawVerdict(dc, c);
}

} // namespace

std::unique_ptr<View> MakeShapeCheck(ViewEnv env)
{
    return std::make_unique<ShapeCheck>(env);
}

namespace {

constexpr int kOpenShapeCheck = 1216;
constexpr int kShapeCheckHelp = 1219;

// The names of each test's figures, in the order of kShapeMeasures.
struct TestFieldNames {
    std::string_view statistic;
    std::string_view df;
    std::string_view p;
    std::string_view pAdjusted;
};
constexpr std::array<TestFieldNames, kShapeMeasures.size()> kTestFields = {{
    {"sumStatistic", "sumDf", "sumP", "sumPAdjusted"},
    {"oddStatistic", "oddDf", "oddP", "oddPAdjusted"},
    {"lowStatistic", "lowDf", "lowP", "lowPAdjusted"},
    {"consecutiveStatistic", "consecutiveDf", "consecutiveP", "consecutivePAdjusted"},
}};

Figures FiguresOfShapes(const FigureRequest& request)
{
    const ShapeChart chart = ChartOfShapes(request.history, request.period);
    const ShapeFigures& f = chart.figures;
    Figures figures;
    figures.fields.push_back({"period", f.period});
    figures.fields.push_back({"periodName", std::string(game::Period(f.period).name)});
    AddSpanFigures(figures, f.first, f.last, f.draws);
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        const ShapeTest& test = f.tests[t];
        figures.fields.push_back({kTestFields[t].statistic, ValueOrNull(test.statistic)});
        figures.fields.push_back({kTestFields[t].df, test.df});
        figures.fields.push_back({kTestFields[t].p, ValueOrNull(test.p)});
        figures.fields.push_back({kTestFields[t].pAdjusted, ValueOrNull(test.pAdjusted)});
    }
    figures.fields.push_back({"verdict", ShapeVerdict(f)});
    figures.rowsName = "bins";
    figures.columns = {"measure", "low", "high", "observed", "expected", "barHeight", "markHeight"};
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        const ShapeTest& test = f.tests[t];
        for (std::size_t b = 0; b < test.bins.size(); ++b) {
            const ShapeCount& bin = test.bins[b];
            figures.rows.push_back({std::string(ShapeMeasureName(test.measure)), bin.low, bin.high, bin.observed,
                bin.expected, chart.panels[t].barHeights[b], chart.panels[t].markHeights[b]});
        }
    }
    return figures;
}

} // namespace

WindowDescription ShapeCheckWindow()
{
    return {
        .kind = kShapeCheckKind,
        .caption = "Shape Check",
        .menuName = "menu17",
        .menu
        = {TimePeriodPopup(game::kWholeHistoryPeriod), HelpPopup({MenuItem("Shape Check Help", kShapeCheckHelp)})},
        .parent = WindowKind::Main,
        .buttons = PeriodButtons("Past Week"),
        .launcher = ToolsLauncher(kOpenShapeCheck, "Shape Check"),
        .dialogs = {{kShapeCheckHelp,
            {"DIALOG_17", "Shape Check Help", 24, 14, 272, 184, 0,
                {
                    DialogText("Compare the Shapes of the Draws during Indicated Period of Time with what Pure Chance "
                               "gives.",
                        6, 3, 264, 18),
                    DialogText("Four Measures of each Draw: the Sum of its Six Numbers, how many are Odd, how many lie "
                               "in 1 to 18, and how many Pairs of Consecutive Numbers it holds. Purple Bars show the "
                               "Draws of each Range, their Count above them; Green Marks show what Chance gives out "
                               "of all 1,947,792 Possible Draws.",
                        6, 25, 264, 36),
                    DialogText("Each Measure is tested (X^2, Chi-Squared, with its Degrees of Freedom, DF), and its p "
                               "is adjusted for the Four Tests (Holm); an Adjusted p below 0.05 is Unusual and Red. "
                               "Periods of fewer than 36 Draws are too short for the Tests.",
                        6, 65, 264, 27),
                    DialogText("Every Single Ticket has the same Chance, 1 in 1,947,792, whatever its Shape: a Shape "
                               "is common only because many Tickets have it.",
                        6, 96, 264, 18),
                    DialogText("Select Time-Period with the Buttons, or 'Since February 4, 1991' from 'Time Period' "
                               "Pop-Up Menu.",
                        6, 118, 264, 18),
                    DialogText("Days whose Numbers were not Recorded are not Draws here.", 6, 140, 264, 9),
                    DialogOk(116, 157),
                }}}},
        .opening = kFirstPeriod,
        .makeView = &MakeShapeCheck,
        .tool = {.name = "shapes", .period = PeriodSetting::ButtonsAndWhole, .figures = &FiguresOfShapes},
    };
}

} // namespace lumostake
