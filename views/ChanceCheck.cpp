// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ChanceCheck.h"

#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/CheckParts.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace lumostake {

namespace {

constexpr int kNumbers = game::kHighestNumber;
// The zero line, and the ends of the scale at +3 and -3.
constexpr int kZeroY = 114;
constexpr int kTopY = kZeroY - kChanceReach;
constexpr int kBottomY = kZeroY + kChanceReach;
// The z of a cut bar is written across the zero line from the bar, where its
// own column is free and a text no wider than 29 pixels, centred on it,
// stays clear of its neighbours' bars: the odd numbers' next to the line,
// the even numbers' a row further, so that two cut bars side by side do not
// meet; rows 13 pixels apart, as the numbers' labels.
constexpr int kRowStep = 13;
constexpr int kUnderZeroY = kZeroY + 2;
constexpr int kOverZeroY = kZeroY - 17;
// The labels of the numbers, the gaps under them and the texts below.
constexpr int kLabelY = kBottomY + 6;
constexpr int kGapsY = kLabelY + 32;
constexpr int kTextsY = kGapsY + 34;
constexpr int kTextStep = 16;
// The numbers outside +-2 are named up to this many, those that stand out
// up to so many.
constexpr std::size_t kNamedOutside = 14;
constexpr std::size_t kNamedStandingOut = 10;

int BarX(int m)
{
    return 16 * m + 44;
}

} // namespace

std::string CutZText(double z)
{
    // Two decimals while they read as less than 10.
    if (std::fabs(z) < 9.995) {
        return FixedDecimal(z, 2, 0);
    }
    return std::to_string(std::lround(z));
}

ChanceChart ChartOfChance(const DrawHistory& history, int period)
{
    ChanceChart c;
    c.figures = CheckChance(history, period);
    for (std::size_t i = 0; i < c.figures.numbers.size(); ++i) {
        const NumberChance& number = c.figures.numbers[i];
        const int height = static_cast<int>(std::trunc(number.z * kChanceScale));
        c.heights[i] = std::clamp(height, -kChanceReach, kChanceReach);
        c.cut[i] = std::fabs(number.z) > kChanceScaleEnd;
        c.marked[i] = number.pAdjusted < kUnusualLevel;
        c.longGap[i] = number.gapChance < kUnusualLevel;
    }
    return c;
}

namespace {

// Whether the draws of the chosen period look like chance (kind 15): a bar a
// number, as far from the zero line as its count stands from what chance
// gives, in standard deviations; the test of all 36 counts together and its
// verdict; the current gap of every number; and beside each figure what
// chance alone gives. Every paint computes it afresh.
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
    if (f.statistic) {
        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 400, 6,
            "T = " + FixedDecimal(*f.statistic, 2, 0) + ", " + std::to_string(kChanceDegreesOfFreedom)
                + " Degrees of Freedom");
    } else {
        dc.SetTextColor(colors::kDarkGrey);
        TextOut(dc, 400, 6, "No Test: Fewer than 36 Draws");
    }
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 44, 22, SpanOfDaysText(f.first, f.last, f.draws));
}

void DrawAxis(DrawContext& dc)
{
    dc.DrawLine(40, kTopY - 2, 40, kBottomY + 3, PenStyle::Solid, 3, colors::kDarkGreen);
    dc.SetTextColor(colors::kDarkBlue);
    for (int value = -kChanceScaleEnd; value <= kChanceScaleEnd; ++value) {
        const int y = kZeroY - value * kChanceScale;
        TextOut(dc, 8, y - 8, SignedText(value));
        dc.DrawLine(35, y, 39, y, PenStyle::Solid, 1, colors::kPurple);
    }
    dc.DrawLine(41, kZeroY, 630, kZeroY, PenStyle::Solid, 1, colors::kDarkGreen);
    for (const int y : {kZeroY - kChanceGuideHeight, kZeroY + kChanceGuideHeight}) {
        dc.DrawLine(41, y, 630, y, PenStyle::Dot, 1, colors::kRed);
    }
}

