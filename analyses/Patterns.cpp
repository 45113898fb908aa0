/*
 * Shows the last 182 draws as a grid of ticks, with those of one indicated number in a colour of
 * their own. Paint draws only the frame and captions; ticks and indicated number come from the
 * internal command that PaintEndsWith returns and Click sends. A click reaches the drawing code
 * through clickY in the shared ProgramState, which is why it is stored before the command goes
 * out.
 */
#include "analyses/Patterns.h"

#include "drawing/TextFormat.h"

#include <cstddef>

namespace lumostake {

namespace {

// Clicks on the rows: y = 9v + 21 .. 9v + 29 selects number v.
constexpr int kFirstRowY = 30;
// The last y of number 36, 9 * 36 + 29; one pixel further would select 37.
constexpr int kLastRowY = 353;
// Below kFirstRowY, so ShowIndicatedNumber does not take it for a click.
constexpr std::int16_t kNoPendingClick = -1;

} // namespace

PatternFigures PatternOf(const RecentDraws& recent, int indicatedNumber)
{
    PatternFigures f;
    f.indicatedNumber = indicatedNumber;
    for (int k = 1; k <= game::kRingSize; ++k) {
        const DrawRecord& draw = recent.Row(k);
        f.columns[static_cast<std::size_t>(k - 1)] = draw;
        for (const int v : draw.numbers) {
            // Keeps the zeros of a blank draw from indexing slot -1. The draw still takes its
            // place in columns.
            if (v >= 1 && v <= game::kHighestNumber) {
                ++f.ticks[static_cast<std::size_t>(v - 1)];
            }
        }
    }
    return f;
}

int PatternNumberAt(int y)
{
    // y = 30..38 gives 1 and y = 39 gives 2. The caller must check the range first: the division
    // drops towards zero, so 22..29 would give 1 as well.
    return (y - kFirstRowY) / 9 + 1;
}

ClientPoint PatternNumberCentre(int n)
{
    // The middle of the band 9n + 21 .. 9n + 29, so PatternNumberAt gives n back: 34 for n = 1.
    // The x does not matter to the choice of a number.
    return {320, 9 * n + 25};
}

namespace {

// The dot pattern of the last 182 draws, one column a draw, one row a number.
class Patterns final : public View {
public:
    explicit Patterns(ViewEnv env)
        : state_(env.state)
        , services_(env.services)
    {
    }

    void Paint(DrawContext& dc) override
    {
        dc.SetTextBackground(colors::kLightGrey);
        dc.DrawFrame(1, 1, 636, 438, 3, colors::kViolet);
        for (int k = 1; k <= game::kRingSize; ++k) {
            dc.DrawLine(ColumnX(k), 358, ColumnX(k), 363, PenStyle::Solid, 1, colors::kDarkRed);
        }
        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 47, 370, "<-6 Months Back");
        TextOut(dc, 531, 370, "Present->");
        dc.SetTextColor(colors::kBlue);
        TextOut(dc, 270, 370, "6 Month Draws");
        dc.SetTextColor(colors::kDarkRed);
        TextOut(dc, 480, 7, "Indicated Number:");
    }

    int PaintEndsWith() const override { return command::kShowIndicatedNumber; }

    void Internal(int n, DrawContext& dc) override
    {
        if (n == command::kShowIndicatedNumber) {
            ShowIndicatedNumber(dc);
        }
    }

    void Click(int x, int y) override
    {
        state_.clickX = static_cast<std::int16_t>(x);
        state_.clickY = static_cast<std::int16_t>(y);
        if (y >= kFirstRowY && y <= kLastRowY) {
            services_.SendInternalCommand(command::kShowIndicatedNumber);
        } else {
            // Drops a click outside the rows, so that a later redraw cannot take it for a choice.
            state_.clickY = kNoPendingClick;
        }
    }

private:
    static int ColumnX(int k) { return 3 * k + 45; }

    void ShowIndicatedNumber(DrawContext& dc)
    {
        dc.SetTextBackground(colors::kLightGrey);
        // Uses a click once: y = 100 gives 70 / 9 + 1 = 8, and clearing it lets later redraws keep
        // the number in the state.
        if (state_.clickY >= kFirstRowY) {
            state_.testedNumber = static_cast<std::int16_t>(PatternNumberAt(state_.clickY));
            state_.clickY = kNoPendingClick;
        }
        const PatternFigures f = PatternOf(state_.recentDraws, state_.testedNumber);
        dc.SetTextColor(colors::kYellow);
        // A blank, the digit and a blank, or the two digits and a blank, so that
        // a shorter number covers a longer one.
        TextOut(dc, 604, 7, RightAligned(f.indicatedNumber, 2) + " ", 3);
        // Redraws the ticks of all numbers, since a click brings no fresh Paint and the number
        // indicated before must lose its yellow.
        for (int k = 1; k <= game::kRingSize; ++k) {
            const DrawRecord& draw = f.columns[static_cast<std::size_t>(k - 1)];
            // A draw whose numbers were not recorded shows no tick.
            if (draw.IsBlank()) {
                // Its zeros would otherwise appear as ticks above the row of number 1.
                continue;
            }
            for (const int v : draw.numbers) {
                dc.FillFrame(ColumnX(k), 9 * v + 24, ColumnX(k) + 1, 9 * v + 30, 1,
                    v == f.indicatedNumber ? colors::kYellow : colors::kPurple);
            }
        }
    }

    // References, so the state and the services must outlive the view.
    ProgramState& state_;
    ViewServices& services_;
};

} // namespace

std::unique_ptr<View> MakePatterns(ViewEnv env)
{
    return std::make_unique<Patterns>(env);
}

} // namespace lumostake
