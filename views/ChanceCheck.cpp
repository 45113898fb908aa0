#include "views/ChanceCheck.h"

#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/CheckParts.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace lumostake {

namespace {

constexpr int kNumbers = game::kHighestNumber;
// The zero line, and how far the bars may reach above and below it.
constexpr int kZeroY = 130;
constexpr int kReach = 90;
constexpr double kLargestScale = 30.0;
// The marks of the z axis stand at least this far apart, the written ones
// at least a text line.
constexpr int kLeastMarkSpacing = 4;
constexpr int kLeastLabelSpacing = 16;
// A gap is long when a gap at least that long has a chance below this.
constexpr double kLongGapChance = 0.05;
// The numbers outside +-2 are named up to this many.
constexpr std::size_t kNamedOutside = 14;

int BarX(int m)
{
    return 16 * m + 44;
}

// The steps of the z axis: 1, 2, 5, 10, 20, 50, ...
int StepOf(int index)
{
    constexpr std::array<int, 3> kMantissas = {1, 2, 5};
    int step = kMantissas[static_cast<std::size_t>(index % 3)];
    for (int decade = index / 3; decade > 0; --decade) {
        step *= 10;
    }
    return step;
}

// A value of z as the axis writes it: "+2", "0", "-2".
std::string AxisText(int value)
{
    return (value > 0 ? "+" : "") + std::to_string(value);
}

} // namespace

ChanceChart ChartOfChance(const DrawHistory& history, int period)
{
    ChanceChart c;
    c.figures = CheckChance(history, period);
    double largest = 0.0;
    for (const NumberChance& number : c.figures.numbers) {
        largest = std::max(largest, std::fabs(number.z));
    }
    c.scale = largest * kLargestScale > kReach ? kReach / largest : kLargestScale;
    for (std::size_t i = 0; i < c.figures.numbers.size(); ++i) {
        const NumberChance& number = c.figures.numbers[i];
        c.heights[i] = static_cast<int>(std::trunc(number.z * c.scale));
        c.outside[i] = std::fabs(number.z) > kOutsideZ;
        c.longGap[i] = number.gapChance < kLongGapChance;
        if (number.gap > c.figures.numbers[static_cast<std::size_t>(c.longestGapNumber - 1)].gap) {
            c.longestGapNumber = static_cast<int>(i) + 1;
        }
    }
    c.guideHeight = static_cast<int>(std::trunc(kOutsideZ * c.scale));

    int tick = 0;
    while (StepOf(tick) * c.scale < kLeastMarkSpacing) {
        ++tick;
    }
    const int tickStep = StepOf(tick);
    int label = tick;
    while (StepOf(label) * c.scale < kLeastLabelSpacing || StepOf(label) % tickStep != 0) {
        ++label;
    }
    c.labelStep = StepOf(label);
    const int reached = static_cast<int>(kReach / c.scale) / tickStep * tickStep;
    for (int value = -reached; value <= reached; value += tickStep) {
        c.axis.push_back({value, static_cast<int>(std::trunc(value * c.scale)), value % c.labelStep == 0});
    }
    return c;
}