// A bar cut at the end of the scale: broken by a gap a few pixels before
// its end, two slanted strokes across the gap, and its z written across the
// zero line.
void DrawCutBar(DrawContext& dc, int m, double z, Color color)
{
    const int x = BarX(m);
    // Away from the zero line: up for a bar above it.
    const int out = z > 0 ? -1 : 1;
    const int end = z > 0 ? kTopY : kBottomY;
    dc.DrawLine(x, kZeroY, x, end - 9 * out, PenStyle::Solid, 3, color);
    dc.DrawLine(x, end - 4 * out, x, end, PenStyle::Solid, 3, color);
    for (const int at : {end - 8 * out, end - 5 * out}) {
        dc.DrawLine(x - 4, at + 2, x + 5, at - 2, PenStyle::Solid, 1, colors::kDarkBlue);
    }
    const std::string text = CutZText(z);
    const int row = m % 2 == 1 ? 0 : kRowStep;
    dc.SetTextColor(color);
    TextOut(dc, x - FigureWidth(text) / 2, z > 0 ? kUnderZeroY + row : kOverZeroY - row, text);
}

void DrawBarsOfZ(DrawContext& dc, const ChanceChart& c)
{
    for (int m = kNumbers; m >= 1; --m) {
        const auto at = static_cast<std::size_t>(m - 1);
        const Color color = c.marked[at] ? colors::kRed : colors::kPurple;
        if (c.cut[at]) {
            DrawCutBar(dc, m, c.figures.numbers[at].z, color);
            continue;
        }
        const int height = c.heights[at];
        // A bar of height 0 is a one-pixel stub on the zero line.
        const int end = height == 0 ? kZeroY + 1 : kZeroY - height;
        dc.DrawLine(BarX(m), kZeroY, BarX(m), end, PenStyle::Solid, 3, color);
    }
    dc.SetTextColor(colors::kYellow);
    for (int m = 1; m <= kNumbers; ++m) {
        const std::string label = RightAligned(m, 2);
        TextOut(dc, 16 * m + 40, kLabelY, std::string_view(label).substr(0, 1));
        TextOut(dc, 16 * m + 40, kLabelY + kRowStep, std::string_view(label).substr(1, 1));
    }
}

// Every number's gap under its label, the odd numbers' a row above the even
// numbers', so that each has two columns of room.
void DrawGaps(DrawContext& dc, const ChanceChart& c)
{
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 6, kGapsY + 8, "Gaps");
    for (int m = 1; m <= kNumbers; ++m) {
        const auto at = static_cast<std::size_t>(m - 1);
        const std::string gap = std::to_string(c.figures.numbers[at].gap);
        dc.SetTextColor(c.longGap[at] ? colors::kRed : colors::kDarkBlue);
        TextOut(dc, BarX(m) - FigureWidth(gap) / 2, m % 2 == 1 ? kGapsY : kGapsY + 16, gap);
    }
}

// "HEAD: none", or "HEAD: 4, 30", the first most of the numbers and how
// many more there are.
std::string NamedNumbers(std::string_view head, const std::vector<int>& numbers, std::size_t most)
{
    std::string text = std::string(head) + ":";
    if (numbers.empty()) {
        return text + " none";
    }
    for (std::size_t i = 0; i < numbers.size() && i < most; ++i) {
        text += (i == 0 ? " " : ", ") + std::to_string(numbers[i]);
    }
    if (numbers.size() > most) {
        text += " and " + std::to_string(numbers.size() - most) + " more";
    }
    return text;
}

void DrawVerdict(DrawContext& dc, const ChanceChart& c)
{
    const ChanceFigures& f = c.figures;
    int y = kTextsY;
    const auto line = [&dc, &y](Color color, const std::string& text) {
        dc.SetTextColor(color);
        TextOut(dc, 10, y, text);
        y += kTextStep;
    };
    if (!Tested(f)) {
        line(colors::kDarkGrey, "Verdict: " + ChanceVerdict(f));
    } else {
        line(*f.p >= kUnusualLevel ? colors::kBlue : colors::kRed,
            "Verdict: " + ChanceVerdict(f) + "; about 1 period in 20 is unusual by chance alone.");
    }
    line(colors::kPurple, NamedNumbers("Numbers outside +/-2", NumbersOutside(f), kNamedOutside));
    line(colors::kDarkBlue,
        "About " + FixedDecimal(f.expectedOutside, 1, 0) + " of 36 numbers stand outside +/-2 by chance alone.");
    line(colors::kPurple,
        NamedNumbers("Standing out once all 36 are allowed for (red bars)", NumbersStandingOut(f), kNamedStandingOut));
    line(colors::kDarkBlue,
        "Gaps: draws since a number was last drawn; red where so long a gap has a chance below 5 %.");
    line(colors::kPurple, "Red gaps: " + RedGapsText(f) + ".");
    line(colors::kPurple,
        "Longest gap: number " + std::to_string(f.longestGap.number) + ", " + Plural(f.longestGap.gap, "draw", "draws")
            + "; so long a gap among 36 numbers has " + AChanceText(f.longestGap.chance) + ".");
    line(colors::kDarkBlue, "Every number's chance in the next draw is 1 in 6, whatever its gap.");
}

