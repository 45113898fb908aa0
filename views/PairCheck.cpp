// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PairCheck.h"

#include "drawing/TextFormat.h"
#include "resources/Menus.h"
#include "views/CheckParts.h"
#include "views/FigureParts.h"
#include "views/PairFigures.h"
#include "views/Probability.h"
#include "views/WindowParts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumostake {

namespace {

// A table of numbers drawn together: its heading line at (left, top), a rule
// under it and a row a pair or triple; the numbers from left + 10, 22 pixels
// apart, the draws right-aligned to left + 145, the bound from left + 166.
struct TablePlace {
    int left = 0;
    int top = 0;
};
// The ten busiest pairs fill the left side, with rows from y = 86 to 230. On the right the five
// triples end with the row at 150, above the heading at 176; a sixth would take 166 to 182 and run
// into it. The quietest pairs end with the row at 260, above the verdict at 290.
constexpr TablePlace kBusiestPairs{10, 66};
constexpr TablePlace kBusiestTriples{330, 66};
constexpr TablePlace kQuietestPairs{330, 176};
constexpr int kRowsBelowHeading = 20;
constexpr int kRowHeight = 16;
constexpr int kNumbersFrom = 10;
constexpr int kNumberStep = 22;
constexpr int kDrawnColumn = 106;
constexpr int kDrawnRight = 145;
constexpr int kBoundColumn = 166;
constexpr int kTableWidth = 266;

// The bottom: the verdict and what the figures say.
constexpr int kVerdictY = 290;
constexpr int kTextLine = 16;

// The figures of the history the program holds, and the history they are
// of: counting every pair and triple of the largest history takes most of a
// paint's millisecond, so the window works them out once a history and keeps
// them from one paint and one opening to the next.
struct KeptPairFigures {
    // The version the figures were counted at. The initial 0 says nothing by itself, so
    // KeptFigures also asks whether figures holds a value.
    std::uint32_t historyVersion = 0;
    std::optional<PairFigures> figures;
};

// How often pairs and triples of numbers came up together in the whole
// history (kind 18): the busiest and the quietest pairs and the busiest
// triples beside what chance gives, the chance that any pair or triple is
// drawn so often, and the test of all pairs with its verdict.
class PairCheck final : public View {
public:
    explicit PairCheck(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override;

private:
    // Returns a reference into the program state, not a copy, so that the figures outlive this
    // view. The reference holds until a later call counts again and overwrites them.
    const PairFigures& KeptFigures()
    {
        const ProgramState& state = env_.state;
        // This must stay a reference, or the new figures would be stored in a local copy and lost.
        // The window's kind is the key to the kept object.
        KeptPairFigures& kept = env_.state.Kept<KeptPairFigures>(kPairCheckKind);
        if (!kept.figures || kept.historyVersion != state.historyVersion) {
            kept.figures = CheckPairs(state.history);
            // The version is set after the count has succeeded. If CheckPairs throws, the old
            // version stays and the next paint tries again.
            kept.historyVersion = state.historyVersion;
        }
        return *kept.figures;
    }

    ViewEnv env_;
};

void DrawHeading(DrawContext& dc, const PairFigures& f)
{
    dc.SetTextColor(colors::kDarkRed);
    TextOut(dc, 10, 6, DrawsTitle(game::Period(game::kWholeHistoryPeriod).name, f.draws));
    dc.SetTextColor(colors::kDarkBlue);
    // There is no statistic below 210 draws, and then this part of the heading is left out. The
    // expected counts further down need no test and are written for a short history too.
    if (f.statistic) {
        TextOut(dc, 400, 6,
            "T = " + FixedDecimal(*f.statistic, 2, 0) + ", " + std::to_string(kPairsDegreesOfFreedom)
                + " Degrees of Freedom");
    }
    TextOut(dc, 10, 22, SpanOfDaysText(f.first, f.last, f.draws));
    dc.SetTextColor(colors::kDarkGreen);
    // After 2,100 draws a pair is expected 2100 / 42 = 50 times and a triple 2100 / 357 = 5.88
    // times.
    TextOut(dc, 10, 42,
        "Chance gives each pair " + FixedDecimal(f.expectedPair, 2, 0) + " draws (n / 42), each triple "
            + FixedDecimal(f.expectedTriple, 2, 0) + " (n / 357).");
}

// The table's rows; the bound column only where bounds is set.
template <std::size_t K>
void DrawTable(DrawContext& dc, const TablePlace& at, std::string_view heading,
    const std::vector<DrawnTogether<K>>& rows, bool bounds)
{
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, at.left, at.top, heading);
    TextOut(dc, at.left + kDrawnColumn, at.top, "Drawn");
    if (bounds) {
        TextOut(dc, at.left + kBoundColumn, at.top, "Chance at most");
    }
    dc.DrawLine(at.left, at.top + 17, at.left + kTableWidth, at.top + 17, PenStyle::Solid, 1, colors::kDarkBlue);
    // CheckPairs fills its lists even without a recorded draw: every pair then ties at 0 and the
    // numbers decide the order, 1 2, 1 3 and so on.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const DrawnTogether<K>& row = rows[r];
        // The fourth row (r = 3) of a table at top 66 is at 66 + 20 + 48 = 134.
        const int y = at.top + kRowsBelowHeading + kRowHeight * static_cast<int>(r);
        dc.SetTextColor(colors::kBlue);
        for (std::size_t j = 0; j < K; ++j) {
            TextOut(dc, at.left + kNumbersFrom + kNumberStep * static_cast<int>(j), y, RightAligned(row.numbers[j], 2));
        }
        // Digits advance 7 pixels.
        const std::string drawn = std::to_string(row.observed);
        dc.SetTextColor(colors::kPurple);
        // Three digits are 21 pixels wide, so they start at left + 124 to end at left + 145.
        TextOut(dc, at.left + kDrawnRight - 7 * static_cast<int>(drawn.size()), y, drawn);
        if (bounds) {
            // The empty case has to come first, since reading an optional without a value is
            // undefined. A bound exactly at kUnusualLevel is not red.
            dc.SetTextColor(!row.chanceAtMost           ? colors::kDarkGrey
                    : *row.chanceAtMost < kUnusualLevel ? colors::kRed
                                                        : colors::kDarkBlue);
            TextOut(dc, at.left + kBoundColumn, y, ChanceAtMostText(row.chanceAtMost));
        }
    }
}

