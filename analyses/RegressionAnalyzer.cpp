/*
 * Shows in which of the last 182 draws the tested number came up and fits a straight line to those
 * hits for each of five look-back periods. Paint records a 0 or 1 for each draw, then passes that
 * one array to Regress with the first row of each period, as all periods end at the newest draw.
 * Each period gets a row of figures at the top and a line in its own colour across the chart. The
 * shared ProgramState is only read.
 */
#include "analyses/RegressionAnalyzer.h"

#include "app/TextFormat.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumostake {

namespace {

// The name is a view and owns no text; the literals in kPeriods last as long as the program.
struct PeriodLook {
    std::string_view name;
    Color color;
};

// The five look-back periods in the order of their rows, k = 1..5 (index 0 unused).
constexpr std::array<PeriodLook, 6> kPeriods = {{
    {"", colors::kBlack},
    {"Past 6 Months", colors::kBlue},
    {"Past 3 Months", colors::kDarkGreen},
    {"Past 6 Weeks", colors::kDarkGrey},
    {"Past 3 Weeks", colors::kRed},
    {"Past Week", colors::kMagenta},
}};

// The correlation and determination texts of an undefined correlation, the
// first filled to its field of 8.
constexpr std::string_view kUndefinedCorrelation = "  --.---";
// Nine characters, as many as a defined value takes: a brace, a field of 6 and "%}".
constexpr std::string_view kUndefinedDetermination = "{--.---%}";

// The least-squares line of drawn-or-not against the position of the draw in
// one period, with its correlation.
struct PeriodRegression {
    // Positions count from 1 within the period, so this is (length + 1) / 2.
    double meanPosition = 0;
    // The share of the period's draws that had the number, from 0 to 1.
    double frequency = 0;
    // This sum and the next two are of products of deviations from the means, not of the raw
    // values.
    double sumXY = 0;
    double sumXX = 0;
    double sumYY = 0;
    double slope = 0;
    double intercept = 0;
    // The line's height at position 0, one step before the first draw; fitEnd is its height at the
    // last draw.
    double fitStart = 0;
    double fitEnd = 0;
    double covariance = 0;
    double deviationX = 0;
    double deviationY = 0;
    // Stays false when a deviation is zero, as when the number came up in none or in all of the
    // period's draws.
    bool correlationDefined = false;
    double correlation = 0;
    double regressionFactor = 0;
};

// Every value is rounded on its own in this order; the texts of some numbers
// depend on it.
PeriodRegression Regress(const std::array<std::uint8_t, 183>& hit, int firstRow)
{
    // Rows firstRow to 182, both included. At least two are needed, since with one sumXX is zero
    // and the slope divides by it.
    const int length = 183 - firstRow;
    const double l = length;
    PeriodRegression p;
    double sumX = 0;
    double sumY = 0;
    for (int x = 1; x <= length; ++x) {
        sumX += x;
        sumY += hit[static_cast<std::size_t>(firstRow + x - 1)];
    }
    p.meanPosition = sumX / l;
    p.frequency = sumY / l;
    // A second pass, because the deviations need the finished means.
    for (int x = 1; x <= length; ++x) {
        const double dx = x - p.meanPosition;
        const double dy = hit[static_cast<std::size_t>(firstRow + x - 1)] - p.frequency;
        p.sumXY += dx * dy;
        p.sumXX += dx * dx;
        p.sumYY += dy * dy;
    }
    // For hits 0, 0, 1, 1 the means are 2.5 and 0.5, sumXY is 2 and sumXX is 5: slope 0.4,
    // intercept -0.5, fitEnd 1.1, correlation about 0.894 and regressionFactor 1000 * 1.6 / 4 =
    // 400.
    p.slope = p.sumXY / p.sumXX;
    p.intercept = p.frequency - p.slope * p.meanPosition;
    p.fitStart = p.intercept;
    p.fitEnd = l * p.slope + p.intercept;
    p.covariance = p.sumXY / l;
    p.deviationX = std::sqrt(p.sumXX / l);
    p.deviationY = std::sqrt(p.sumYY / l);
    if (p.deviationX != 0 && p.deviationY != 0) {
        p.correlationDefined = true;
        p.correlation = (p.covariance / p.deviationX) / p.deviationY;
    }
    // In exact arithmetic this is 1000 times the slope; taking that shortcut could change the last
    // printed digit.
    p.regressionFactor = 1000 * (p.fitEnd - p.fitStart) / l;
    return p;
}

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
    ViewEnv env_;
};

