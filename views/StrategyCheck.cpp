// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/StrategyCheck.h"

#include "data/CivilDate.h"
#include "data/DrawCalendar.h"
#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/Probability.h"
#include "views/TicketCheck.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>

namespace lumostake {

namespace {

// The chart: a pixel column a stretch of history indices up to x 627, from
// the zero line up to kReach pixels above and below it; the value axis at x
// 40, or further right when its values are written wider, the years under
// the chart.
constexpr int kChartRight = 628;
constexpr int kLeastAxisX = 40;
// The values of the axis end this far left of it, and begin no further left
// than kLabelLeft.
constexpr int kLabelGap = 6;
constexpr int kLabelLeft = 8;
// The first column stands this far right of the axis.
constexpr int kChartLeftOfAxis = 4;
constexpr int kZeroY = 304;
constexpr int kReach = 67;
// The band is dotted: a dot in every third column.
constexpr int kBandDotStep = 3;
// Chance keeps an excess inside the band on 95 days in 100: 2 standard
// deviations, sqrt(5 N_t / 7) each.
constexpr double kBandDeviations = 2.0;
constexpr double kMatchVariance = 5.0 / 7.0;
// The marks of the years stand at least this far apart, the written ones
// far enough for a year's four digits and a gap.
constexpr int kLeastYearMarkSpacing = 4;
constexpr int kLeastYearLabelSpacing = 40;

int YOf(double excess, double scale)
{
    return kZeroY - static_cast<int>(std::trunc(excess * scale));
}

// One rule's line from its daily matches, given the column of each day
// played.
std::vector<ChartLine> LineOf(
    const std::vector<std::uint8_t>& daily, const std::vector<int>& columns, int left, double scale)
{
    std::vector<ChartLine> lines;
    // Before the first day the excess is 0, as if in the column before it.
    int previousX = left - 1;
    int previousLast = 0;
    const auto flush = [&](int x, int first, int last, int lowest, int highest) {
        if (previousX == x - 1) {
            lowest = std::min(lowest, previousLast);
            highest = std::max(highest, previousLast);
        } else {
            lines.push_back({previousX, YOf(previousLast, scale), x, YOf(first, scale)});
        }
        lines.push_back({x, YOf(highest, scale), x, YOf(lowest, scale) + 1});
        previousX = x;
        previousLast = last;
    };
    int excess = 0;
    // The column being gathered: its x, the excess at its first and its last
    // day, the lowest and the highest.
    int x = -1;
    int first = 0;
    int last = 0;
    int lowest = 0;
    int highest = 0;
    for (std::size_t day = 0; day < daily.size(); ++day) {
        excess += daily[day] - 1;
        const int column = left + columns[day];
        if (column != x) {
            if (x >= 0) {
                flush(x, first, last, lowest, highest);
            }
            x = column;
            first = lowest = highest = excess;
        }
        lowest = std::min(lowest, excess);
        highest = std::max(highest, excess);
        last = excess;
    }
    if (x >= 0) {
        flush(x, first, last, lowest, highest);
    }
    return lines;
}

double Band(int days)
{
    return kBandDeviations * std::sqrt(kMatchVariance * days);
}

// The scale from the largest excess and the band on the last day; the axis,
// placed where its widest value fits, and the columns right of it.
void Scale(StrategyChart& c)
{
    int largest = 0;
    for (const RuleRecord& record : c.figures.rules) {
        int excess = 0;
        for (const std::uint8_t k : record.dailyMatches) {
            excess += k - 1;
            largest = std::max(largest, std::abs(excess));
        }
    }
    c.scale = kReach / std::max(static_cast<double>(largest), Band(c.figures.draws));
    c.axis = ZeroAxisOf(c.scale, kReach);
    int widest = 0;
    for (const AxisMark& mark : c.axis.marks) {
        widest = std::max(widest, mark.labelled ? FigureTextWidth(SignedText(mark.value)) : 0);
    }
    c.axisX = std::max(kLeastAxisX, kLabelLeft + widest + kLabelGap);
    c.left = c.axisX + kChartLeftOfAxis;
    c.columns = kChartRight - c.left;
}

// The column of history index i, counted from c.left.
int ColumnOf(const StrategyChart& c, long i)
{
    const StrategyFigures& f = c.figures;
    return static_cast<int>((i - f.first) * c.columns / (f.last - f.first + 1L));
}

// The band's dots from the column of every day played.
std::vector<ClientPoint> BandOf(const StrategyChart& c, const std::vector<int>& columns)
{
    // The days played up to the end of each column.
    std::vector<int> daysIn(static_cast<std::size_t>(c.columns), 0);
    for (const int column : columns) {
        ++daysIn[static_cast<std::size_t>(column)];
    }
    std::vector<ClientPoint> band;
    int days = 0;
    for (int column = 0; column < c.columns; ++column) {
        days += daysIn[static_cast<std::size_t>(column)];
        if (column % kBandDotStep == 0) {
            const int height = static_cast<int>(std::trunc(Band(days) * c.scale));
            band.push_back({c.left + column, kZeroY - height});
            band.push_back({c.left + column, kZeroY + height});
        }
    }
    return band;
}

std::vector<YearMark> YearsOf(const StrategyChart& c)
{
    const StrategyFigures& f = c.figures;
    constexpr double kDaysAYear = 365.2425;
    const AxisSteps steps
        = StepsOf(kDaysAYear * c.columns / (f.last - f.first + 1.0), kLeastYearMarkSpacing, kLeastYearLabelSpacing);
    std::vector<YearMark> years;
    const int lastYear = static_cast<int>(CivilDateOf(f.last).year());
    for (int year = static_cast<int>(CivilDateOf(f.first).year()) + 1; year <= lastYear; ++year) {
        if (year % steps.mark == 0) {
            const long newYear = DayOfCivilDate(year, 1, 1).value_or(f.first);
            years.push_back({c.left + ColumnOf(c, newYear), year, year % steps.label == 0});
        }
    }
    return years;
}

} // namespace

StrategyChart ChartOfStrategies(const DrawHistory& history, const std::optional<DrawRecord>& ticket)
{
    StrategyChart c;
    c.figures = CheckStrategies(history, ticket);
    StrategyFigures& f = c.figures;
    if (f.draws > 0) {
        Scale(c);
        std::vector<int> columns;
        columns.reserve(static_cast<std::size_t>(f.draws));
        for (int i = f.first; i <= f.last; ++i) {
            if (history.HistoryNumbers(i)[0] != 0) {
                columns.push_back(ColumnOf(c, i));
            }
        }
        for (const RuleRecord& record : f.rules) {
            c.lines.push_back(LineOf(record.dailyMatches, columns, c.left, c.scale));
        }
        c.band = BandOf(c, columns);
        c.years = YearsOf(c);
    }
    for (RuleRecord& record : f.rules) {
        record.dailyMatches = {};
    }
    return c;
}

std::optional<DrawRecord> KeptTicketOf(const ProgramState& state)
{
    const TicketSelection* ticket = state.FindKept<TicketSelection>(kTicketCheckKind);
    // Ascending with the empty places first: full when the first is taken.
    if (ticket == nullptr || (*ticket)[0] == 0) {
        return std::nullopt;
    }
    return DrawRecord{*ticket};
}

const StrategyChart& KeptStrategyChartOf(ProgramState& state)
{
    const std::optional<DrawRecord> ticket = KeptTicketOf(state);
    KeptStrategyCheck& kept = state.Kept<KeptStrategyCheck>(kStrategyCheckKind);
    if (!kept.chart || kept.historyVersion != state.historyVersion || kept.ticket != ticket) {
        kept.chart = ChartOfStrategies(state.history, ticket);
        kept.historyVersion = state.historyVersion;
        kept.ticket = ticket;
    }
    return *kept.chart;
}

namespace {

// The colour of each rule's line, beside its row of the table too.
constexpr std::array<Color, kStrategyRules> kRuleColors
    = {colors::kRed, colors::kBlue, colors::kMagenta, colors::kDarkGreen, colors::kOrange, colors::kBlack};

// The table: a row a rule, its colour's sample and its name, then the
// figures right-aligned on their columns' right edges and the next ticket;
// the row of what chance gives below.
constexpr int kNameX = 24;
constexpr int kHeaderY = 24;
constexpr int kTableTop = 59;
constexpr int kRowHeight = 17;
constexpr int kMatchesRight = 358;
constexpr int kZRight = 404;
constexpr int kPRight = 470;
constexpr int kThreeOrMoreRight = 516;
constexpr int kNextX = 528;
constexpr int kNextStep = 18;
constexpr int kChanceRowY = kTableTop + kStrategyRules * kRowHeight;
// Below the table: the verdict, the line that every ticket matches 1 number
// a day, the line that says what the chart shows.
constexpr int kVerdictY = 181;

int RowY(std::size_t row)
{
    return kTableTop + kRowHeight * static_cast<int>(row);
}

void RightAlignedOut(DrawContext& dc, int right, int y, const std::string& text)
{
    TextOut(dc, right - FigureTextWidth(text), y, text);
}

// "+0.97", "-1.29"; "0.00" for a z that rounds to nothing.
std::string ZText(double z)
{
    const std::string text = FixedDecimal(z, 2, 0);
    return z > 0 && text != "0.00" ? "+" + text : text;
}

// The verdict as the window has room for it: the figures' own, or, when
// several rules did better, how many, the table showing which.
std::string WindowVerdict(const StrategyFigures& f, int better)
{
    if (better < 2) {
        return f.verdict;
    }
    return std::to_string(better) + " rules did better than chance: those whose adjusted p is red above.";
}

// The strategy check (kind 16): whether any rule of picking numbers does
// better than chance over the whole history; a row a rule with its figures
// and the ticket it would play now, the verdict, and a chart of how each
// rule's matches ran ahead of or behind chance. The figures are worked out
// when the window opens and kept for the next openings as long as the
// history and the ticket of the ticket check stay the same: a paint only
// draws them.
class StrategyCheck final : public View {
public:
    explicit StrategyCheck(ViewEnv env)
        : env_(env)
    {
        KeptStrategyChartOf(env_.state);
    }