void DrawVerdict(DrawContext& dc, const PairFigures& f)
{
    // Grey stands for a test that was not made, and is chosen before p is read. A p exactly at
    // kUnusualLevel counts as consistent with chance, so it is blue.
    dc.SetTextColor(!f.p ? colors::kDarkGrey : *f.p >= kUnusualLevel ? colors::kBlue : colors::kRed);
    TextOut(dc, 10, kVerdictY, "Verdict: " + PairVerdict(f));
    dc.SetTextColor(colors::kDarkBlue);
    // The 630, the 7,140 and the 0.05 are typed into these lines and do not follow kPairCount,
    // kTripleCount and kUnusualLevel; a change to one of those needs a change here. The same goes
    // for the figures in the help dialog.
    TextOut(dc, 10, kVerdictY + 18, "Among 630 pairs some always look busy. Chance at most: the chance that any");
    TextOut(dc, 10, kVerdictY + 18 + kTextLine, "of the 630 pairs (7,140 triples) is drawn so often; red below 0.05.");
    TextOut(dc, 10, kVerdictY + 52, "The test of all pairs leaves out what the numbers' own counts already show;");
    TextOut(dc, 10, kVerdictY + 52 + kTextLine, "the Chance Check tests those.");
    TextOut(dc, 10, kVerdictY + 86, "In a fair draw a busy pair is no more likely than any other to come up next.");
}

void PairCheck::Paint(DrawContext& dc)
{
    // The reference serves the whole paint, because nothing below calls KeptFigures again.
    const PairFigures& f = KeptFigures();
    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    DrawHeading(dc, f);
    DrawTable(dc, kBusiestPairs, "Busiest Pairs", f.busiest, true);
    DrawTable(dc, kBusiestTriples, "Busiest Triples", f.triples, true);
    // CheckPairs works out no bound for the quietest pairs, so a bound column here would hold
    // nothing but dashes.
    DrawTable(dc, kQuietestPairs, "Quietest Pairs", f.quietest, false);
    DrawVerdict(dc, f);
}

} // namespace

std::unique_ptr<View> MakePairCheck(ViewEnv env)
{
    return std::make_unique<PairCheck>(env);
}