void RegressionAnalyzer::Paint(DrawContext& dc)
{
    const ProgramState& state = env_.state;
    const int tested = state.testedNumber;

    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    dc.SetTextColor(colors::kDarkRed);
    TextOut(dc, 230, 375, "Frequency and Regression Chart");
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 10, 3, "Tested Time-Period");
    TextOut(dc, 47, 375, "<-6 Months Back");
    TextOut(dc, 532, 375, "Present->");
    TextOut(dc, 500, 3, "Tested Number:");
    for (int i = 1; i <= 182; ++i) {
        dc.DrawLine(3 * i + 46, 368, 3 * i + 46, 371, PenStyle::Solid, 2, colors::kDarkBlue);
    }
    dc.SetTextColor(colors::kYellow);
    TextOut(dc, 610, 3, RightAligned(tested, 2));

    // One slot more than there are draws, so that the index is the row number; slot 0 stays
    // unused.
    std::array<std::uint8_t, 183> hit{};
    for (int i = 1; i <= 182; ++i) {
        if (state.recentDraws.Row(i).Contains(tested)) {
            hit[static_cast<std::size_t>(i)] = 1;
            dc.DrawLine(3 * i + 46, 365, 3 * i + 46, 95, PenStyle::Solid, 2, colors::kPurple);
        }
    }

    for (int k = 1; k <= 5; ++k) {
        const PeriodLook& look = kPeriods[static_cast<std::size_t>(k)];
        const int firstRow = PeriodFirstRow[static_cast<std::size_t>(k)];
        const int y = 15 * k + 3;
        dc.SetTextColor(look.color);
        TextOut(dc, 10, y, look.name);

        const PeriodRegression p = Regress(hit, firstRow);

        TextOut(dc, 280, y, "Cor=");
        if (p.correlationDefined) {
            TextOut(dc, 310, y, FixedDecimal(p.correlation, 4, 8));
            std::string determination = "{";
            // The squared correlation as a percentage: 0.5 gives 25.000.
            determination += FixedDecimal(100 * (p.correlation * p.correlation), 3, 6);
            determination += "%}";
            TextOut(dc, 370, y, determination);
        } else {
            TextOut(dc, 310, y, kUndefinedCorrelation);
            TextOut(dc, 370, y, kUndefinedDetermination);
        }
        TextOut(dc, 130, y, "Reg.Factor=");
        TextOut(dc, 205, y, FixedDecimal(p.regressionFactor, 2, 7));
        TextOut(dc, 470, y, "Freq=");
        std::string frequency = FixedDecimal(100 * p.frequency, 2, 5);
        frequency += '%';
        TextOut(dc, 510, y, frequency);
        // A fixed text, one in six as a percentage, to compare the measured frequency with.
        TextOut(dc, 570, y, "{16.67%}");

        // 270 pixels stand for the step from 0 to 1, the height of the hit lines from 365 up to
        // 95.
        const int y0 = static_cast<int>(p.fitStart * 270);
        const int y1 = static_cast<int>(p.fitEnd * 270);
        const int base = 365 - 34 * (k + 1);
        dc.DrawLine(3 * firstRow + 45, base + y1 - y0, 592, base, PenStyle::Solid, 3, look.color);
    }
}

} // namespace

std::unique_ptr<View> MakeRegressionAnalyzer(ViewEnv env)
{
    return std::make_unique<RegressionAnalyzer>(env);
}

} // namespace lumostake