void ChanceCheck::Paint(DrawContext& dc)
{
    const ChanceChart c = ChartOfChance(env_.state.history, env_.state.periodChoice);
    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    DrawHeading(dc, c.figures);
    DrawAxis(dc);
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

// A value that may be missing: null then.
FigureValue ValueOf(const std::optional<double>& value)
{
    return value ? FigureValue(*value) : FigureValue();
}

Figures FiguresOfChance(const FigureRequest& request)
{
    const ChanceChart chart = ChartOfChance(request.history, request.period);
    const ChanceFigures& f = chart.figures;
    Figures figures;
    figures.fields.push_back({"period", f.period});
    figures.fields.push_back({"periodName", std::string(game::Period(f.period).name)});
    AddSpanFigures(figures, f.first, f.last, f.draws);
    figures.fields.push_back({"statistic", ValueOf(f.statistic)});
    figures.fields.push_back({"df", kChanceDegreesOfFreedom});
    figures.fields.push_back({"p", ValueOf(f.p)});
    figures.fields.push_back({"verdict", ChanceVerdict(f)});
    figures.fields.push_back({"outside", NumbersOutside(f)});
    figures.fields.push_back({"expectedOutside", f.expectedOutside});
    figures.fields.push_back({"standingOut", NumbersStandingOut(f)});
    figures.fields.push_back({"scale", static_cast<double>(kChanceScale)});
    figures.fields.push_back({"guideHeight", kChanceGuideHeight});
    figures.fields.push_back({"longestGapNumber", f.longestGap.number});
    figures.fields.push_back({"longestGapDraws", f.longestGap.gap});
    figures.fields.push_back({"longestGapChance", f.longestGap.chance});
    figures.fields.push_back({"redGaps", f.redGaps});
    figures.fields.push_back({"expectedRedGaps", f.expectedRedGaps});
    figures.fields.push_back({"redGapsChance", f.redGapsChance});
    figures.rowsName = "numbers";
    figures.columns = {"number", "observed", "expected", "z", "height", "gap", "gapChance", "p", "pAdjusted", "cut"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        const NumberChance& c = f.numbers[At(n)];
        figures.rows.push_back({n, c.observed, c.expected, c.z, chart.heights[At(n)], c.gap, c.gapChance, c.p,
            c.pAdjusted, chart.cut[At(n)]});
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
            {"DIALOG_15", "Chance Check Help", 24, 14, 272, 197, 0,
                {
                    DialogText(
                        "Check whether the Draws during Indicated Period of Time look like Pure Chance.", 6, 3, 264, 9),
                    DialogText(
                        "Each Bar shows how far the Drawings of a Number stand from what Chance gives, in Standard "
                        "Deviations (z), from -3 to +3; a longer Bar is cut, and its z written at its Foot. Below: how "
                        "many Numbers stand outside the Dotted Lines at +2 and -2 by Chance alone. A Bar is Red where "
                        "its Number stands out even when all 36 Numbers are allowed for (Holm's Adjustment).",
                        6, 16, 264, 45),
                    DialogText(
                        "The Verdict comes from a Test of all 36 Numbers together (T, Chi-Squared with 35 Degrees of "
                        "Freedom); p below 0.05 is Unusual, as about 1 Period in 20 is by Chance alone. Periods of "
                        "fewer "
                        "than 36 Draws are too short for the Test.",
                        6, 64, 264, 27),
                    DialogText(
                        "Gaps: Draws since each Number was last drawn, in Red where a Gap so long has a Chance (5/6 "
                        "to the Power of the Gap) below 5 %. Below: how many Red Gaps Chance gives on average, and the "
                        "Chance that some Number has a Gap as long as the Longest. Every Number's Chance in the next "
                        "Draw is 1 in 6, whatever its Gap.",
                        6, 94, 264, 36),
                    DialogText(
                        "Select Time-Period with the Buttons, or 'Since February 4, 1991' from 'Time Period' Pop-Up "
                        "Menu.",
                        6, 133, 264, 18),
                    DialogText("Days whose Numbers were not Recorded are not Draws here.", 6, 154, 264, 9),
                    DialogOk(116, 170),
                }}}},
        .opening = kFirstPeriod,
        .makeView = &MakeChanceCheck,
        .tool = {.name = "chance", .period = PeriodSetting::ButtonsAndWhole, .figures = &FiguresOfChance},
    };
}

} // namespace lumostake
