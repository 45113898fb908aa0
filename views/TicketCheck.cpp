// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TicketCheck.h"

#include "data/CivilDate.h"
#include "data/DrawCalendar.h"
#include "data/RandomSet.h"
#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <string>

namespace lumostake {

namespace {

// "Clear Ticket" and "Random Ticket".
constexpr int kClearTicket = 1030;
// These two ids tie the buttons listed in TicketCheckWindow to the branches of
// TicketCheck::Command, which acts on no other id.
constexpr int kRandomTicket = 1031;

} // namespace

namespace {

constexpr int kTicketSize = game::kNumbersPerDraw;

// The grid: six rows of six numbers; number n stands in row (n - 1) div 6
// and column (n - 1) mod 6, its cell kCellWidth x kCellHeight from
// (kGridLeft, kGridTop).
constexpr int kGridColumns = 6;
// Six columns of 44 take x 10..273 and six rows of 36 take y 90..305, so the grid ends short of
// the right half at x 290 and of the text below it at y 314. A larger cell has to keep within
// both.
constexpr int kGridLeft = 10;
constexpr int kGridTop = 90;
constexpr int kCellWidth = 44;
constexpr int kCellHeight = 36;

// ColumnOf and RowOf count from 0, hence the n - 1: without it 6 would fall at the start of the
// second row. 8 gives column 1, row 1. TicketNumberAt does the reverse, so a change to the layout
// has to reach both.
int ColumnOf(int n)
{
    return (n - 1) % kGridColumns;
}
int RowOf(int n)
{
    return (n - 1) / kGridColumns;
}

// The right half: the table of matches and the latest draws with many.
constexpr int kTableLeft = 290;
// Seven rows, for 6 down to 0 matches, take y 84..202 and leave room for the heading of the latest
// draws at y 212.
constexpr int kTableTop = 84;
constexpr int kTableRowHeight = 17;
// The kListedHits = 6 rows start at y 230 and the last at 315, ending at 332, just above the odds
// at y 340. Listing more draws means moving the odds.
constexpr int kHitsTop = 230;
constexpr int kHitsRowHeight = 17;
// Below the grid: when the ticket was drawn as a whole, newest first, and
// what that says of the next draw.
constexpr int kWholeTop = 314;
constexpr int kWholeLineHeight = 16;
// With both lines used, they stand at y 330 and 346 and the closing sentence at 362 and 378,
// ending at 394, one pixel above the buttons at y 395. There is no room for a third.
constexpr std::size_t kWholeLines = 2;
// Below the latest draws: every ticket's odds.
constexpr int kOddsTop = 340;

// Used while the ticket is incomplete; once it has six numbers, FiguresOfTicketCheck takes the
// count from CheckTicket instead.
int RecordedDraws(const DrawHistory& history)
{
    int draws = 0;
    for (int i = 0; i < history.drawCount(); ++i) {
        // Numbers are ascending, so a first 0 is a blank.
        draws += history.HistoryNumbers(i)[0] != 0 ? 1 : 0;
    }
    return draws;
}

} // namespace

int TicketNumberAt(int x, int y)
{
    // This test has to come before the divisions: integer division rounds toward zero, so x = 5
    // would give (5 - 10) / 44 = 0 and pass for the first column.
    if (x < kGridLeft || y < kGridTop) {
        return 0;
    }
    const int col = (x - kGridLeft) / kCellWidth;
    const int row = (y - kGridTop) / kCellHeight;
    if (col >= kGridColumns || row >= game::kHighestNumber / kGridColumns) {
        return 0;
    }
    // The point (100, 130) gives column 90 / 44 = 2 and row 40 / 36 = 1, so 1 x 6 + 2 + 1 = 9.
    return row * kGridColumns + col + 1;
}

// Works on a copy and leaves the given ticket as it was. From {0, 0, 0, 0, 5, 9}, toggling 7 gives
// {0, 0, 0, 5, 7, 9}, and toggling 5 gives {0, 0, 0, 0, 0, 9}. Numbers stay different from each
// other, since one already present is removed and not added again.
TicketSelection ToggleTicketNumber(const TicketSelection& ticket, int n)
{
    TicketSelection places = ticket;
    if (auto chosen = std::find(places.begin(), places.end(), n); chosen != places.end()) {
        *chosen = 0;
    } else if (auto empty = std::find(places.begin(), places.end(), 0); empty != places.end()) {
        *empty = static_cast<std::uint8_t>(n);
    } else {
        // A seventh number changes nothing; ChangeTicket then finds the ticket equal to the kept
        // one and skips the repaint.
        return ticket;
    }
    // A new number goes into the first empty place and a dropped one may leave its 0 between
    // others, so either change can break the ascending order.
    std::sort(places.begin(), places.end());
    return places;
}

// The window and the "ticket" tool both take their figures from here, so they agree. The ticket
// must be ascending with its zeros first, as ToggleTicketNumber leaves it.
TicketCheckFigures FiguresOfTicketCheck(const DrawHistory& history, const TicketSelection& ticket)
{
    TicketCheckFigures f;
    f.ticket = ticket;
    f.chosen = static_cast<int>(std::count_if(ticket.begin(), ticket.end(), [](std::uint8_t n) { return n != 0; }));
    // An incomplete ticket gets the count of draws alone. check stays empty, and the drawing
    // functions and FiguresOfTicket take that as the sign that there are no matches to show.
    if (f.chosen < kTicketSize) {
        f.draws = RecordedDraws(history);
        return f;
    }
    f.check = CheckTicket(history, DrawRecord{ticket});
    f.draws = f.check->draws;
    // Counts every draw with 4 or more matches, while latest is cut to kListedHits, so
    // shownMatchDraws can be larger than the list.
    for (const TicketHit& hit : f.check->hits) {
        f.shownMatchDraws += hit.matches >= kLeastShownMatches ? 1 : 0;
    }
    f.latest = LatestHits(*f.check, kLeastShownMatches, kListedHits);
    return f;
}

namespace {

// The ticket check window (kind 14): a grid of the numbers 1..36 on which a
// click chooses or drops a number of the ticket, and, once six are chosen,
// what the ticket did in every draw of the history against what chance
// gives. The window keeps its ticket, so it shows it again when it opens;
// everything else is computed afresh by every paint.
class TicketCheck final : public View {
public:
    explicit TicketCheck(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override;

    void Click(int x, int y) override
    {
        // Points beside the grid give 0, which must not reach ToggleTicketNumber, where 0 stands
        // for an empty place.
        const int n = TicketNumberAt(x, y);
        if (n == 0) {
            return;
        }
        ChangeTicket(ToggleTicketNumber(KeptTicket(), n));
    }

    void Command(int id) override
    {
        if (id == kClearTicket) {
            ChangeTicket(TicketSelection{});
        } else if (id == kRandomTicket) {
            // A new random set, as the random numbers generator makes it,
            // becomes the ticket.
            ProgramState& state = env_.state;
            // The generated set is stored in the program's state. Sorting is done on a copy, so
            // the stored set keeps the order it was generated in while the ticket gets the
            // ascending order it needs.
            GenerateRandomSet(state.randomSeed, env_.services.clock(), state.randomSet);
            TicketSelection places = state.randomSet;
            std::sort(places.begin(), places.end());
            ChangeTicket(places);
        }
    }

private:
    // A reference into the program's state, not into the view, so assigning through it is what
    // keeps the ticket after this view is gone.
    TicketSelection& KeptTicket() { return env_.state.Kept<TicketSelection>(kTicketCheckKind); }

    // Clicks and both buttons change the ticket through here, so storing it and asking for the
    // repaint stay together. An unchanged ticket, such as an empty one cleared again, causes no
    // repaint.
    void ChangeTicket(const TicketSelection& ticket)
    {
        if (ticket == KeptTicket()) {
            return;
        }
        KeptTicket() = ticket;
        env_.services.RepaintPlotArea(env_.kind);
    }

    ViewEnv env_;
};

void DrawTicket(DrawContext& dc, const TicketCheckFigures& f)
{
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 12, 6, "Your Ticket:");
    for (int i = 0; i < kTicketSize; ++i) {
        dc.FillFrame(44 * i + 12, 26, 44 * i + 50, 60, 3, colors::kRed);
    }
    dc.SetTextColor(colors::kBlue);
    // Empty places come first, so the numbers fill the boxes from the right: a ticket of 5 and 9
    // shows them in the last two.
    for (int i = 0; i < kTicketSize; ++i) {
        if (const int n = f.ticket[static_cast<std::size_t>(i)]; n != 0) {
            TextOut(dc, 44 * i + 24, 35, RightAligned(n, 2));
        }
    }
    if (f.chosen == kTicketSize) {
        TextOut(dc, 12, 66, "Ticket is COMPLETE and Checked");
    } else {
        const int missing = kTicketSize - f.chosen;
        dc.SetTextColor(colors::kRed);
        TextOut(dc, 12, 66,
            f.chosen == 0 ? std::string("Click 6 Numbers of Your Ticket")
                          : "Click " + Plural(missing, "More Number", "More Numbers"));
    }

