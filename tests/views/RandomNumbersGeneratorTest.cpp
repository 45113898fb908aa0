// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RandomNumbersGenerator.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {
namespace {

using testing::RecordPaint;
using testing::StubServices;
using testing::TraceLine;

// Checks the window that shows six random numbers as large block digits in coloured boxes. The
// expected drawing is built here from a table of digit shapes, line by line in drawing order, and
// compared with the whole recorded trace. A command first asks for a repaint and then makes a new
// set from the clock; painting sorts the set in place, so a test that wants the order of drawing
// has to look before it paints. The last tests check the sorting, the split into digits and the
// digit shapes as plain values.
constexpr WindowKind kKind = kRandomNumbersGeneratorKind;
constexpr int kNewRandomNumbers = 1022;

// The large figures, rows top to bottom, X a filled cell.
constexpr std::array<std::array<const char*, 7>, 10> kGlyphs = {{
    {"XXX", "X.X", "X.X", "X.X", "X.X", "X.X", "XXX"},
    {".X.", ".X.", ".X.", ".X.", ".X.", ".X.", ".X."},
    {"XXX", "X.X", "..X", ".X.", "X..", "X..", "XXX"},
    {"XXX", "X.X", "..X", ".XX", "..X", "X.X", "XXX"},
    {"X..", "X.X", "X.X", "XXX", "..X", "..X", "..X"},
    {"XXX", "X..", "X..", "XXX", "..X", "X.X", "XXX"},
    {"XXX", "X.X", "X..", "X..", "XXX", "X.X", "XXX"},
    {"XXX", "..X", "..X", ".X.", ".X.", "X..", "X.."},
    {"XXX", "X.X", "XXX", ".X.", "XXX", "X.X", "XXX"},
    {"XXX", "X.X", "XXX", "..X", "..X", "X.X", "XXX"},
}};

// Both colour tables are indexed by place in the ascending set, not by the number shown there.
constexpr std::array<const char*, 6> kFrameColors
    = {"0x00FFFF", "0x00FF00", "0xFFFF00", "0xFF00FF", "0x0000FF", "0xFF0000"};
constexpr std::array<const char*, 6> kDigitColors
    = {"0xFF0000", "0x007FFF", "0xFF00FF", "0x00FFFF", "0x00FF00", "0x0000FF"};

// Appends the lines of one digit, row by row and left to right, because the whole trace is
// compared in order. left is the centre line of the first of three columns and b the vertical
// offset of the box.
void ExpectDigit(std::vector<std::string>& lines, int digit, int left, int b, const char* color)
{
    for (int k = 0; k < 7; ++k) {
        // The seven row centres run from b + 38 to b + 152 in steps of 19. A cell reaches 10 up
        // and down from its centre, so cells in neighbouring rows meet without a gap.
        const int cy = 19 * (k + 2) + b;
        for (int l = 0; l < 3; ++l) {
            if (kGlyphs[static_cast<std::size_t>(digit)][static_cast<std::size_t>(k)][l] != 'X') {
                continue;
            }
            const int cx = left + 10 * l;
            // Ten upright lines fill a cell. With left = 80 the three columns cover x = 77 to 86,
            // 87 to 96 and 97 to 106, again without a gap.
            for (int x = cx - 3; x <= cx + 6; ++x) {
                lines.push_back(TraceLine("line", {x, cy - 10, x, cy + 10}, std::string("solid 1 ") + color));
            }
        }
    }
}

// The paint of a window that shows these numbers in ascending order.
std::vector<std::string> ExpectedPaint(const std::array<int, 6>& ascending)
{
    std::vector<std::string> lines{"frame 1 1 636 438 3 0xFF00FF"};
    for (int j = 0; j < 6; ++j) {
        // Even places go in the upper row and odd ones 198 lower. Boxes are 122 wide but only 100
        // apart, so neighbours in a single row would overlap.
        const int b = j % 2 == 0 ? 0 : 198;
        const int v = ascending[static_cast<std::size_t>(j)];
        lines.push_back(TraceLine(
            "fillframe", {100 * j + 8, b + 10, 100 * j + 130, b + 180, 5}, kFrameColors[static_cast<std::size_t>(j)]));
        // A number below 10 has no tens digit, not even a zero. For 25 at place 4 the digit 2 is
        // drawn at 437 and the 5 at 480.
        if (v > 9) {
            ExpectDigit(lines, v / 10, 100 * j + 37, b, kDigitColors[static_cast<std::size_t>(j)]);
        }
        ExpectDigit(lines, v % 10, 100 * j + 80, b, kDigitColors[static_cast<std::size_t>(j)]);
    }
    return lines;
}

TEST(RandomNumbersGenerator, NewNumbersRepaintThePlotAreaThenMakeANewSet)
{
    const struct {
        TimeOfDay clock;
        RandomSetPlaces drawn{};
        std::array<int, 6> shown{};
    } cases[] = {
        {{0, 0, 0, 0}, {1, 2, 31, 8, 10, 25}, {1, 2, 8, 10, 25, 31}},
        {{10, 30, 15, 25}, {17, 10, 22, 21, 18, 8}, {8, 10, 17, 18, 21, 22}},
    };
    for (const auto& c : cases) {
        ProgramState state;
        state.activeKind = kKind;
        // This starting set differs from both expected ones, so a command that left it unchanged
        // would fail.
        state.randomSet = {3, 4, 5, 6, 7, 9};
        StubServices services(c.clock);
        auto view = MakeRandomNumbersGenerator({state, services, kKind});

        view->Command(kNewRandomNumbers);
        EXPECT_EQ(services.repaints, std::vector<WindowKind>{kKind});
        // This has to come before the paint on the next line, which sorts the set and would lose
        // the order in which the numbers were drawn.
        EXPECT_EQ(state.randomSet, c.drawn);
        EXPECT_EQ(RecordPaint(*view), ExpectedPaint(c.shown)) << c.clock.hours;
    }
}

// Services that note the set on the screen when the repaint is asked for.
class SetAtRepaint final : public ViewServices {
public:
    // Holds a reference, not a copy, so that it sees the set as it is at the moment of the call.
    // The state has to outlive this object.
    explicit SetAtRepaint(const ProgramState& state)
        : state_(state)
    {
    }
    void RepaintPlotArea(WindowKind /*kind*/) override { seen.push_back(state_.randomSet); }
    void SendInternalCommand(int /*n*/) override { }
    Clock& clock() override { return clock_; }
    bool StoreDraw(int /*row*/, const DrawRecord& /*record*/) override { return false; }
    void CloseSecondLevel() override { }

