#include "analyses/OverdueChart.h"

#include "app/ChartParts.h"
#include "app/TextFormat.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumostake {

namespace {

// Half of each look-back period's length, fraction dropped, for segments 1..5
// (index 0 unused); not the segment sizes.
constexpr std::array<int, 6> overdueDivisor = {0, 91, 45, 21, 10, 3};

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
    const RecentDraws& recent = env_.state.recentDraws;

    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    dc.DrawLine(38, 357, 630, 357, PenStyle::Solid, 3, colors::kDarkGreen);
    dc.SetTextColor(colors::kYellow);
    for (int n = 1; n <= 36; ++n) {
        DrawNumberLabel(dc, n);
    }
    dc.DrawLine(40, 5, 40, 356, PenStyle::Solid, 3, colors::kDarkGreen);

    // Segment s is the part of period s that is not in period s + 1.
    std::array<double, 37> overdueScore{};
    for (int s = 1; s <= 5; ++s) {
        std::array<int, 37> counts{}; // slot 0 takes the zeros of a blank draw
        for (int r = PeriodFirstRow[static_cast<std::size_t>(s)]; r < PeriodFirstRow[static_cast<std::size_t>(s + 1)];
             ++r) {
            for (std::uint8_t n : recent.Row(r).numbers) {
                ++counts[n];
            }
        }
        const double divisor = overdueDivisor[static_cast<std::size_t>(s)];
        for (std::size_t n = 1; n <= 36; ++n) {
            overdueScore[n] = overdueScore[n] - s * (counts[n] / divisor - 1.0 / 6);
        }
    }

    double low = 0;
    double high = -200;
    for (std::size_t n = 1; n <= 36; ++n) {
        if (overdueScore[n] < low) {
            low = overdueScore[n];
        }
        if (overdueScore[n] > high) {
            high = overdueScore[n];
        }
    }
    if (low < 0) {
        high = high - low;
        for (std::size_t n = 1; n <= 36; ++n) {
            overdueScore[n] = overdueScore[n] - low;
        }
    }
    // A span too small for a 16-bit scale (no full 182 draws give one) is
    // held at the largest scale; every bar is then a stub.
    const double scale = 331 / high;
    std::int16_t pixelsPerUnit = scale < 32767 ? static_cast<std::int16_t>(scale) : std::int16_t{32767};
    if (pixelsPerUnit == 0) {
        pixelsPerUnit = 1;
    }

    dc.SetTextColor(colors::kDarkRed);
    for (int k = 0; k <= 10; ++k) {
        const std::string label = RightAligned(k, 2);
        TextOut(dc, 18, 347 - 33 * k, label, static_cast<int>(label.size()));
        if (k >= 1) {
            dc.DrawLine(36, 355 - 33 * k, 39, 355 - 33 * k, PenStyle::Solid, 1, colors::kBlue);
        }
    }

    for (int n = 36; n >= 1; --n) {
        const int h = 4 * static_cast<int>(overdueScore[static_cast<std::size_t>(n)] * pixelsPerUnit * 0.25);
        const int y = h == 0 ? 356 : 355 - h;
        const int x = 16 * n + 44;
        dc.DrawLine(x, 355, x, y, PenStyle::Solid, 3, colors::kDarkRed);
        if (y < 355) {
            dc.DrawLine(45, y - 1, x, y - 1, PenStyle::Dot, 1, colors::kMagenta);
        }
    }
}

} // namespace

std::unique_ptr<View> MakeOverdueChart(ViewEnv env)
{
    return std::make_unique<OverdueChart>(env);
}

} // namespace lumostake