    for (int n = 1; n <= game::kHighestNumber; ++n) {
        const int x = kCellWidth * ColumnOf(n) + kGridLeft;
        const int y = kCellHeight * RowOf(n) + kGridTop;
        dc.DrawFrame(x + 2, y + 2, x + 40, y + 34, 3, colors::kDarkBlue);
        // n starts at 1, so the zeros of empty places never mark a cell as chosen.
        if (std::find(f.ticket.begin(), f.ticket.end(), n) != f.ticket.end()) {
            dc.DrawFrame(x + 6, y + 6, x + 36, y + 30, 3, colors::kRed);
        }
    }
    dc.SetTextColor(colors::kDarkBlue);
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        TextOut(
            dc, kCellWidth * ColumnOf(n) + kGridLeft + 14, kCellHeight * RowOf(n) + kGridTop + 10, RightAligned(n, 2));
    }
}

void DrawDrawsLooked(DrawContext& dc, const TicketCheckFigures& f, const DrawHistory& history)
{
    const int records = history.drawCount();
    dc.SetTextColor(colors::kDarkRed);
    std::string checked = Plural(f.draws, "Draw", "Draws") + " Checked";
    // The history also holds days without numbers, and the difference is their count: 200 records
    // with 197 draws leave 3 days not recorded.
    if (records > f.draws) {
        checked += ", " + Plural(records - f.draws, "Day", "Days") + " not Recorded";
    }
    TextOut(dc, kTableLeft, 6, checked);
    // An empty history has no first or last date, and records - 1 would be -1.
    if (records > 0) {
        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, kTableLeft, 24, "from " + DrawDateText(0, " "));
        TextOut(dc, kTableLeft, 40, "to " + DrawDateText(records - 1, " "));
    }
}

