// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RandomNumbersGenerator.h"

#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <array>
#include <cstdint>
#include <utility>

namespace lumostake {

namespace {

// "Generate New Random Numbers".
constexpr int kNewRandomSet = 1022;

} // namespace

namespace {

// The seven row patterns of the large figures, three cells each, left to
// right: ..X, .X., .XX, X.., X.X, XX., XXX.
constexpr std::array<std::array<bool, 3>, 7> kRowPatterns = {{
    {false, false, true},
    {false, true, false},
    {false, true, true},
    {true, false, false},
    {true, false, true},
    {true, true, false},
    {true, true, true},
}};

// DigitGlyphs: for each digit 0..9 the pattern numbers of its rows 0..6, top
// to bottom.
constexpr std::array<std::array<std::uint8_t, 7>, 10> DigitGlyphs = {{
    {6, 4, 4, 4, 4, 4, 6},
    {1, 1, 1, 1, 1, 1, 1},
    {6, 4, 0, 1, 3, 3, 6},
    {6, 4, 0, 2, 0, 4, 6},
    {3, 4, 4, 6, 0, 0, 0},
    {6, 3, 3, 6, 0, 4, 6},
    {6, 4, 3, 3, 6, 4, 6},
    {6, 0, 0, 1, 1, 3, 3},
    {6, 4, 6, 1, 6, 4, 6},
    {6, 4, 6, 0, 0, 4, 6},
}};

// The colours of one box: the frame's, and the one its one or two figures are drawn in.
struct BoxColors {
    Color frame;
    Color digit;
};

// Indexed by place in the ascending set, so a colour belongs to a rank and not to a number. There
// must be an entry for each place that Paint draws.
constexpr std::array<BoxColors, 6> kBoxColors = {{
    {colors::kYellow, colors::kBlue},
    {colors::kGreen, colors::kOrange},
    {colors::kCyan, colors::kMagenta},
    {colors::kMagenta, colors::kYellow},
    {colors::kRed, colors::kGreen},
    {colors::kBlue, colors::kRed},
}};

// Where the tens and the units figure of a box start, from the box's left.
constexpr int kTensOffset = 37;
// A figure covers left - 3 to left + 26, so the tens figure takes 34..63 and the units figure
// 77..106 of the box, leaving a gap between them. A single-digit number keeps its figure in the
// units position.
constexpr int kUnitsOffset = 80;

} // namespace

// Works on a copy, so the caller's set keeps its order. Paint stores the sorted copy back itself,
// while FiguresOfGenerator still needs the unsorted one.
RandomSetFigures FiguresOfRandomSet(const RandomSetPlaces& randomSet)
{
    RandomSetFigures f;
    f.ascending = randomSet;
    RandomSetPlaces& places = f.ascending;
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            // After pass i, place i holds the smallest of the places from i on. Equal numbers are
            // not exchanged.
            if (places[i] > places[j]) {
                std::swap(places[i], places[j]);
            }
        }
    }
    for (std::size_t j = 0; j < places.size(); ++j) {
        const int v = places[j];
        // 7 gives -1 and 7, while 40 gives 4 and 0. The -1 tells a missing tens figure from a
        // digit to draw.
        f.tens[j] = v > 9 ? v / 10 : -1;
        f.units[j] = v % 10;
    }
    return f;
}

// Expands the glyph's row pattern numbers into cells. The digit must be 0..9, as it indexes the
// table directly; the -1 of a missing tens figure must be held back by the caller, as Paint does.
// For 7 the top row is pattern 6, all three cells, and the bottom row is pattern 3, the left cell
// alone.
DigitCells CellsOfDigit(int digit)
{
    DigitCells cells{};
    const auto& rows = DigitGlyphs[static_cast<std::size_t>(digit)];
    for (std::size_t k = 0; k < cells.size(); ++k) {
        cells[k] = kRowPatterns[rows[k]];
    }
    return cells;
}

namespace {

// The proposed ticket: the six numbers of randomSet, ascending, as large
// two-digit figures in coloured boxes.
class RandomNumbersGenerator final : public View {
public:
    explicit RandomNumbersGenerator(ViewEnv env)
        : state_(env.state)
        , services_(env.services)
        , kind_(env.kind)
    {
    }

    void Paint(DrawContext& dc) override
    {
        dc.DrawFrame(1, 1, 636, 438, 3, colors::kMagenta);
        // The window keeps the set in the order it shows it.
        const RandomSetFigures f = FiguresOfRandomSet(state_.randomSet);
        // From here on the program state holds the set in ascending order and the order of drawing
        // is gone. Painting again changes nothing, as sorting a sorted set leaves it as it is.
        state_.randomSet = f.ascending;
        for (int j = 0; j < game::kNumbersPerDraw; ++j) {
            const auto place = static_cast<std::size_t>(j);
            // Places 0, 2 and 4 stand in an upper row and places 1, 3 and 5 in a lower one, 198
            // pixels down.
            const int b = j % 2 == 0 ? 0 : 198;
            const BoxColors& box = kBoxColors[place];
            // A box is 122 wide but the step is only 100, so neighbours share a strip: place 0
            // spans x 8..130 and place 1 spans 108..230. They stay apart only because the upper
            // boxes end at y 180 and the lower ones begin at 208.
            dc.FillFrame(100 * j + 8, b + 10, 100 * j + 130, b + 180, 5, box.frame);
            if (f.tens[place] >= 0) {
                DrawDigit(dc, f.tens[place], 100 * j + kTensOffset, b, box.digit);
            }
            DrawDigit(dc, f.units[place], 100 * j + kUnitsOffset, b, box.digit);
        }
    }

