#include "dateviews/DrawDateSelector.h"

#include "drawing/TextFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumostake {

namespace {

// The navigation commands: buttons of the three date windows, and the "Go
// Back" and "Go Forward" menus of the chart's and the graph's.
using command::kEightDrawsAhead;
using command::kEightDrawsBack;
using command::kFirstEnteredDraw;
using command::kGoBackItems;
using command::kGoForwardItems;
using command::kLastEnteredDraw;
using command::kOneDrawAhead;
using command::kOneDrawBack;

// The jumps of the four items of "Go Back" and of "Go Forward".
constexpr std::array<int, 4> kJumps = {100, 200, 500, 1000};

// The text with a blank added on each side until it has at least width
// characters.
std::string Centred(std::string_view text, std::size_t width)
{
    const std::size_t side = text.size() < width ? (width - text.size() + 1) / 2 : 0;
    std::string centred(side, ' ');
    centred += text;
    centred.append(side, ' ');
    return centred;
}

// The rows of RecentDraws that the kind 7 window moves over.
constexpr int kNewestStoredRow = game::kRingSize;
constexpr int kEntryRow = game::kEntryRow;

} // namespace

SelectedDrawTexts TextsOfSelectedDraw(int selectedDraw)
{
    SelectedDrawTexts texts;
    texts.dateText = DrawDateText(selectedDraw, " ");
    texts.countText = PadRight(texts.dateText, 29) + " (" + std::to_string(selectedDraw + 1)
        + (selectedDraw == 0 ? " Draw)" : " Draws)");
    return texts;
}

SelectedDrawFigures FiguresOfSelectedDraw(
    const DrawHistory& history, const RecentDraws& recent, WindowKind kind, int selectedDraw, int selectionBound)
{
    SelectedDrawFigures f;
    f.selectedDraw = selectedDraw;
    f.date = DateOfDraw(selectedDraw);
    f.texts = TextsOfSelectedDraw(selectedDraw);
    f.dateLine = Centred(f.texts.dateText, 50);
    f.monthTitle = Centred(
        std::string(MonthNames[static_cast<std::size_t>(f.date.month)]) + "  " + std::to_string(f.date.year), 30);
    for (int r = 1; r <= 6; ++r) {
        for (int w = 1; w <= 7; ++w) {
            f.days[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(w - 1)]
                = MonthGridDay(f.date.year, f.date.month, r, w);
        }
    }
    f.numbers = kind == WindowKind::SelectEntryDate ? recent.Row(selectionBound) : history.HistoryDraw(selectedDraw);
    return f;
}

namespace {

// The one view of the three date windows: kind 5 picks the end date of the
// frequency chart, kind 8 the start date of the trend graph, kind 7 the draw
// to enter or change.
class DrawDateSelector final : public View {
public:
    explicit DrawDateSelector(ViewEnv env)
        : env_(env)
    {
        ProgramState& state = env_.state;
        const int drawCount = state.drawCount();
        switch (env_.kind) {
        case WindowKind::SelectChartDate:
            Select(drawCount - 1, drawCount);
            break;
        case WindowKind::SelectGraphDate:
            Select(0, drawCount);
            break;
        default: // the entry's: the newest stored draw; row 183 stands for drawCount.
            state.newDrawIndex = static_cast<std::int16_t>(drawCount);
            Select(drawCount - 1, kNewestStoredRow);
            break;
        }
    }

    void Paint(DrawContext& dc) override
    {
        dc.SetTextBackground(colors::kLightGrey);
        dc.DrawFrame(1, 1, 636, 438, 3, colors::kRed);
        dc.DrawFrame(5, 5, 313, 434, 3, colors::kMagenta);
        dc.DrawFrame(313, 5, 632, 434, 3, colors::kMagenta);

        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 330, 60, "Tarvellia 'Lumostake!' Numbers Drawn on:", 40);
        // The prompt follows the window the user works in, which is the
        // second-level window when this one repaints below it.
        switch (env_.state.activeKind) {
        case WindowKind::SelectChartDate:
        case WindowKind::FrequencyChart:
            TextOut(dc, 330, 276, "Select End-Date for the Chart using Calendar", 44);
            break;
        case WindowKind::SelectEntryDate:
        case WindowKind::DataEntry:
            TextOut(dc, 350, 276, "Please use Calendar to Select the Date", 38);
            break;
        case WindowKind::SelectGraphDate:
        case WindowKind::TrendGraph:
            TextOut(dc, 324, 276, "Select Start-Date for the Graph using Calendar", 46);
            break;
        default:
            break;
        }

        // Calendar grid: a title band, a weekday band and six week rows.
        for (int i = 0; i <= 7; ++i) {
            const int x = 40 * i + 20;
            if (i == 0 || i == 7) {
                dc.DrawLine(x, 14, x, 301, PenStyle::Solid, 2, colors::kBlue);
            } else {
                dc.DrawLine(x, 50, x, 300, PenStyle::Solid, 2, colors::kBlue);
            }
        }
        for (int i = -1; i <= 7; ++i) {
            const int y = 36 * i + 50;
            dc.DrawLine(21, y, 300, y, PenStyle::Solid, 2, colors::kBlue);
        }

        for (int j = 1; j <= game::kNumbersPerDraw; ++j) {
            dc.DrawFrame(48 * j + 288, 158, 48 * j + 323, 194, 3, colors::kMagenta);
        }