    void Paint(DrawContext& dc) override;

private:
    ViewEnv env_;
};

void DrawHeading(DrawContext& dc, const StrategyFigures& f)
{
    std::string heading = Plural(f.draws, "Draw Checked", "Draws Checked");
    if (f.draws > 0) {
        heading += " from " + MonthDayYearText(f.first) + " to " + MonthDayYearText(f.last);
        if (const int blanks = f.last - f.first + 1 - f.draws; blanks > 0) {
            heading += ", " + Plural(blanks, "Day", "Days") + " not Recorded";
        }
    }
    dc.SetTextColor(colors::kDarkRed);
    TextOut(dc, 8, 5, heading);
}

void DrawTableHead(DrawContext& dc)
{
    constexpr int kSecondY = kHeaderY + 16;
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, kNameX, kHeaderY, "Each Rule picks 6 Numbers a Day");
    TextOut(dc, kNameX, kSecondY, "from the 182 Draws before it");
    // Each heading ends where its column's figures end.
    TextOut(dc, 307, kSecondY, "Matches");
    TextOut(dc, 397, kSecondY, "z");
    TextOut(dc, 415, kHeaderY, "Adjusted");
    TextOut(dc, 462, kSecondY, "p");
    TextOut(dc, 492, kHeaderY, "3 or");
    TextOut(dc, 485, kSecondY, "More");
    TextOut(dc, kNextX, kHeaderY, "Next");
    TextOut(dc, kNextX, kSecondY, "Ticket");
    dc.DrawLine(8, kTableTop - 2, 631, kTableTop - 2, PenStyle::Solid, 1, colors::kDarkBlue);
}

void DrawRule(DrawContext& dc, const RuleRecord& record, std::size_t row)
{
    const int y = RowY(row);
    dc.DrawLine(8, y + 8, 20, y + 8, PenStyle::Solid, 3, kRuleColors[static_cast<std::size_t>(record.rule)]);
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, kNameX, y, NamesOf(record.rule).description);
    dc.SetTextColor(colors::kBlue);
    RightAlignedOut(dc, kMatchesRight, y, std::to_string(record.matches));
    RightAlignedOut(dc, kZRight, y, record.z ? ZText(*record.z) : "-");
    const bool better = record.pAdjusted && *record.pAdjusted < kUnusualLevel;
    dc.SetTextColor(better ? colors::kRed : colors::kBlue);
    RightAlignedOut(dc, kPRight, y, record.pAdjusted ? PValueText(*record.pAdjusted) : "-");
    dc.SetTextColor(colors::kBlue);
    RightAlignedOut(dc, kThreeOrMoreRight, y, std::to_string(record.threeOrMore));
    dc.SetTextColor(colors::kPurple);
    for (std::size_t j = 0; j < record.next.numbers.size(); ++j) {
        RightAlignedOut(dc, kNextX + kNextStep * static_cast<int>(j) + 14, y, std::to_string(record.next.numbers[j]));
    }
}

