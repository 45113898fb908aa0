// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RegressionAnalyzer.h"

#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <cmath>
#include <cstddef>
#include <string_view>

namespace lumostake {

namespace {

// The texts of an undefined correlation, the first filled to its field of 8.
constexpr std::string_view kUndefinedCorrelation = "  --.---";
// Nine characters, as many as "{", a field of 6 and "%}" make in TextsOf, so the row keeps its
// width when there is no correlation.
constexpr std::string_view kUndefinedDetermination = "{--.---%}";

// Rows count from 1 and the array from 0; row must be 1..182.
bool Hit(const std::array<bool, game::kRingSize>& hit, int row)
{
    return hit[static_cast<std::size_t>(row - 1)];
}

// Goes through the period twice, since the sums of squares and products are taken about the means,
// which the first pass has to finish. Position x stands for row firstRow + x - 1, so a rising line
// means more hits towards the newest draws.
PeriodRegression Regress(const std::array<bool, game::kRingSize>& hit, int period)
{
    PeriodRegression p;
    p.period = period;
    p.firstRow = game::PeriodFirstRow(period);
    p.length = game::PeriodLength(period);
    // Held as a double so that the divisions below are not done in whole numbers.
    const double l = p.length;
    double sumX = 0;
    double sumY = 0;
    for (int x = 1; x <= p.length; ++x) {
        const int y = Hit(hit, p.firstRow + x - 1) ? 1 : 0;
        sumX += x;
        sumY += y;
        p.hits += y;
    }
    p.meanPosition = sumX / l;
    p.frequency = sumY / l;
    for (int x = 1; x <= p.length; ++x) {
        const double dx = x - p.meanPosition;
        const double dy = (Hit(hit, p.firstRow + x - 1) ? 1 : 0) - p.frequency;
        p.sumXY += dx * dy;
        p.sumXX += dx * dx;
        p.sumYY += dy * dy;
    }
    // The period must hold at least two draws, for with one sumXX is 0. Take four draws with hits
    // in the last two: the means are 2.5 and 0.5, sumXY is 2 and sumXX is 5, so the slope is 0.4
    // and the intercept 0.5 - 0.4 x 2.5 = -0.5.
    p.slope = p.sumXY / p.sumXX;
    p.intercept = p.frequency - p.slope * p.meanPosition;
    // The start is the line's value at x = 0, one step before the first draw, while the end is
    // taken at x = L. The ends thus lie a full L slopes apart. Neither is held to 0..1: in the
    // example above the start is -0.5.
    p.fitStart = p.intercept;
    p.fitEnd = l * p.slope + p.intercept;
    p.covariance = p.sumXY / l;
    p.deviationX = std::sqrt(p.sumXX / l);
    p.deviationY = std::sqrt(p.sumYY / l);
    // With no hits, or nothing but hits, every dy is exactly 0 and so is deviationY. The
    // correlation then stays 0 with its flag false, and readers must check the flag before using
    // the value.
    if (p.deviationX != 0 && p.deviationY != 0) {
        p.correlationDefined = true;
        // Dividing by one deviation and then by the other rounds differently from dividing by
        // their product, which can show in the last digit of a text.
        p.correlation = (p.covariance / p.deviationX) / p.deviationY;
    }
    // In the example this is 1000 x 1.6 / 4 = 400. The route through the two ends and not straight
    // from the slope is part of how the value is rounded.
    p.regressionFactor = 1000 * (p.fitEnd - p.fitStart) / l;
    p.lineStart = static_cast<int>(p.fitStart * 270);
    p.lineEnd = static_cast<int>(p.fitEnd * 270);
    return p;
}

} // namespace

// Marks the hits once and then fits every period to the same marks. Both the window's Paint and
// FiguresOfRegression come through here, so the chart and the tool work from the same calculation.
RegressionFigures RegressTestedNumber(const RecentDraws& recent, int testedNumber)
{
    RegressionFigures f;
    f.testedNumber = testedNumber;
    for (int i = 1; i <= game::kRingSize; ++i) {
        f.hit[static_cast<std::size_t>(i - 1)] = recent.Row(i).Contains(testedNumber);
    }
    for (int k = 1; k <= game::kRecentPeriods; ++k) {
        f.periods[static_cast<std::size_t>(k - 1)] = Regress(f.hit, k);
    }
    return f;
}

// Turns the unrounded figures into fixed-width texts. The blanks on the left keep the columns of
// the chart in line; FiguresOfRegression trims them off again.
RegressionTexts TextsOf(const PeriodRegression& p)
{
    RegressionTexts texts;
    texts.factor = FixedDecimal(p.regressionFactor, 2, 7);
    if (p.correlationDefined) {
        texts.correlation = FixedDecimal(p.correlation, 4, 8);
        // Squared from the full correlation and not from its four shown decimals. The sign is
        // lost: -0.1115 gives about 1.243 %, just as 0.1115 does.
        texts.determination = "{" + FixedDecimal(100 * (p.correlation * p.correlation), 3, 6) + "%}";
    } else {
        texts.correlation = kUndefinedCorrelation;
        texts.determination = kUndefinedDetermination;
    }
    texts.frequency = FixedDecimal(100 * p.frequency, 2, 5) + "%";
    return texts;
}

namespace {

// The colour of period k's row and line, k = 1..5 (index 0 unused).
constexpr std::array<Color, game::kRecentPeriods + 1> kPeriodColors = {
    colors::kBlack,
    colors::kBlue,
    colors::kDarkGreen,
    colors::kDarkGrey,
    colors::kRed,
    colors::kMagenta,
};

// The hits of the tested number in the last 182 draws and, for each look-back
// period, its regression line and figures. Nothing is kept between paints.
class RegressionAnalyzer final : public View {
public:
    explicit RegressionAnalyzer(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override;

private:
    // What is kept is the access to the program state, not figures from it, so a change of the
    // tested number or the draws shows at the next paint.
    ViewEnv env_;
};

// Recalculates everything, then draws in layers: frame and captions, the tick marks, the hits, and
// last the periods' texts and lines. The order matters where they cross, since a regression line
// has to lie over the hit lines.
void RegressionAnalyzer::Paint(DrawContext& dc)
{
    const RegressionFigures f = RegressTestedNumber(env_.state.recentDraws, env_.state.testedNumber);

    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    dc.SetTextColor(colors::kDarkRed);
    TextOut(dc, 230, 375, "Frequency and Regression Chart");
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 10, 3, "Tested Time-Period");
    TextOut(dc, 47, 375, "<-6 Months Back");
    TextOut(dc, 532, 375, "Present->");
    TextOut(dc, 500, 3, "Tested Number:");
    // Row i of RecentDraws stands at x = 3i + 46.
    for (int i = 1; i <= game::kRingSize; ++i) {
        // One mark for each draw, hit or not, from x = 49 for the oldest to 592 for the newest.
        dc.DrawLine(3 * i + 46, 368, 3 * i + 46, 371, PenStyle::Solid, 2, colors::kDarkBlue);
    }
    dc.SetTextColor(colors::kYellow);
    TextOut(dc, 610, 3, RightAligned(f.testedNumber, 2));

