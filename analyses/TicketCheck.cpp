#include "analyses/TicketCheck.h"

#include "data/DrawCalendar.h"
#include "data/RandomSet.h"
#include "drawing/TextFormat.h"

#include <algorithm>
#include <string>

namespace lumostake {

namespace {

constexpr int kTicketSize = game::kNumbersPerDraw;

// The grid: six rows of six numbers; number n stands in row (n - 1) div 6
// and column (n - 1) mod 6, its cell kCellWidth x kCellHeight from
// (kGridLeft, kGridTop).
constexpr int kGridColumns = 6;
constexpr int kGridLeft = 10;
constexpr int kGridTop = 90;
constexpr int kCellWidth = 44;
constexpr int kCellHeight = 36;

// Columns and rows count from 0: number 8 has column 7 % 6 = 1 and row 7 / 6 = 1. TicketNumberAt
// is the reverse and must change with them.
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
constexpr int kTableTop = 84;
constexpr int kTableRowHeight = 17;
constexpr int kHitsTop = 230;
constexpr int kHitsRowHeight = 17;
// Below the grid: when the ticket was drawn as a whole, newest first, and
// what that says of the next draw.
constexpr int kWholeTop = 314;
constexpr int kWholeLineHeight = 16;
constexpr std::size_t kWholeLines = 2;
// Below the latest draws: every ticket's odds.
constexpr int kOddsTop = 340;

// "February 26, 1997".
std::string MonthDayYear(int i)
{
    const DrawDate date = DateOfDraw(i);
    return std::string(MonthNames[static_cast<std::size_t>(date.month)]) + " " + RightAligned(date.day, 2) + ", "
        + std::to_string(date.year);
}

std::string Plural(int count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Counts the draws for an unfinished ticket. CheckTicket skips blanks by the same test, so the
// count shown does not jump when the sixth number completes the ticket.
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
    // Must come before the divisions, which round towards zero: x = 0 would give -10 / 44 = 0 and
    // pass for the first column.
    if (x < kGridLeft || y < kGridTop) {
        return 0;
    }
    const int col = (x - kGridLeft) / kCellWidth;
    const int row = (y - kGridTop) / kCellHeight;
    if (col >= kGridColumns || row >= game::kHighestNumber / kGridColumns) {
        return 0;
    }
    // Point (100, 130) lies in column 90 / 44 = 2 and row 40 / 36 = 1, so the number is 1 * 6 + 2
    // + 1 = 9.
    return row * kGridColumns + col + 1;
}

TicketSelection ToggleTicketNumber(const TicketSelection& ticket, int n)
{
    // With {0, 0, 0, 5, 12, 30}, a click on 9 fills the first 0 and sorting gives {0, 0, 5, 9, 12,
    // 30}; a click on 12 puts a 0 there, which sorting moves to the front.
    TicketSelection places = ticket;
    if (auto chosen = std::find(places.begin(), places.end(), n); chosen != places.end()) {
        *chosen = 0;
    } else if (auto empty = std::find(places.begin(), places.end(), 0); empty != places.end()) {
        *empty = static_cast<std::uint8_t>(n);
    } else {
        return ticket;
    }
    std::sort(places.begin(), places.end());
    return places;
}

TicketCheckFigures FiguresOfTicketCheck(const DrawHistory& history, const TicketSelection& ticket)
{
    TicketCheckFigures f;
    f.ticket = ticket;
    f.chosen = static_cast<int>(std::count_if(ticket.begin(), ticket.end(), [](std::uint8_t n) { return n != 0; }));
    if (f.chosen < kTicketSize) {
        f.draws = RecordedDraws(history);
        return f;
    }
    // CheckTicket wants six different numbers in ascending order; both ways of filling the ticket
    // sort it, and ToggleTicketNumber takes no number twice.
    f.check = CheckTicket(history, DrawRecord{ticket});
    f.draws = f.check->draws;
    // Counted over all hits, since LatestHits stops at kListedHits: with 14 such draws the heading
    // says 14 and the list holds 9. The hits begin at three matches, so those with three are
    // passed over here.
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
// gives. The ticket is program-wide, so the window shows it again when it
// opens; everything else is computed afresh by every paint.
class TicketCheck final : public View {
public:
    explicit TicketCheck(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override;

    void Click(int x, int y) override
    {
        const int n = TicketNumberAt(x, y);
        if (n == 0) {
            return;
        }
        ChangeTicket(ToggleTicketNumber(env_.state.ticket, n));
    }

    void Command(int id) override
    {
        if (id == command::kClearTicket) {
            ChangeTicket(TicketSelection{});
        } else if (id == command::kRandomTicket) {
            // A new random set, as the random numbers generator makes it,
            // becomes the ticket.
            ProgramState& state = env_.state;
            GenerateRandomSet(state.randomSeed, env_.services.clock(), state.randomSet);
            // Sorts a copy, so state.randomSet keeps the order in which it was generated.
            TicketSelection places = state.randomSet;
            std::sort(places.begin(), places.end());
            ChangeTicket(places);
        }
    }

private:
    // The one place where the view writes the ticket. The repaint is queued here and carried out
    // by Program once the click or command has been handled; the area it covers ends at y = 394,
    // so whatever depends on the ticket has to be drawn above that.
    void ChangeTicket(const TicketSelection& ticket)
    {
        if (ticket == env_.state.ticket) {
            return;
        }
        env_.state.ticket = ticket;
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
    // The zeros come first, so a partial ticket fills the boxes from the right: {0, 0, 0, 5, 9,
    // 12} leaves three boxes empty and writes 5 at x = 44 * 3 + 24 = 156.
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

    // Number 36 has column 5 and row 5, so its cell starts at (230, 270). The box is smaller than
    // the cell, and a click in the gap between boxes still counts for the cell's number.
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        const int x = kCellWidth * ColumnOf(n) + kGridLeft;
        const int y = kCellHeight * RowOf(n) + kGridTop;
        dc.DrawFrame(x + 2, y + 2, x + 40, y + 34, 3, colors::kDarkBlue);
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
    if (records > f.draws) {
        checked += ", " + Plural(records - f.draws, "Day", "Days") + " not Recorded";
    }
    TextOut(dc, kTableLeft, 6, checked);
    // An empty history has no first or last draw; records - 1 would be -1.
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
        if (row.latest) {
            dc.SetTextColor(colors::kPurple);
            TextOut(dc, 508, y, MonthDayYear(*row.latest));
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
    const std::size_t dated = whole.size() > kWholeLines ? kWholeLines - 1 : whole.size();
    for (std::size_t w = 0; w < dated; ++w, y += kWholeLineHeight) {
        TextOut(dc, 12, y, DrawDateText(whole[whole.size() - 1 - w], " "));
    }
    if (dated < whole.size()) {
        TextOut(dc, 12, y, "and " + Plural(static_cast<int>(whole.size() - dated), "Earlier Time", "Earlier Times"));
        y += kWholeLineHeight;
    }
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 12, y, "A past draw is as likely to come again");
    TextOut(dc, 12, y + kWholeLineHeight, "as any other ticket.");
}

// What chance gives any ticket in any draw: "Every ticket has the same
// chance in each draw:", then the odds of 6 and 5 matches and of 4 and 3.
void DrawOdds(DrawContext& dc)
{
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, kTableLeft, kOddsTop, kSameChanceText);
    TextOut(dc, kTableLeft, kOddsTop + 16, MatchOddsText(6) + ", " + MatchOddsText(5) + ",");
    TextOut(dc, kTableLeft, kOddsTop + 32, MatchOddsText(4) + ", " + MatchOddsText(3) + ".");
}

void TicketCheck::Paint(DrawContext& dc)
{
    const TicketCheckFigures f = FiguresOfTicketCheck(env_.state.history, env_.state.ticket);
    dc.SetTextBackground(colors::kLightGrey);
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

} // namespace lumostake