    // Gets one entry for each request, so its length also tells how often a repaint was asked for.
    std::vector<RandomSetPlaces> seen;

private:
    const ProgramState& state_;
    FixedClock clock_{TimeOfDay{}};
};

TEST(RandomNumbersGenerator, TheRepaintIsAskedForBeforeTheNewSetIsMade)
{
    ProgramState state;
    state.randomSet = {3, 4, 5, 6, 7, 9};
    SetAtRepaint services(state);
    auto view = MakeRandomNumbersGenerator({state, services, kKind});
    view->Command(kNewRandomNumbers);
    // A single entry with the old numbers shows that the request came once and before the set
    // changed.
    EXPECT_EQ(services.seen, (std::vector<RandomSetPlaces>{{3, 4, 5, 6, 7, 9}}));
    EXPECT_EQ(state.randomSet, (RandomSetPlaces{1, 2, 31, 8, 10, 25}));
}

TEST(RandomNumbersGenerator, PaintSortsTheSetInPlaceAndDrawsTensOnlyFromTen)
{
    // The cases cover one-digit and two-digit numbers mixed, only one-digit numbers, only
    // two-digit ones, and a set that is already sorted.
    const struct {
        RandomSetPlaces set;
        std::array<int, 6> shown;
    } cases[] = {
        {{30, 20, 10, 5, 36, 1}, {1, 5, 10, 20, 30, 36}},
        {{9, 8, 7, 6, 4, 3}, {3, 4, 6, 7, 8, 9}},
        {{11, 12, 13, 14, 15, 16}, {11, 12, 13, 14, 15, 16}},
        {{36, 35, 34, 33, 32, 19}, {19, 32, 33, 34, 35, 36}},
    };
    for (const auto& c : cases) {
        ProgramState state;
        state.randomSet = c.set;
        StubServices services;
        auto view = MakeRandomNumbersGenerator({state, services, kKind});
        // The cast makes a failure print the number; a std::uint8_t would be written as a
        // character.
        EXPECT_EQ(RecordPaint(*view), ExpectedPaint(c.shown)) << int{c.set[0]};
        const RandomSetPlaces sorted{static_cast<std::uint8_t>(c.shown[0]), static_cast<std::uint8_t>(c.shown[1]),
            static_cast<std::uint8_t>(c.shown[2]), static_cast<std::uint8_t>(c.shown[3]),
            static_cast<std::uint8_t>(c.shown[4]), static_cast<std::uint8_t>(c.shown[5])};
        EXPECT_EQ(state.randomSet, sorted);
        // Sorting during the paint must not ask for another repaint, or painting could set off
        // painting again.
        EXPECT_TRUE(services.repaints.empty());
    }
}

TEST(RandomNumbersGenerator, AOneDigitNumberFillsOnlyTheRightHalfOfItsBox)
{
    ProgramState state;
    state.randomSet = {1, 2, 3, 4, 5, 6};
    StubServices services;
    auto view = MakeRandomNumbersGenerator({state, services, kKind});
    const auto trace = RecordPaint(*view);
    // The units figure of place 0 spans x = 77 .. 106; nothing left of it.
    for (const auto& line : trace) {
        int x = 0;
        // The box of place 5 has this colour too, but it is traced as "fillframe" and does not
        // match "line". A tens digit of place 0 would begin at x = 34 and fail the check.
        if (std::sscanf(line.c_str(), "line %d", &x) == 1 && line.ends_with("0xFF0000")) {
            EXPECT_GE(x, 77) << line;
            EXPECT_LE(x, 106) << line;
        }
    }
    // The digit 1 is the middle column only: ten lines in each of seven rows.
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                  [](const std::string& l) { return l.starts_with("line ") && l.ends_with("0xFF0000"); }),
        70);
}