void DrawMatches(DrawContext& dc, const TicketCheckFigures& f)
{
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, kTableLeft, 64, "Matches");
    TextOut(dc, 352, 64, "Draws");
    TextOut(dc, 415, 64, "By Chance");
    TextOut(dc, 508, 64, "Latest Draw");
    dc.DrawLine(kTableLeft, 81, 630, 81, PenStyle::Solid, 1, colors::kDarkBlue);
    // The row for k matches stands at 84 + 17 x (6 - k): 6 at y 84, 4 at 118, 0 at 186. These
    // labels are drawn before the test of check, so the empty table is already there while numbers
    // are being chosen.
    for (int k = kTicketSize; k >= 0; --k) {
        TextOut(dc, 310, kTableTop + kTableRowHeight * (kTicketSize - k), std::to_string(k));
    }
    if (!f.check) {
        return;
    }
    for (int k = kTicketSize; k >= 0; --k) {
        const MatchCount& row = f.check->byMatches[static_cast<std::size_t>(k)];
        const int y = kTableTop + kTableRowHeight * (kTicketSize - k);
        dc.SetTextColor(colors::kBlue);
        TextOut(dc, 350, y, RightAligned(row.observed, 5));
        dc.SetTextColor(colors::kDarkGreen);
        // What chance gives, right-aligned on x 446, and its spread.
        const std::string expected = FixedDecimal(row.expected, 2, 0);
        TextOut(dc, 446 - FigureWidth(expected), y, expected);
        TextOut(dc, 452, y, "+/- " + FixedDecimal(row.sd, 2, 0));
        // The optional itself is tested, not its value, because index 0 is a real record. The cell
        // stays blank when no draw had exactly k matches.
        if (row.latest) {
            dc.SetTextColor(colors::kPurple);
            TextOut(dc, 508, y, MonthDayYearText(*row.latest));
        }
    }
}