void DrawTable(DrawContext& dc, const StrategyFigures& f)
{
    DrawTableHead(dc);
    for (std::size_t row = 0; row < f.rules.size(); ++row) {
        DrawRule(dc, f.rules[row], row);
    }
    if (f.rules.size() < kStrategyRules) {
        dc.SetTextColor(colors::kDarkGrey);
        TextOut(dc, kNameX, RowY(f.rules.size()), "Your ticket: choose six numbers in the Ticket Check");
    }
    dc.SetTextColor(colors::kDarkGreen);
    TextOut(dc, kNameX, kChanceRowY, "By Chance");
    if (!f.rules.empty()) {
        const RuleRecord& any = f.rules.front();
        // N, a whole number: a match a day.
        RightAlignedOut(dc, kMatchesRight, kChanceRowY, std::to_string(any.draws));
        RightAlignedOut(dc, kThreeOrMoreRight, kChanceRowY, FixedDecimal(any.expectedThreeOrMore, 1, 0));
    }
}

void DrawVerdict(DrawContext& dc, const StrategyFigures& f)
{
    const int better = static_cast<int>(std::count_if(f.rules.begin(), f.rules.end(),
        [](const RuleRecord& record) { return record.pAdjusted && *record.pAdjusted < kUnusualLevel; }));
    dc.SetTextColor(f.draws == 0 ? colors::kDarkGrey : better == 0 ? colors::kBlue : colors::kRed);
    TextOut(dc, 8, kVerdictY, "Verdict: " + WindowVerdict(f, better));
    dc.SetTextColor(colors::kDarkBlue);
    TextOut(dc, 8, kVerdictY + 16, kEveryTicketMatchesOne);
    TextOut(dc, 8, kVerdictY + 32,
        "Lines: matches less draws so far; by chance a line is inside the dotted band 95 days in 100.");
}