namespace {

// Whether the draws of the chosen period look like chance (kind 15): a bar a
// number, as far from the zero line as its count stands from what chance
// gives, in standard deviations; the test of all 36 counts together and its
// verdict; the current gap of every number. Every paint computes it afresh.
class ChanceCheck final : public View {
public:
    explicit ChanceCheck(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override;

private:
    ViewEnv env_;
};

void DrawHeading(DrawContext& dc, const ChanceFigures& f)
{
    dc.SetTextColor(colors::kDarkRed);
    TextOut(dc, 44, 6, DrawsTitle(game::Period(f.period).name, f.draws));
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 400, 6,
        "T = " + FixedDecimal(f.statistic, 2, 0) + ", " + std::to_string(kChanceDegreesOfFreedom)
            + " Degrees of Freedom");
    TextOut(dc, 44, 22, SpanOfDaysText(f.first, f.last, f.draws));
}

void DrawAxis(DrawContext& dc, const ChanceChart& c)
{
    dc.DrawLine(40, kZeroY - kReach - 2, 40, kZeroY + kReach + 3, PenStyle::Solid, 3, colors::kDarkGreen);
    dc.SetTextColor(colors::kDarkBlue);
    for (const AxisMark& mark : c.axis) {
        const int y = kZeroY - mark.height;
        if (mark.labelled) {
            TextOut(dc, 8, y - 8, AxisText(mark.value));
            dc.DrawLine(35, y, 39, y, PenStyle::Solid, 1, colors::kPurple);
        } else {
            dc.DrawLine(37, y, 39, y, PenStyle::Solid, 1, colors::kPurple);
        }
    }
    dc.DrawLine(41, kZeroY, 630, kZeroY, PenStyle::Solid, 1, colors::kDarkGreen);
    dc.DrawLine(41, kZeroY - c.guideHeight, 630, kZeroY - c.guideHeight, PenStyle::Dot, 1, colors::kRed);
    dc.DrawLine(41, kZeroY + c.guideHeight, 630, kZeroY + c.guideHeight, PenStyle::Dot, 1, colors::kRed);
}

void DrawBarsOfZ(DrawContext& dc, const ChanceChart& c)
{
    for (int m = kNumbers; m >= 1; --m) {
        const auto at = static_cast<std::size_t>(m - 1);
        const int height = c.heights[at];
        // A bar of height 0 is a one-pixel stub on the zero line.
        const int end = height == 0 ? kZeroY + 1 : kZeroY - height;
        dc.DrawLine(BarX(m), kZeroY, BarX(m), end, PenStyle::Solid, 3, c.outside[at] ? colors::kRed : colors::kPurple);
    }
    dc.SetTextColor(colors::kYellow);
    for (int m = 1; m <= kNumbers; ++m) {
        const std::string label = RightAligned(m, 2);
        TextOut(dc, 16 * m + 40, kZeroY + kReach + 6, std::string_view(label).substr(0, 1));
        TextOut(dc, 16 * m + 40, kZeroY + kReach + 19, std::string_view(label).substr(1, 1));
    }
}

// Every number's gap under its label, the odd numbers' a row above the even
// numbers', so that each has two columns of room.
void DrawGaps(DrawContext& dc, const ChanceChart& c)
{
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 6, 266, "Gaps");
    for (int m = 1; m <= kNumbers; ++m) {
        const auto at = static_cast<std::size_t>(m - 1);
        const std::string gap = std::to_string(c.figures.numbers[at].gap);
        dc.SetTextColor(c.longGap[at] ? colors::kRed : colors::kDarkBlue);
        TextOut(dc, BarX(m) - 7 * static_cast<int>(gap.size()) / 2, m % 2 == 1 ? 258 : 274, gap);
    }
}

std::string OutsideText(const ChanceFigures& f)
{
    const std::vector<int> outside = NumbersOutside(f);
    if (outside.empty()) {
        return "Numbers outside +/-2: none";
    }
    std::string text = "Numbers outside +/-2:";
    for (std::size_t i = 0; i < outside.size() && i < kNamedOutside; ++i) {
        text += (i == 0 ? " " : ", ") + std::to_string(outside[i]);
    }
    if (outside.size() > kNamedOutside) {
        text += " and " + std::to_string(outside.size() - kNamedOutside) + " more";
    }
    return text;
}

// The chance of a gap at least g long, (5/6)^g, for reading.
std::string GapChanceText(double chance)
{
    return chance >= 0.0001 ? FixedDecimal(chance, 4, 0) : std::string("below 0.0001");
}

void DrawVerdict(DrawContext& dc, const ChanceChart& c)
{
    const ChanceFigures& f = c.figures;
    const bool tested = f.draws >= kLeastDrawsForTest;
    dc.SetTextColor(!tested ? colors::kDarkGrey : f.p >= 0.05 ? colors::kBlue : colors::kRed);
    TextOut(dc, 10, 298, "Verdict: " + ChanceVerdict(f));
    dc.SetTextColor(colors::kPurple);
    TextOut(dc, 10, 316, OutsideText(f));
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 10, 334, "About 2 of 36 numbers stand outside +/-2 by chance alone.");
    TextOut(dc, 10, 352, "Gaps: draws since a number was last drawn; red where so long a gap has a chance below 5 %.");
    const NumberChance& longest = f.numbers[static_cast<std::size_t>(c.longestGapNumber - 1)];
    dc.SetTextColor(colors::kPurple);
    TextOut(dc, 10, 370,
        "Longest gap: number " + std::to_string(c.longestGapNumber) + ", " + Plural(longest.gap, "draw", "draws")
            + "; the chance of a gap so long is (5/6)^" + std::to_string(longest.gap) + " = "
            + GapChanceText(longest.gapChance) + ".");
}

