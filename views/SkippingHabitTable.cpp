// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/SkippingHabitTable.h"

#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace lumostake {

namespace {

// The last cell of the table takes every gap of 99 and more.
constexpr int kLastCell = static_cast<int>(std::tuple_size_v<decltype(SkippingFigures::gapHistogram)>) - 1;

} // namespace

SkippingFigures CountGaps(const DrawHistory& history, int testedNumber, int period)
{
    SkippingFigures f;
    f.testedNumber = testedNumber;
    f.period = period;
    f.examined = history.drawCount();
    f.windowLength = period == game::kWholeHistoryPeriod ? f.examined : game::PeriodLength(period);
    const int firstInWindow = f.examined - f.windowLength;
    int p = 0; // the index after the previous drawing
    for (int i = 0; i < f.examined; ++i) {
        const std::uint8_t* numbers = history.HistoryNumbers(i);
        for (int j = 0; j < game::kNumbersPerDraw; ++j) {
            if (numbers[j] != testedNumber) {
                continue;
            }
            const int gap = i - p;
            p = i + 1;
            if (i >= firstInWindow) {
                ++f.drawings;
                ++f.gapHistogram[static_cast<std::size_t>(std::min(gap, kLastCell))];
            }
        }
    }
    f.openGap = f.examined - p;
    if (f.openGap > 0) {
        ++f.gapHistogram[static_cast<std::size_t>(std::min(f.openGap, kLastCell))];
    }
    return f;
}

namespace {

// For the tested number, how many of its drawings within the period came
// after each number of skipped draws, as a 10 by 10 table.
class SkippingHabitTable final : public View {
public:
    explicit SkippingHabitTable(ViewEnv env)
        : state_(env.state)
    {
    }

    void Paint(DrawContext& dc) override
    {
        dc.SetTextBackground(colors::kLightGrey);
        dc.DrawFrame(1, 1, 636, 438, 3, colors::kRed);
        dc.SetTextColor(colors::kBlack);
        for (int j = 0; j <= 9; ++j) {
            TextOut(dc, 40 * j + 156, 40, RightAligned(j, 0));
        }
        for (int r = 1; r <= 9; ++r) {
            TextOut(dc, 111, 30 * r + 70, RightAligned(10 * r, 0));
        }
        for (int r = 1; r <= 9; ++r) {
            dc.DrawLine(102, 30 * r + 63, 536, 30 * r + 63, PenStyle::Solid, 2, colors::kRed);
        }
        for (int j = 1; j <= 9; ++j) {
            dc.DrawLine(40 * j + 139, 36, 40 * j + 139, 360, PenStyle::Solid, 2, colors::kRed);
        }
        dc.DrawLine(98, 32, 539, 32, PenStyle::Solid, 5, colors::kRed);
        dc.DrawLine(98, 62, 539, 62, PenStyle::Solid, 5, colors::kRed);
        dc.DrawLine(98, 363, 539, 363, PenStyle::Solid, 5, colors::kRed);
        dc.DrawLine(98, 35, 98, 363, PenStyle::Solid, 5, colors::kRed);
        dc.DrawLine(138, 35, 138, 363, PenStyle::Solid, 5, colors::kRed);
        dc.DrawLine(539, 35, 539, 363, PenStyle::Solid, 5, colors::kRed);
        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 500, 7, "Tested Number:");
    }

    int PaintEndsWith() const override { return command::kShowSkippingTable; }