    // Handles the generate button alone; other ids pass through without effect.
    void Command(int id) override
    {
        if (id == kNewRandomSet) {
            services_.RepaintPlotArea(kind_);
            // Paint reads the set from the state each time, so a repaint shows whatever is stored
            // there when it runs. The new set stays in the order drawn until then.
            GenerateRandomSet(state_.randomSeed, services_.clock(), state_.randomSet);
        }
    }

private:
    // Each filled cell of the glyph is a block of ten one-pixel vertical
    // lines, 20 high; blocks of adjacent rows overlap by one pixel.
    static void DrawDigit(DrawContext& dc, int digit, int left, int b, Color color)
    {
        const DigitCells glyph = CellsOfDigit(digit);
        for (int k = 0; k < 7; ++k) {
            const auto& cells = glyph[static_cast<std::size_t>(k)];
            // Row centres run from y = 38 to 152 below b, so a figure covers 28..162 and fits in
            // the frame's 10..180.
            const int cy = 19 * (k + 2) + b;
            for (int l = 0; l < 3; ++l) {
                if (!cells[static_cast<std::size_t>(l)]) {
                    continue;
                }
                const int cx = left + 10 * l;
                // Ten columns, cx - 3 to cx + 6, match the step of 10 between cells, so filled
                // neighbours join without a gap: with left = 37 the first cell covers 34..43 and
                // the second 44..53.
                for (int x = cx - 3; x <= cx + 6; ++x) {
                    dc.DrawLine(x, cy - 10, x, cy + 10, PenStyle::Solid, 1, color);
                }
            }
        }
    }

    // This and the services are references to objects owned elsewhere, which must outlive the
    // view.
    ProgramState& state_;
    ViewServices& services_;
    WindowKind kind_;
};

} // namespace

std::unique_ptr<View> MakeRandomNumbersGenerator(ViewEnv env)
{
    return std::make_unique<RandomNumbersGenerator>(env);
}

namespace {

constexpr int kOpenRandomNumbersGenerator = 1009;
// Ties the menu item, the launcher's help item and the dialog together; all three must carry the
// same id.
constexpr int kRandomGeneratorHelp = 118;

// Draws a fresh set with its own seed and storage, so asking for figures leaves the window's set
// and the program's seed alone.
Figures FiguresOfGenerator(const FigureRequest& request)
{
    // As at start-up: the generator seeded from the clock draws the set.
    std::uint32_t seed = 0;
    RandomSetPlaces drawn{};
    GenerateRandomSet(seed, request.clock, drawn);
    const RandomSetFigures f = FiguresOfRandomSet(drawn);
    Figures figures;
    // The order of drawing is given as a field because the rows below list the set sorted.
    figures.fields.push_back({"drawOrder", std::vector<int>(drawn.begin(), drawn.end())});
    figures.rowsName = "places";
    figures.columns = {"place", "number"};
    for (std::size_t j = 0; j < f.ascending.size(); ++j) {
        // Places count from 1 here, although the array counts from 0.
        figures.rows.push_back({static_cast<int>(j) + 1, static_cast<int>(f.ascending[j])});
    }
    return figures;
}

} // namespace

// The view gets its command through the first button, whose id is the one Command tests for; the
// exit button's id is not handled by the view.
WindowDescription RandomNumbersGeneratorWindow()
{
    return {
        .kind = kRandomNumbersGeneratorKind,
        .caption = "Random Numbers Generator",
        .menuName = "menu0",
        .menu = {HelpPopup({MenuItem("Random Number Generator Help", kRandomGeneratorHelp)})},
        .parent = WindowKind::Main,
        .buttons = {
            {kNewRandomSet, "Generate New Random Numbers", 7, 386, 410, 50},
            {command::kExitToMain, "Exit", 417, 386, 215, 50},
        },
        .launcher = ButtonLauncher(kOpenRandomNumbersGenerator, "Random Generator", 319, 400,
            MenuItem("Random Generator Help", kRandomGeneratorHelp)),
        .dialogs = {{kRandomGeneratorHelp,
            {"DIALOG_0", "Random Number Generator Help", 84, 14, 150, 56, 0,
                {
                    DialogText("Generate a Set of 6 Random Numbers.", 6, 3, 139, 9),
                    DialogText("To generate New Set of Random Numbers click on 'Generate New Random Numbers' Button.", 6, 16, 141,
                        27),
                    DialogOk(55, 36),
                }}}},
        .makeView = &MakeRandomNumbersGenerator,
        .tool = {.name = "random", .figures = &FiguresOfGenerator},
    };
}

} // namespace lumostake