void ChanceCheck::Paint(DrawContext& dc)
{
    const ChanceChart c = ChartOfChance(env_.state.history, env_.state.periodChoice);
    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    DrawHeading(dc, c.figures);
    DrawAxis(dc, c);
    DrawBarsOfZ(dc, c);
    DrawGaps(dc, c);
    DrawVerdict(dc, c);
}

} // namespace

std::unique_ptr<View> MakeChanceCheck(ViewEnv env)
{
    return std::make_unique<ChanceCheck>(env);
}

namespace {

constexpr int kOpenChanceCheck = 1212;
constexpr int kChanceCheckHelp = 1214;

Figures FiguresOfChance(const FigureRequest& request)
{
    const ChanceChart chart = ChartOfChance(request.history, request.period);
    const ChanceFigures& f = chart.figures;
    Figures figures;
    figures.fields.push_back({"period", f.period});
    figures.fields.push_back({"periodName", std::string(game::Period(f.period).name)});
    AddSpanFigures(figures, f.first, f.last, f.draws);
    figures.fields.push_back({"statistic", f.statistic});
    figures.fields.push_back({"df", kChanceDegreesOfFreedom});
    figures.fields.push_back({"p", f.p});
    figures.fields.push_back({"verdict", ChanceVerdict(f)});
    figures.fields.push_back({"outside", NumbersOutside(f)});
    figures.fields.push_back({"scale", chart.scale});
    figures.fields.push_back({"guideHeight", chart.guideHeight});
    figures.fields.push_back({"longestGapNumber", chart.longestGapNumber});
    figures.rowsName = "numbers";
    figures.columns = {"number", "observed", "expected", "z", "height", "gap", "gapChance"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        const NumberChance& c = f.numbers[At(n)];
        figures.rows.push_back({n, c.observed, c.expected, c.z, chart.heights[At(n)], c.gap, c.gapChance});
    }
    return figures;
}

} // namespace

WindowDescription ChanceCheckWindow()
{
    return {
        .kind = kChanceCheckKind,
        .caption = "Chance Check",
        .menuName = "menu15",
        .menu
        = {TimePeriodPopup(game::kWholeHistoryPeriod), HelpPopup({MenuItem("Chance Check Help", kChanceCheckHelp)})},
        .parent = WindowKind::Main,
        .buttons = PeriodButtons("Past Week"),
        .launcher = ToolsLauncher(kOpenChanceCheck, "Chance Check"),
        .dialogs = {{kChanceCheckHelp,
            {"DIALOG_15", "Chance Check Help", 24, 14, 272, 166, 0,
                {
                    DialogText(
                        "Check whether the Draws during Indicated Period of Time look like Pure Chance.", 6, 3, 264, 9),
                    DialogText(
                        "Each Bar shows how far the Drawings of a Number stand from what Chance gives, in Standard "
                        "Deviations (z). Bars outside the Dotted Lines at +2 and -2 are Red; about 2 of 36 Numbers "
                        "stand outside by Chance alone.",
                        6, 16, 264, 27),
                    DialogText(
                        "The Verdict comes from a Test of all 36 Numbers together (T, Chi-Squared with 35 Degrees of "
                        "Freedom); p below 0.05 is Unusual. Periods of fewer than 36 Draws are too short for the Test.",
                        6, 47, 264, 27),
                    DialogText(
                        "Gaps: Draws since each Number was last drawn, in Red where a Gap so long has a Chance (5/6 "
                        "to the Power of the Gap) below 5 %.",
                        6, 78, 264, 18),
                    DialogText(
                        "Select Time-Period with the Buttons, or 'Since February 4, 1991' from 'Time Period' Pop-Up "
                        "Menu.",
                        6, 100, 264, 18),
                    DialogText("Days whose Numbers were not Recorded are not Draws here.", 6, 122, 264, 9),
                    DialogOk(116, 139),
                }}}},
        .opening = kFirstPeriod,
        .makeView = &MakeChanceCheck,
        .tool = {.name = "chance", .period = PeriodSetting::ButtonsAndWhole, .figures = &FiguresOfChance},
    };
}

} // namespace lumostake