    void Internal(int n, DrawContext& dc) override
    {
        if (n == command::kShowSkippingTable) {
            ShowSkippingTable(dc);
        }
    }

private:
    // The history examined is indices 0 .. drawCount - 1, so a draw added
    // after start-up counts too; the cells that become empty are wiped.
    void ShowSkippingTable(DrawContext& dc)
    {
        dc.SetTextBackground(colors::kLightGrey);
        const SkippingFigures f = CountGaps(state_.history, state_.testedNumber, state_.periodChoice);
        dc.SetTextColor(colors::kYellow);
        TextOut(dc, 610, 7, RightAligned(f.testedNumber, 2) + "  ", 4);
        dc.SetTextColor(colors::kPurple);
        for (int r = 0; r <= 9; ++r) {
            for (int j = 0; j <= 9; ++j) {
                const int x = 40 * j + 147;
                dc.FillFrame(x, 30 * r + 73, 40 * j + 172, 30 * r + 83, 1, colors::kLightGrey);
                if (const int cell = f.gapHistogram[static_cast<std::size_t>(10 * r) + static_cast<std::size_t>(j)];
                    cell > 0) {
                    TextOut(dc, x, 30 * r + 70, RightAligned(cell, 3));
                }
            }
        }
        dc.SetTextColor(colors::kBlue);
        TextOut(dc, 200, 7, "          ");
        TextOut(dc, 240, 7, game::Period(f.period).tableText);
        if (f.period == game::kWholeHistoryPeriod) {
            dc.SetTextColor(colors::kYellow);
            TextOut(dc, 200, 7, RightAligned(f.examined, 0));
        }
    }

    ProgramState& state_;
};

} // namespace

std::unique_ptr<View> MakeSkippingHabitTable(ViewEnv env)
{
    return std::make_unique<SkippingHabitTable>(env);
}

namespace {

constexpr int kOpenSkippingHabitTable = 1008;
constexpr int kSkippingHabitTableHelp = 117;

Figures FiguresOfGaps(const FigureRequest& request)
{
    const SkippingFigures f = CountGaps(request.history, request.number, request.period);
    Figures figures;
    figures.fields.push_back({"testedNumber", f.testedNumber});
    figures.fields.push_back({"period", f.period});
    figures.fields.push_back({"periodName", std::string(game::Period(f.period).name)});
    figures.fields.push_back({"windowLength", f.windowLength});
    figures.fields.push_back({"examined", f.examined});
    figures.fields.push_back({"drawings", f.drawings});
    figures.fields.push_back({"openGap", f.openGap});
    // Gap 99 counts every gap of 99 skipped draws or more.
    figures.rowsName = "gaps";
    figures.columns = {"gap", "count"};
    for (std::size_t g = 0; g < f.gapHistogram.size(); ++g) {
        figures.rows.push_back({static_cast<int>(g), f.gapHistogram[g]});
    }
    return figures;
}

} // namespace

WindowDescription SkippingHabitTableWindow()
{
    return {
        .kind = kSkippingHabitTableKind,
        .caption = "Skipping Habit Table",
        .menuName = "menu9",
        .menu = {NumberToTestPopup(), TimePeriodPopup(1),
            HelpPopup({MenuItem("Skipping Habit Table Help", kSkippingHabitTableHelp)})},
        .parent = WindowKind::Main,
        .buttons = NumberButtons("Number DN", command::kExitToMain),
        .launcher = ButtonLauncher(kOpenSkippingHabitTable, "Skipping Habit Table", 379, 295,
            MenuItem("Skipping Habit Table Help", kSkippingHabitTableHelp)),
        .dialogs = {{kSkippingHabitTableHelp,
            {"DIALOG_9", "Skipping Habit Table Help", 56, 14, 207, 121, 0,
                {
                    DialogText(
                        "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of Time.", 6, 4,
                        185, 18),
                    DialogText("Select Time-Period from 'Time-Period' Pop-Up Menu.", 6, 27, 175, 9),
                    DialogText("Possible Selections:", 6, 40, 71, 9),
                    DialogText("1. Past 6 Months", 86, 40, 57, 9),
                    DialogText("2. Past 3 Months", 148, 40, 56, 9),
                    DialogText("3. Past 6 Weeks", 20, 52, 59, 9),
                    DialogText("4. Past 3 Weeks", 86, 52, 60, 9),
                    DialogText("5. Past Week", 148, 52, 49, 9),
                    DialogText("6. Since Monday February 4, 1991.", 20, 64, 125, 9),
                    DialogText("To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
                               "'Number to Test' "
                               "Menu.",
                        7, 77, 180, 18),
                    DialogOk(83, 98),
                }}}},
        .opening = kFirstPeriod,
        .selectionRoutine = command::kShowSkippingTable,
        .makeView = &MakeSkippingHabitTable,
        .tool
        = {.name = "skipping", .number = NumberSetting::Menu, .period = PeriodSetting::Menu, .figures = &FiguresOfGaps},
        .picture = {.number = true},
    };
}

} // namespace lumostake
