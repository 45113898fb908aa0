// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/OverdueChart.h"

#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumostake {

// Rates each number by how far its recent drawings fall short of chance, and presents the ratings
// as a bar chart window and as a table of figures. RateOverdue does the arithmetic: it counts each
// segment, sums the weighted shortfalls, shifts them so that none is negative, then derives the
// pixel scale and the bar heights. Paint and FiguresOfOverdue both call it, so chart and table
// rest on the same formula. OverdueChartWindow ties the view maker, the figures function, the
// launcher and the help dialog to one window kind.
OverdueFigures RateOverdue(const RecentDraws& recent)
{
    OverdueFigures f;
    constexpr std::size_t kNumbers = game::kHighestNumber;
    for (int s = 1; s <= game::kRecentPeriods; ++s) {
        std::array<int, game::kNumberSlots> counts{}; // slot 0 takes the zeros of a blank draw
        // The last pass asks for the first row of period kRecentPeriods + 1, so PeriodFirstRow
        // must accept that value and give the row after the newest draw.
        for (int r = game::PeriodFirstRow(s); r < game::PeriodFirstRow(s + 1); ++r) {
            for (std::uint8_t n : recent.Row(r).numbers) {
                ++counts[n];
            }
        }
        const auto segment = static_cast<std::size_t>(s - 1);
        f.divisors[segment] = OverdueDivisor(s);
        // Held as a double so that the count below is not divided as an integer.
        const double divisor = f.divisors[segment];
        for (std::size_t n = 1; n <= kNumbers; ++n) {
            f.segmentCounts[segment][n - 1] = counts[n];
            // In segment 5 (divisor 3) two drawings take 5 x (2/3 - 1/6) = 2.5 off the score, and
            // none adds 5/6. A number missing from all five segments ends at 15/6 = 2.5, the
            // highest score possible.
            f.scores[n - 1] = f.scores[n - 1] - s * (counts[n] / divisor - 1.0 / 6);
        }
    }

    // Starting at 0 keeps low at 0 when no score is negative, and then no shift is made. The start
    // of high lies far below the scores, so that the largest is found even if all are negative.
    double low = 0;
    double high = -200;
    for (double score : f.scores) {
        if (score < low) {
            low = score;
        }
        if (score > high) {
            high = score;
        }
    }
    f.shiftedScores = f.scores;
    if (low < 0) {
        // The maximum moves with the scores: a low of -3.5 and a high of 2.5 give a span of 6.
        high = high - low;
        for (double& score : f.shiftedScores) {
            score = score - low;
        }
    }
    f.low = low;
    f.span = high;
    // A span too small for a 16-bit scale (no full 182 draws give one) is
    // held at the largest scale; every bar is then a stub.
    const double scale = 331 / high;
    // The range is tested before the cast, because converting a double that does not fit the
    // integer type is undefined. A span of 6 gives 331 / 6 = 55.2, cut to 55.
    f.pixelsPerUnit = scale < 32767 ? static_cast<std::int16_t>(scale) : std::int16_t{32767};
    // A span above 331 truncates to 0, which would flatten every bar.
    if (f.pixelsPerUnit == 0) {
        f.pixelsPerUnit = 1;
    }
    for (std::size_t n = 0; n < kNumbers; ++n) {
        // Heights are cut to multiples of 4: a shifted score of 6 at 55 pixels a unit is 330, a
        // quarter of that is cut to 82, and the bar is 328 high.
        const int height = 4 * static_cast<int>(f.shiftedScores[n] * f.pixelsPerUnit * 0.25);
        f.bars.heights[n] = height;
        // A bar of no height gets no guide line, as for the lowest number after a shift.
        f.bars.guided[n] = height > 0;
    }
    return f;
}

namespace {

// A 0-to-10 rating of every number by how far it fell short of its share of
// the last 182 draws, the recent segments weighing most. Nothing is kept
// between paints.
class OverdueChart final : public View {
public:
    explicit OverdueChart(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override;

private:
    ViewEnv env_;
};

void OverdueChart::Paint(DrawContext& dc)
{
    const OverdueFigures f = RateOverdue(env_.state.recentDraws);

    DrawBarChartFrame(dc);
    DrawValueAxis(dc);

    // The rating axis, 33 pixels a unit.
    dc.SetTextColor(colors::kDarkRed);
    for (int k = 0; k <= 10; ++k) {
        // Each label starts 8 pixels above its tick: 10 has its text at y = 17 and its tick at 25.
        // The 0 gets no tick.
        TextOut(dc, 18, 347 - 33 * k, RightAligned(k, 2));
        if (k >= 1) {
            dc.DrawLine(36, 355 - 33 * k, 39, 355 - 33 * k, PenStyle::Solid, 1, colors::kBlue);
        }
    }

    // The guide lines run one pixel above the bars.
    DrawBars(dc, f.bars, {colors::kDarkRed, 45, 1});
}

} // namespace

std::unique_ptr<View> MakeOverdueChart(ViewEnv env)
{
    return std::make_unique<OverdueChart>(env);
}

namespace {

constexpr int kOpenOverdueChart = 1003;
// One id serves the window's help item, the launcher's help item and the dialog, so the three stay
// matched.
constexpr int kOverdueChartHelp = 112;

Figures FiguresOfOverdue(const FigureRequest& request)
{
    const OverdueFigures f = RateOverdue(request.recent);
    Figures figures;
    figures.fields.push_back({"divisors", std::vector<int>(f.divisors.begin(), f.divisors.end())});
    figures.fields.push_back({"low", f.low});
    figures.fields.push_back({"span", f.span});
    figures.fields.push_back({"pixelsPerUnit", f.pixelsPerUnit});
    figures.rowsName = "numbers";
    figures.columns = {"number", "segment1", "segment2", "segment3", "segment4", "segment5", "score", "shiftedScore"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        // Braces make a row of one cell holding n. The cells that follow must keep the order of
        // columns: five segments, then the score before and after the shift.
        std::vector<FigureValue> row{n};
        for (const auto& segment : f.segmentCounts) {
            row.emplace_back(segment[At(n)]);
        }
        row.emplace_back(f.scores[At(n)]);
        row.emplace_back(f.shiftedScores[At(n)]);
        figures.rows.push_back(std::move(row));
    }
    return figures;
}

} // namespace

WindowDescription OverdueChartWindow()
{
    return {
        .kind = kOverdueChartKind,
        .caption = "'OVERDUE' Chart",
        .menuName = "menu4",
        .menu = {HelpPopup({MenuItem("'OVERDUE' Chart Help", kOverdueChartHelp)})},
        .parent = WindowKind::Main,
        .buttons = FullWidthExit(),
        .launcher = ButtonLauncher(
            kOpenOverdueChart, "'OVERDUE' Chart", 70, 365, MenuItem("'OVERDUE' Chart Help", kOverdueChartHelp)),
        .dialogs = {{kOverdueChartHelp,
            {"DIALOG_4", "'OVERDUE' Chart Analyses Help", 22, 14, 274, 72, 0,
                {
                    DialogText("Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, if "
                               "there is "
                               "a Tendency for the Frequencies to become 'Equal'.",
                        6, 3, 270, 18),
                    DialogText("Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number; drawn very Often "
                               "Recently, and 10 "
                               "meaning very 'COLD' Number, 'overdue' for Drawing(?).",
                        6, 25, 264, 18),
                    DialogOk(117, 48),
                }}}},
        .opening = kFirstPeriod,
        .makeView = &MakeOverdueChart,
        .tool = {.name = "overdue", .figures = &FiguresOfOverdue},
    };
}

} // namespace lumostake