// ---- The figures, as values ----

TEST(RandomSetFigures, TheGeneratorsTestValuesAscending)
{
    // A tens entry of -1 means that no digit is drawn, while 10 splits into 1 and 0, so a units
    // entry of 0 is a real digit.
    const struct {
        TimeOfDay clock;
        RandomSetPlaces drawn{};
        RandomSetPlaces ascending{};
        std::array<int, 6> tens{};
        std::array<int, 6> units{};
    } cases[] = {
        {{0, 0, 0, 0}, {1, 2, 31, 8, 10, 25}, {1, 2, 8, 10, 25, 31}, {-1, -1, -1, 1, 2, 3}, {1, 2, 8, 0, 5, 1}},
        {{10, 30, 15, 25}, {17, 10, 22, 21, 18, 8}, {8, 10, 17, 18, 21, 22}, {-1, 1, 1, 1, 2, 2}, {8, 0, 7, 8, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock.hours);
        FixedClock clock(c.clock);
        std::uint32_t seed = 0;
        RandomSetPlaces places{};
        GenerateRandomSet(seed, clock, places);
        ASSERT_EQ(places, c.drawn);
        const RandomSetFigures f = FiguresOfRandomSet(places);
        EXPECT_EQ(f.ascending, c.ascending);
        EXPECT_EQ(f.tens, c.tens);
        EXPECT_EQ(f.units, c.units);
        // Sorting a sorted set changes nothing, which matters because a repaint starts from the
        // set that the last paint sorted.
        EXPECT_EQ(FiguresOfRandomSet(f.ascending).ascending, c.ascending);
    }
}

TEST(RandomSetFigures, TheLargeFiguresOfTheTenDigits)
{
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        const DigitCells cells = CellsOfDigit(digit);
        for (std::size_t k = 0; k < 7; ++k) {
            std::string row;
            for (bool filled : cells[k]) {
                row += filled ? 'X' : '.';
            }
            // Comparing whole strings also fails if a row does not have exactly three cells.
            EXPECT_EQ(row, kGlyphs[static_cast<std::size_t>(digit)][k]) << "row " << k;
        }
    }
}

} // namespace
} // namespace lumostake