namespace {

constexpr int kOpenPairCheck = 1217;
// The help menu item and the dialog share this id and must go on doing so.
constexpr int kPairCheckHelp = 1220;

// Puts pairs and triples into one table of six columns, told apart by the name in the first cell.
// The order of the cells must match the columns set in FiguresOfPairs.
template <std::size_t K>
void AddRows(Figures& figures, std::string_view list, const std::vector<DrawnTogether<K>>& rows, bool bounds)
{
    for (const DrawnTogether<K>& together : rows) {
        // The reference is good only until rows grows again, which happens at the next pass.
        std::vector<FigureValue>& row = figures.rows.emplace_back();
        row.emplace_back(std::string(list));
        row.emplace_back(together.numbers[0]);
        row.emplace_back(together.numbers[1]);
        // Decided at compile time, so the version for pairs never reads a third element from an
        // array of two.
        if constexpr (K > 2) {
            row.emplace_back(together.numbers[2]);
        } else {
            // An empty cell holds the place of c, which keeps the count and the bound under their
            // own headings.
            row.emplace_back();
        }
        row.emplace_back(together.observed);
        // The quietest pairs are passed with bounds false and get an empty value here; so do the
        // other lists below 210 draws.
        row.push_back(ValueOrNull(bounds ? together.chanceAtMost : std::nullopt));
    }
}

Figures FiguresOfPairs(const FigureRequest& request)
{
    // Counts from the history in the request and does not use the figures kept for the window.
    const PairFigures f = CheckPairs(request.history);
    Figures figures;
    AddSpanFigures(figures, f.first, f.last, f.draws);
    // Added behind the fields of the span. Below 210 draws statistic and p are empty values, while
    // df is written all the same and the verdict says that the history is too short.
    figures.fields.insert(figures.fields.end(),
        {{"expectedPair", f.expectedPair}, {"expectedTriple", f.expectedTriple},
            {"statistic", ValueOrNull(f.statistic)}, {"df", kPairsDegreesOfFreedom}, {"p", ValueOrNull(f.p)},
            {"verdict", PairVerdict(f)}});
    figures.rowsName = "together";
    figures.columns = {"list", "a", "b", "c", "observed", "chanceAtMost"};
    // The table has 20 rows: 10 busiest pairs, 5 quietest pairs and 5 triples.
    AddRows(figures, "busiest", f.busiest, true);
    AddRows(figures, "quietest", f.quietest, false);
    AddRows(figures, "triples", f.triples, true);
    return figures;
}

} // namespace

WindowDescription PairCheckWindow()
{
    return {
        .kind = kPairCheckKind,
        .caption = "Pair Check",
        .menuName = "menu18",
        .menu = {HelpPopup({MenuItem("Pair Check Help", kPairCheckHelp)})},
        .parent = WindowKind::Main,
        .buttons = FullWidthExit(),
        .launcher = ToolsLauncher(kOpenPairCheck, "Pair Check"),
        .dialogs = {{kPairCheckHelp,
            {"DIALOG_18", "Pair Check Help", 24, 14, 272, 153, 0,
                {
                    DialogText("Check how often Pairs and Triples of Numbers came up together since Monday February "
                               "4, 1991.",
                        6, 3, 264, 18),
                    DialogText("Busiest Pairs: the 10 Pairs Drawn most often; Quietest Pairs: the 5 Drawn least "
                               "often; Busiest Triples: the 5 Drawn most often. Chance gives each Pair 1 Draw in 42, "
                               "each Triple 1 in 357.",
                        6, 25, 264, 27),
                    DialogText("Among 630 Pairs some always look busy: 'Chance at Most' is the Chance that any Pair "
                               "(Triple) is Drawn so often; below 0.05 it is Red.",
                        6, 56, 264, 18),
                    DialogText("The Verdict comes from a Test of all 630 Pairs together that leaves out the Numbers' "
                               "own Counts (T, Chi-Squared with 594 Degrees of Freedom); p below 0.05 is Unusual. "
                               "Fewer than 210 Draws are too few for the Test.",
                        6, 78, 264, 27),
                    DialogText("Days whose Numbers were not Recorded are not Draws here.", 6, 109, 264, 9),
                    DialogOk(116, 126),
                }}}},
        .makeView = &MakePairCheck,
        .tool = {.name = "pairs", .figures = &FiguresOfPairs},
    };
}

} // namespace lumostake