void DrawExcessAxis(DrawContext& dc, const StrategyChart& c)
{
    const int x = c.axisX;
    dc.DrawLine(x, kZeroY - kReach - 2, x, kZeroY + kReach + 3, PenStyle::Solid, 3, colors::kDarkGreen);
    dc.SetTextColor(colors::kDarkBlue);
    for (const AxisMark& mark : c.axis.marks) {
        const int y = kZeroY - mark.height;
        if (mark.labelled) {
            RightAlignedOut(dc, x - kLabelGap, y - 8, SignedText(mark.value));
            dc.DrawLine(x - 5, y, x - 1, y, PenStyle::Solid, 1, colors::kPurple);
        } else {
            dc.DrawLine(x - 3, y, x - 1, y, PenStyle::Solid, 1, colors::kPurple);
        }
    }
}

void DrawYears(DrawContext& dc, const StrategyChart& c)
{
    constexpr int kAxisY = kZeroY + kReach + 2;
    constexpr int kYearHalfWidth = 14;
    dc.DrawLine(c.axisX + 1, kAxisY, kChartRight, kAxisY, PenStyle::Solid, 1, colors::kDarkGreen);
    dc.SetTextColor(colors::kDarkBlue);
    for (const YearMark& mark : c.years) {
        dc.DrawLine(mark.x, kAxisY + 1, mark.x, mark.labelled ? kAxisY + 5 : kAxisY + 3, PenStyle::Solid, 1,
            colors::kDarkGreen);
        const int left = mark.x - kYearHalfWidth;
        if (mark.labelled && left >= 6 && mark.x + kYearHalfWidth <= kClientWidth - 6) {
            TextOut(dc, left, kAxisY + 5, std::to_string(mark.year));
        }
    }
}

void DrawChart(DrawContext& dc, const StrategyChart& c)
{
    if (c.figures.draws == 0) {
        dc.SetTextColor(colors::kDarkGrey);
        TextOut(dc, c.left, kZeroY - 8, "The chart starts with the first draw that has 182 draws before it.");
        return;
    }
    DrawExcessAxis(dc, c);
    DrawYears(dc, c);
    for (const ClientPoint& dot : c.band) {
        dc.DrawLine(dot.x, dot.y, dot.x + 1, dot.y, PenStyle::Solid, 1, colors::kDarkGrey);
    }
    dc.DrawLine(c.axisX + 1, kZeroY, kChartRight, kZeroY, PenStyle::Solid, 1, colors::kDarkGrey);
    for (std::size_t r = 0; r < c.lines.size(); ++r) {
        const Color color = kRuleColors[static_cast<std::size_t>(c.figures.rules[r].rule)];
        for (const ChartLine& line : c.lines[r]) {
            dc.DrawLine(line.x1, line.y1, line.x2, line.y2, PenStyle::Solid, 1, color);
        }
    }
}

void StrategyCheck::Paint(DrawContext& dc)
{
    const StrategyChart& c = KeptStrategyChartOf(env_.state);
    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    DrawHeading(dc, c.figures);
    DrawTable(dc, c.figures);
    DrawVerdict(dc, c.figures);
    DrawChart(dc, c);
}

} // namespace