void DrawHits(DrawContext& dc, const TicketCheckFigures& f)
{
    if (!f.check) {
        return;
    }
    dc.SetTextColor(colors::kDarkBlue);
    if (f.latest.empty()) {
        TextOut(dc, kTableLeft, 212, "Draws with 4 or More Matches: None");
        return;
    }
    // The 4 is written out here, in the "None" line and in the help text, so all three have to
    // follow a change of kLeastShownMatches.
    TextOut(dc, kTableLeft, 212, "Draws with 4 or More Matches: " + std::to_string(f.shownMatchDraws) + ", Latest:");
    for (std::size_t h = 0; h < f.latest.size(); ++h) {
        const TicketHit& hit = f.latest[h];
        const int y = kHitsTop + kHitsRowHeight * static_cast<int>(h);
        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, kTableLeft, y, DrawDateText(hit.index, " "));
        for (int j = 0; j < kTicketSize; ++j) {
            const int n = hit.draw.numbers[static_cast<std::size_t>(j)];
            dc.SetTextColor(f.check->ticket.Contains(n) ? colors::kRed : colors::kDarkGrey);
            TextOut(dc, 494 + 22 * j, y, RightAligned(n, 2));
        }
    }
}

void DrawWhole(DrawContext& dc, const TicketCheckFigures& f)
{
    if (!f.check) {
        return;
    }
    const std::vector<int>& whole = f.check->whole;
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 12, kWholeTop, "Drawn as a Whole:");
    dc.SetTextColor(whole.empty() ? colors::kDarkGrey : colors::kRed);
    TextOut(dc, 130, kWholeTop,
        whole.empty() ? std::string("Never") : Plural(static_cast<int>(whole.size()), "Time", "Times"));
    // Newest first; when they are more than the lines, the last line counts
    // the rest.
    int y = kWholeTop + kWholeLineHeight;
    // Two dates fit as they are; with three, one date is shown and the last line counts the other
    // 2, so the block never takes more than kWholeLines lines.
    const std::size_t dated = whole.size() > kWholeLines ? kWholeLines - 1 : whole.size();
    for (std::size_t w = 0; w < dated; ++w, y += kWholeLineHeight) {
        // whole runs from oldest to newest, so it is read from its end.
        TextOut(dc, 12, y, DrawDateText(whole[whole.size() - 1 - w], " "));
    }
    if (dated < whole.size()) {
        TextOut(dc, 12, y, "and " + Plural(static_cast<int>(whole.size() - dated), "Earlier Time", "Earlier Times"));
        y += kWholeLineHeight;
    }
    dc.SetTextColor(colors::kDarkBlue);
    // y is now just below the last line used, so these sentences move up when there are fewer
    // dates, to y 330 when there are none.
    TextOut(dc, 12, y, "A past draw is as likely to come again");
    TextOut(dc, 12, y + kWholeLineHeight, "as any other ticket.");
}

// What chance gives any ticket in any draw: "Every ticket has the same
// chance in each draw:", then the odds of 6 and 5 matches and of 4 and 3.
void DrawOdds(DrawContext& dc)
{
    // Needs no figures, so the odds are shown even before the ticket is complete.
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, kTableLeft, kOddsTop, kSameChanceText);
    TextOut(dc, kTableLeft, kOddsTop + 16, MatchOddsText(6) + ", " + MatchOddsText(5) + ",");
    TextOut(dc, kTableLeft, kOddsTop + 32, MatchOddsText(4) + ", " + MatchOddsText(3) + ".");
}

void TicketCheck::Paint(DrawContext& dc)
{
    const TicketCheckFigures f = FiguresOfTicketCheck(env_.state.history, KeptTicket());
    dc.SetTextBackground(colors::kLightGrey);
    // The filled background has to come first, or it would cover what the other functions draw.
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    DrawTicket(dc, f);
    DrawDrawsLooked(dc, f, env_.state.history);
    DrawMatches(dc, f);
    DrawHits(dc, f);
    DrawWhole(dc, f);
    DrawOdds(dc);
}

} // namespace

std::unique_ptr<View> MakeTicketCheck(ViewEnv env)
{
    return std::make_unique<TicketCheck>(env);
}