    for (int i = 1; i <= game::kRingSize; ++i) {
        if (f.hit[static_cast<std::size_t>(i - 1)]) {
            // From y = 365 up to 95 is 270 pixels, the height that lineStart and lineEnd give to a
            // probability of 1, so hits and lines share a scale.
            dc.DrawLine(3 * i + 46, 365, 3 * i + 46, 95, PenStyle::Solid, 2, colors::kPurple);
        }
    }

    for (const PeriodRegression& p : f.periods) {
        const Color color = kPeriodColors[static_cast<std::size_t>(p.period)];
        // The five text rows start at y = 18, 33, 48, 63 and 78, above the hit lines, which end at
        // 95.
        const int y = 15 * p.period + 3;
        dc.SetTextColor(color);
        TextOut(dc, 10, y, game::Period(p.period).name);

        const RegressionTexts texts = TextsOf(p);
        TextOut(dc, 280, y, "Cor=");
        TextOut(dc, 310, y, texts.correlation);
        TextOut(dc, 370, y, texts.determination);
        TextOut(dc, 130, y, "Reg.Factor=");
        TextOut(dc, 205, y, texts.factor);
        TextOut(dc, 470, y, "Freq=");
        TextOut(dc, 510, y, texts.frequency);
        // A fixed text, the same for each number and period; it is not worked out from the game's
        // constants and would have to be changed by hand with them.
        TextOut(dc, 570, y, "{16.67%}");

        // The right end of every line is pinned at its own base height.
        const int base = 365 - 34 * (p.period + 1);
        // Screen y grows downwards, so a rising line needs its left end lower: with period 1 the
        // base is 297, and a rise of 20 pixels runs from y = 317 to 297. Only the tilt carries
        // meaning. The height does not show the frequency, as the bases are merely set 34 pixels
        // apart to separate the lines. The right end, 592, is the x of row 182.
        dc.DrawLine(3 * p.firstRow + 45, base + p.lineEnd - p.lineStart, 592, base, PenStyle::Solid, 3, color);
    }
}

} // namespace

std::unique_ptr<View> MakeRegressionAnalyzer(ViewEnv env)
{
    return std::make_unique<RegressionAnalyzer>(env);
}

namespace {

constexpr int kOpenRegressionAnalyzer = 1001;
// Shared by the menu, the launcher and the dialog below, which must agree on it.
constexpr int kRegressionAnalyzerHelp = 110;

// Gives the numbers behind the chart for the number in the request, without touching the one the
// window is set to.
Figures FiguresOfRegression(const FigureRequest& request)
{
    const RegressionFigures f = RegressTestedNumber(request.recent, request.number);
    Figures figures;
    figures.fields.push_back({"testedNumber", f.testedNumber});
    // Lists the rows that hold the number, counted from 1 with the oldest first; it stays empty if
    // the number was not drawn.
    std::vector<int> drawnRows;
    for (int row = 1; row <= game::kRingSize; ++row) {
        if (f.hit[At(row)]) {
            drawnRows.push_back(row);
        }
    }
    figures.fields.push_back({"drawnRows", drawnRows});
    figures.rowsName = "periods";
    // These names and the values pushed for each period below are matched by position alone, 22 of
    // each, so a column must be added or moved in both places.
    figures.columns = {"period", "firstRow", "length", "hits", "meanPosition", "frequency", "sumXY", "sumXX", "sumYY",
        "slope", "intercept", "fitStart", "fitEnd", "covariance", "deviationX", "deviationY", "correlation",
        "regressionFactor", "factorText", "correlationText", "determinationText", "frequencyText"};
    for (const PeriodRegression& r : f.periods) {
        const RegressionTexts texts = TextsOf(r);
        // An undefined correlation is given as an empty value and not as the 0 left in the field,
        // which would read as a real correlation of 0. The pixel heights lineStart and lineEnd are
        // left out.
        figures.rows.push_back({r.period, r.firstRow, r.length, r.hits, r.meanPosition, r.frequency, r.sumXY, r.sumXX,
            r.sumYY, r.slope, r.intercept, r.fitStart, r.fitEnd, r.covariance, r.deviationX, r.deviationY,
            r.correlationDefined ? FigureValue(r.correlation) : FigureValue(), r.regressionFactor,
            Trimmed(texts.factor), Trimmed(texts.correlation), Trimmed(texts.determination), Trimmed(texts.frequency)});
    }
    return figures;
}

} // namespace

// The tested number can be changed by the pop-up menu and the number buttons. The view has no
// Command of its own and only reads the number when it paints.
WindowDescription RegressionAnalyzerWindow()
{
    return {
        .kind = kRegressionAnalyzerKind,
        .caption = "Regression Analyzer",
        .menuName = "menu2",
        .menu = {NumberToTestPopup(), HelpPopup({MenuItem("Regression Analyzer Help", kRegressionAnalyzerHelp)})},
        .parent = WindowKind::Main,
        .buttons = NumberButtons("Number DOWN", command::kExitToMain),
        .launcher = ButtonLauncher(kOpenRegressionAnalyzer, "Regression Analyses", 30, 295,
            MenuItem("Regression Analyzer Help", kRegressionAnalyzerHelp)),
        .dialogs = {{kRegressionAnalyzerHelp,
            {"DIALOG_2", "Regression Analyses Help", 24, 14, 272, 155, 0,
                {
                    DialogText(
                        "Analyze Frequency and Regression of Drawings during Indicated Period of Time.", 6, 3, 264, 9),
                    DialogText("Colored Text show Regression Factor, Correlation Coefficient, and Frequency (Expected "
                               "Frequency "
                               "in Brackets) of Drawing for Indicated Number.",
                        6, 16, 254, 18),
                    DialogText("Each Color is attributed to a Particular Time-Period.", 6, 35, 167, 9),
                    DialogText("Positive Regression Factor means Increasing the Number Drawing Frequency during Tested "
                               "Time-Period, Negative means Decreasing.",
                        6, 45, 259, 18),
                    DialogText(
                        "Correlation Coefficient indicates how Closely the Line of Regression is Related to Actual "
                        "Increasing or Decreasing of Drawing Frequency. In Brackets Correlation Coefficient shown in "
                        "Percents. The Best Possible Correlation = 1 or -1 (100 %).",
                        6, 64, 269, 27),
                    DialogText("Graphic Representation of Regression for Particular Time-Period is shown on Graph as a "
                               "Colored "
                               "Line. Vertical Lines show Actual Drawings.",
                        6, 92, 243, 18),
                    DialogText("To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
                               "'Number to Test' "
                               "Menu.",
                        6, 113, 232, 18),
                    DialogOk(116, 134),
                }}}},
        .opening = kFirstPeriod,
        .makeView = &MakeRegressionAnalyzer,
        .tool = {.name = "regression", .number = NumberSetting::Menu, .figures = &FiguresOfRegression},
        .picture = {.number = true},
    };
}

} // namespace lumostake