        dc.SetTextColor(colors::kYellow);
        for (int w = 0; w <= 6; ++w) {
            TextOut(dc, 40 * w + 27, 60, DayNames[static_cast<std::size_t>(w)], 3);
        }
    }

    int PaintEndsWith() const override { return command::kShowSelectedDraw; }

    void Internal(int n, DrawContext& dc) override
    {
        if (n == command::kShowSelectedDraw) {
            ShowSelectedDraw(dc);
        }
    }

    void Command(int id) override
    {
        if (LevelOf(env_.state.activeKind) == WindowLevel::Second) {
            return; // the selection is frozen while a second-level window is open
        }
        const bool applied = env_.kind == WindowKind::SelectEntryDate ? MoveRow(id) : MoveDraw(id);
        if (applied) {
            env_.services.SendInternalCommand(command::kShowSelectedDraw);
        }
    }

private:
    void Select(int draw, int bound)
    {
        env_.state.selectedDraw = static_cast<std::int16_t>(draw);
        env_.state.selectionBound = static_cast<std::int16_t>(bound);
    }

    // Kinds 5 and 8: the selected draw moves over history indices
    // 0..selectionBound - 1. False for a command that is not a navigation.
    bool MoveDraw(int id)
    {
        const int s = env_.state.selectedDraw;
        const int b = env_.state.selectionBound;
        int next = s;
        if (id == kOneDrawBack) {
            next = s > 0 ? s - 1 : s;
        } else if (id == kOneDrawAhead) {
            next = s < b - 1 ? s + 1 : s;
        } else if (id == kEightDrawsBack) {
            next = s >= 8 ? s - 8 : 0;
        } else if (id == kEightDrawsAhead) {
            next = s < b - 8 ? s + 8 : b - 1;
        } else if (id == kFirstEnteredDraw) {
            next = 0;
        } else if (id == kLastEnteredDraw) {
            next = b - 1;
        } else if (kGoBackItems.Contains(id)) {
            const int jump = kJumps[static_cast<std::size_t>(kGoBackItems.Offset(id))];
            next = s >= jump ? s - jump : 0;
        } else if (kGoForwardItems.Contains(id)) {
            const int jump = kJumps[static_cast<std::size_t>(kGoForwardItems.Offset(id))];
            next = s < b - jump ? s + jump : b - 1;
        } else {
            return false;
        }
        env_.state.selectedDraw = static_cast<std::int16_t>(next);
        return true;
    }

    // Kind 7: the RecentDraws row (selectionBound) and its history index
    // (selectedDraw) move together over rows 1..183. False for a command that
    // is not a navigation of this window.
    bool MoveRow(int id)
    {
        const int r = env_.state.selectionBound;
        const int s = env_.state.selectedDraw;
        const int d = env_.state.newDrawIndex;
        if (id == kOneDrawBack) {
            if (r > 1) {
                Select(s - 1, r - 1);
            }
        } else if (id == kOneDrawAhead) {
            if (r < kEntryRow) {
                Select(s + 1, r + 1);
            }
        } else if (id == kEightDrawsBack) {
            if (r > 8) {
                Select(s - 8, r - 8);
            } else {
                Select(d - kNewestStoredRow, 1);
            }
        } else if (id == kEightDrawsAhead) {
            if (r + 8 <= kEntryRow) {
                Select(s + 8, r + 8);
            } else {
                Select(d, kEntryRow);
            }
        } else if (id == kLastEnteredDraw) {
            Select(d - 1, kNewestStoredRow);
        } else {
            return false;
        }
        return true;
    }

    // The selected draw's date line, its month calendar with the day framed
    // in red, and its six numbers.
    void ShowSelectedDraw(DrawContext& dc)
    {
        const ProgramState& state = env_.state;
        const SelectedDrawFigures f = FiguresOfSelectedDraw(
            state.history, state.recentDraws, env_.kind, state.selectedDraw, state.selectionBound);
        dc.SetTextBackground(colors::kLightGrey);

        dc.SetTextColor(colors::kYellow);
        TextOut(dc, 320, 96, f.dateLine);

        dc.SetTextColor(colors::kBlack);
        TextOut(dc, 82, 24, f.monthTitle);
        for (int r = 1; r <= 6; ++r) {
            for (int w = 1; w <= 7; ++w) {
                const int day = f.days[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(w - 1)];
                // A frame left by a day selected before is drawn over in light grey.
                const Color frame = day != 0 && day == f.date.day ? colors::kRed : colors::kLightGrey;
                dc.DrawFrame(40 * w - 15, 36 * r + 55, 40 * w + 14, 36 * r + 80, 3, frame);
                TextOut(dc, 40 * w - 12, 36 * r + 60, day == 0 ? "     " : Centred(RightAligned(day, 2), 4));
            }
        }

        dc.SetTextColor(colors::kBlue);
        for (int j = 1; j <= game::kNumbersPerDraw; ++j) {
            const int n = f.numbers.numbers[static_cast<std::size_t>(j - 1)];
            TextOut(dc, 48 * j + 294, 168, Centred(RightAligned(n, 2), 4), 4);
        }
    }

    ViewEnv env_;
};

} // namespace

std::unique_ptr<View> MakeDrawDateSelector(ViewEnv env)
{
    return std::make_unique<DrawDateSelector>(env);
}

} // namespace lumostake