std::unique_ptr<View> MakeStrategyCheck(ViewEnv env)
{
    return std::make_unique<StrategyCheck>(env);
}

namespace {

constexpr int kOpenStrategyCheck = 1215;
constexpr int kStrategyCheckHelp = 1218;

Figures FiguresOfStrategy(const FigureRequest& request)
{
    const StrategyChart chart = ChartOfStrategies(request.history, request.ticket);
    const StrategyFigures& f = chart.figures;
    Figures figures;
    std::vector<int> ticket;
    if (request.ticket) {
        ticket.assign(request.ticket->numbers.begin(), request.ticket->numbers.end());
    }
    figures.fields.push_back({"ticket", ticket});
    figures.fields.push_back({"first", f.first});
    figures.fields.push_back({"last", f.last});
    // No dates without a day played.
    const auto dateOf = [&f](int i) { return f.draws > 0 ? FigureValue(IsoDate(i)) : FigureValue(); };
    figures.fields.push_back({"firstDate", dateOf(f.first)});
    figures.fields.push_back({"lastDate", dateOf(f.last)});
    figures.fields.push_back({"draws", f.draws});
    figures.fields.push_back({"expectedMatches", f.rules.front().expectedMatches});
    figures.fields.push_back({"expectedThreeOrMore", f.rules.front().expectedThreeOrMore});
    figures.fields.push_back({"verdict", f.verdict});
    figures.fields.push_back({"scale", chart.scale});
    figures.fields.push_back({"labelStep", chart.axis.labelStep});
    figures.rowsName = "rules";
    figures.columns = {"rule", "name", "matches", "excess", "z", "p", "pAdjusted", "threeOrMore", "next"};
    const auto orNull = [](const std::optional<double>& value) { return value ? FigureValue(*value) : FigureValue(); };
    for (const RuleRecord& record : f.rules) {
        const StrategyRuleNames& names = NamesOf(record.rule);
        figures.rows.push_back({std::string(names.key), std::string(names.description), record.matches,
            record.matches - record.draws, orNull(record.z), orNull(record.p), orNull(record.pAdjusted),
            record.threeOrMore, DrawRecordText(record.next)});
    }
    return figures;
}

} // namespace

WindowDescription StrategyCheckWindow()
{
    return {
        .kind = kStrategyCheckKind,
        .caption = "Strategy Check",
        .menuName = "menu16",
        .menu = {HelpPopup({MenuItem("Strategy Check Help", kStrategyCheckHelp)})},
        .parent = WindowKind::Main,
        .buttons = FullWidthExit(),
        .launcher = ToolsLauncher(kOpenStrategyCheck, "Strategy Check"),
        .dialogs = {{kStrategyCheckHelp,
            {"DIALOG_16", "Strategy Check Help", 24, 14, 272, 198, 0,
                {
                    DialogText("Check whether any Rule of picking Numbers beats Pure Chance.", 6, 3, 264, 9),
                    DialogText("For every Draw from Monday August 5, 1991 on, each Rule picks Six Numbers from the 182 "
                               "Draws before it: Hot Numbers (most drawn), Cold Numbers (least drawn), Overdue Numbers "
                               "(highest 'OVERDUE' Score), Longest Gaps (longest since last drawn) and the Last Draw "
                               "again; Ties go to the lower Number. The Ticket chosen in the Ticket Check is played "
                               "every Day too.",
                        6, 16, 264, 45),
                    DialogText("Whatever picked it, a Ticket matches 1 Number a Day on average. The Table holds each "
                               "Rule's Matches and Days with 3 or More Matches against what Chance gives (By Chance), "
                               "and the Ticket it picks now (Next Ticket).",
                        6, 64, 264, 27),
                    DialogText("z: how far the Matches stand from Chance, in Standard Deviations. Adjusted p: the "
                               "Chance of doing at least this well by Luck alone when so many Rules are tried (Holm's "
                               "Method); below 0.05 it is Red, and the Rule did better than Chance.",
                        6, 94, 264, 27),
                    DialogText("The Chart shows each Rule's Matches less Draws as the Days go by, in the Colour beside "
                               "its Row. By Chance alone a Line stays inside the Dotted Band on 95 Days in 100.",
                        6, 124, 264, 27),
                    DialogText("Days whose Numbers were not Recorded are not Draws here.", 6, 154, 264, 9),
                    DialogOk(116, 171),
                }}}},
        .makeView = &MakeStrategyCheck,
        .tool = {.name = "strategy", .ticket = true, .ticketFrom = kTicketCheckKind, .figures = &FiguresOfStrategy},
    };
}

} // namespace lumostake
