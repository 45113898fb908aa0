#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lumostake {

// The kinds of window, numbered as the traces and the event scripts name
// them: the main window; the first-level windows that its buttons open; the
// second-level windows that the three date windows open above themselves;
// the first-level windows that its "Tools" menu opens.
enum class WindowKind : std::int16_t {
    Main = 0,
    FrequencyAnalyzer = 1,
    RegressionAnalyzer = 2,
    ConjunctionAnalyzer = 3,
    OverdueChart = 4,
    SelectChartDate = 5,
    Patterns = 6,
    SelectEntryDate = 7,
    SelectGraphDate = 8,
    SkippingHabitTable = 9,
    RandomNumbersGenerator = 10,
    FrequencyChart = 11,
    TrendGraph = 12,
    DataEntry = 13,
    TicketCheck = 14,
    ChanceCheck = 15,
};
inline constexpr std::size_t kWindowKindCount = 16;

constexpr int KindNumber(WindowKind kind)
{
    return static_cast<int>(kind);
}
constexpr std::size_t KindIndex(WindowKind kind)
{
    return static_cast<std::size_t>(kind);
}
// The kind numbered n, or nothing when no kind has that number.
constexpr std::optional<WindowKind> KindOfNumber(int n)
{
    if (n < 0 || n >= static_cast<int>(kWindowKindCount)) {
        return std::nullopt;
    }
    return static_cast<WindowKind>(n);
}

// A push button of a window: its command number, caption and box in client
// pixels.
struct ButtonEntry {
    int id = 0;
    std::string_view caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class WindowLevel { Main, First, Second };

// The program-wide values a window sets when it opens, besides activeKind;
// its view sets the values of its own.
struct OpeningValues {
    // periodChoice starts again at 1, the six-month period.
    bool firstPeriod = false;
    std::optional<std::int16_t> clickX;
    std::optional<std::int16_t> clickY;
};

// The window a date window opens above itself, and the item of the date
// window's "Help" menu that is grey while that window is open.
struct SecondLevelEntry {
    WindowKind kind = WindowKind::Main;
    int helpItem = 0;
};

// One window kind's entry in the kind table: how its window looks (caption,
// menu resource, push buttons in their creation order), where it stands (its
// parent, the main window's command that opens it) and what the program does
// for it (the values it sets when it opens, whether clicks reach its view,
// how it shows a changed shared selection, the window it opens above itself).
struct WindowKindEntry {
    WindowKind kind = WindowKind::Main;
    std::string_view caption;
    std::string_view menu;
    // The window it stands above; none for the main window.
    std::optional<WindowKind> parent;
    std::vector<ButtonEntry> buttons;
    // The main window's command (a button or a "Tools" item) that opens a
    // first-level window; 0 for the others.
    int launcher = 0;
    OpeningValues opening;
    // Left clicks in the client area reach the view.
    bool takesClicks = false;
    // The internal command whose routine shows a changed tested number or
    // period; 0 where the plot area is repainted instead.
    int selectionRoutine = 0;
    std::optional<SecondLevelEntry> secondLevel;
};

// The kind table, in the order of the kinds' numbers.
std::span<const WindowKindEntry> KindTable();
const WindowKindEntry& KindEntry(WindowKind kind);
WindowLevel LevelOf(WindowKind kind);

} // namespace lumostake