namespace {

constexpr int kOpenTicketCheck = 1211;
// The same id stands on the menu item and on the dialog in TicketCheckWindow; that match links the
// two.
constexpr int kTicketCheckHelp = 1213;

// A click in the middle of the cell of the grid that holds n.
ClientPoint ClickOnTicketNumber(int n)
{
    // The bounds start inside out, so the first point found sets all four. n must be 1..36: for a
    // number without a cell they would never narrow. Asking TicketNumberAt about each point keeps
    // this in step with the real hit test; 1 covers x 10..53 and y 90..125 and gives (31, 107).
    int left = kClientWidth;
    int right = -1;
    int top = kClientHeight;
    int bottom = -1;
    for (int y = 0; y < kClientHeight; ++y) {
        for (int x = 0; x < kClientWidth; ++x) {
            if (TicketNumberAt(x, y) == n) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {(left + right) / 2, (top + bottom) / 2};
}

Figures FiguresOfTicket(const FigureRequest& request)
{
    const TicketCheckFigures f
        = FiguresOfTicketCheck(request.history, request.ticket ? request.ticket->numbers : TicketSelection{});
    Figures figures;
    std::vector<int> numbers;
    // Empty places are left out, so an incomplete ticket lists just the numbers it has.
    for (const std::uint8_t n : f.ticket) {
        if (n != 0) {
            numbers.push_back(n);
        }
    }
    figures.fields.push_back({"ticket", numbers});
    figures.fields.push_back({"draws", f.draws});
    // The rest only once the ticket has its six numbers.
    figures.rowsName = "matches";
    // Set before the early return, so an incomplete ticket still names its columns, with no rows
    // under them. Each row below must give its values in this order.
    figures.columns = {"k", "observed", "expected", "latest", "latestDate", "sd", "oneIn"};
    if (!f.check) {
        return figures;
    }
    std::vector<std::string> whole;
    for (const int i : f.check->whole) {
        whole.push_back(IsoDate(i));
    }
    figures.fields.push_back({"whole", whole});
    figures.fields.push_back({"drawsWithFourOrMore", f.shownMatchDraws});
    std::vector<std::string> listed;
    for (const TicketHit& hit : f.latest) {
        listed.push_back(IsoDate(hit.index));
    }
    figures.fields.push_back({"listed", listed});
    for (int k = game::kNumbersPerDraw; k >= 0; --k) {
        const MatchCount& m = f.check->byMatches[static_cast<std::size_t>(k)];
        // An empty value holds the place of a missing latest draw, or of odds below
        // kLeastToldOdds, so later values stay under their own columns.
        figures.rows.push_back({k, m.observed, m.expected, m.latest ? FigureValue(*m.latest) : FigureValue(),
            m.latest ? FigureValue(IsoDate(*m.latest)) : FigureValue(), m.sd,
            k >= kLeastToldOdds ? FigureValue(OneIn(k)) : FigureValue()});
    }
    return figures;
}

} // namespace

WindowDescription TicketCheckWindow()
{
    // The buttons stand side by side: 7 + 208 = 215 and 215 + 208 = 423, so a change to one width
    // shifts its neighbours.
    return {
        .kind = kTicketCheckKind,
        .caption = "Ticket Check",
        .menuName = "menu14",
        .menu = {HelpPopup({MenuItem("Ticket Check Help", kTicketCheckHelp)})},
        .parent = WindowKind::Main,
        .buttons = {
            {kClearTicket, "Clear Ticket", 7, 395, 208, 40},
            {kRandomTicket, "Random Ticket", 215, 395, 208, 40},
            {command::kExitToMain, "Exit", 423, 395, 209, 40},
        },
        .launcher = ToolsLauncher(kOpenTicketCheck, "Ticket Check"),
        .dialogs = {{kTicketCheckHelp,
            {"DIALOG_14", "Ticket Check Help", 24, 14, 272, 157, 0,
                {
                    DialogText("Check a Ticket against every Draw since Monday February 4, 1991.", 6, 3, 264, 9),
                    DialogText("To select the Numbers of Your Ticket click Left Mouse Button over Six Numbers of the Grid; "
                         "click a Selected Number again to deselect it. 'Random Ticket' Button proposes Six Random "
                         "Numbers, 'Clear Ticket' Button starts again.",
                        6, 16, 264, 27),
                    DialogText("The Table shows how many Draws matched 6, 5, 4 ... 0 Numbers of the Ticket, how many Draws "
                         "Pure Chance would give (By Chance) with the Spread Chance leaves around it (+/-), and the "
                         "Latest such Draw.",
                        6, 47, 264, 27),
                    DialogText("Below: whether the Ticket was ever Drawn as a Whole (a past Draw is as likely to come again as "
                         "any other Ticket), the Latest Draws with 4 or More Matches, the Matched Numbers in Red, and the "
                         "Odds that every Ticket has in each Draw.",
                        6, 78, 264, 27),
                    DialogText("Days whose Numbers were not Recorded are not Draws here.", 6, 109, 264, 9),
                    DialogOk(116, 126),
                }}}},
        .takesClicks = true,
        .clickOn = &ClickOnTicketNumber,
        .makeView = &MakeTicketCheck,
        .tool = {.name = "ticket", .ticket = true, .figures = &FiguresOfTicket},
    };
}

} // namespace lumostake
