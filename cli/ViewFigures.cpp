#include "cli/ViewFigures.h"

#include "analyses/ChanceCheck.h"
#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/FrequencyAnalyzer.h"
#include "analyses/OverdueChart.h"
#include "analyses/Patterns.h"
#include "analyses/RandomNumbersGenerator.h"
#include "analyses/RegressionAnalyzer.h"
#include "analyses/ReportFormat.h"
#include "analyses/SkippingHabitTable.h"
#include "analyses/TicketCheck.h"
#include "data/Game.h"
#include "data/RandomSet.h"
#include "dateviews/FrequencyChart.h"
#include "dateviews/TrendGraph.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace lumostake {

namespace {

// null, a truth value, a whole number, a floating-point number, a text, a
// list of whole numbers, or a list of texts.
using Value = std::variant<std::monostate, bool, int, double, std::string, std::vector<int>, std::vector<std::string>>;

struct Field {
    std::string_view name;
    Value value;
};

// A view's figures: the values that stand once (JSON only) and the view's
// table.
struct Report {
    std::vector<Field> fields;
    // The JSON name of the table.
    std::string_view rowsName;
    std::vector<std::string_view> columns;
    std::vector<std::vector<Value>> rows;
};

std::size_t At(int oneBased)
{
    return static_cast<std::size_t>(oneBased - 1);
}

// The history index of RecentDraws row r (1..182).
int IndexOfRow(const DrawHistory& history, int row)
{
    return history.drawCount() - game::kEntryRow + row;
}

// The look-back period p (1..5) of the last 182 draws, and the draws it spans.
void AddPeriod(Report& report, const DrawHistory& history, int period)
{
    const int first = IndexOfRow(history, game::PeriodFirstRow(period));
    const int last = history.drawCount() - 1;
    report.fields.push_back({"period", period});
    report.fields.push_back({"periodName", std::string(game::Period(period).name)});
    report.fields.push_back({"first", first});
    report.fields.push_back({"last", last});
    report.fields.push_back({"firstDate", IsoDate(first)});
    report.fields.push_back({"lastDate", IsoDate(last)});
    report.fields.push_back({"draws", last - first + 1});
}

// The texts the view shows, without the blanks that fill their fields.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The figures of a bar chart of the 36 numbers' counts: its scale and a row
// a number.
template <typename Figures> void AddCountsChart(Report& report, const Figures& f)
{
    report.fields.push_back({"highestCount", f.highestCount});
    report.fields.push_back({"lowestCount", f.lowestCount});
    report.fields.push_back({"barScale", f.barScale});
    report.fields.push_back({"labelStep", f.labelStep});
    report.rowsName = "numbers";
    report.columns = {"number", "count"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        report.rows.push_back({n, f.counts[At(n)]});
    }
}

Report Frequency(const DrawHistory& history, const RecentDraws& recent, int period)
{
    const FrequencyFigures f = CountFrequencies(recent, period);
    Report report;
    AddPeriod(report, history, period);
    AddCountsChart(report, f);
    return report;
}

Report Regression(const RecentDraws& recent, int number)
{
    const RegressionFigures f = RegressTestedNumber(recent, number);
    Report report;
    report.fields.push_back({"testedNumber", f.testedNumber});
    std::vector<int> drawnRows;
    for (int row = 1; row <= game::kRingSize; ++row) {
        if (f.hit[At(row)]) {
            drawnRows.push_back(row);
        }
    }
    report.fields.push_back({"drawnRows", drawnRows});
    report.rowsName = "periods";
    report.columns = {"period", "firstRow", "length", "hits", "meanPosition", "frequency", "sumXY", "sumXX", "sumYY",
        "slope", "intercept", "fitStart", "fitEnd", "covariance", "deviationX", "deviationY", "correlation",
        "regressionFactor", "factorText", "correlationText", "determinationText", "frequencyText"};
    for (const PeriodRegression& r : f.periods) {
        const RegressionTexts texts = TextsOf(r);
        report.rows.push_back({r.period, r.firstRow, r.length, r.hits, r.meanPosition, r.frequency, r.sumXY, r.sumXX,
            r.sumYY, r.slope, r.intercept, r.fitStart, r.fitEnd, r.covariance, r.deviationX, r.deviationY,
            r.correlationDefined ? Value(r.correlation) : Value(), r.regressionFactor, Trimmed(texts.factor),
            Trimmed(texts.correlation), Trimmed(texts.determination), Trimmed(texts.frequency)});
    }
    return report;
}

Report Conjunction(const DrawHistory& history, const RecentDraws& recent, int number, int period)
{
    const ConjunctionFigures f = CountConjunctions(recent, number, period);
    Report report;
    AddPeriod(report, history, period);
    report.fields.push_back({"testedNumber", f.testedNumber});
    report.fields.push_back({"timesDrawn", f.timesDrawn});
    report.fields.push_back({"highestCount", f.highestCount});
    report.fields.push_back({"lowestCount", f.lowestCount});
    report.fields.push_back({"pixelsPerCount", f.pixelsPerCount});
    report.fields.push_back({"labelStep", f.labelStep});
    // The other numbers: how often each came up in a draw with the tested one.
    report.rowsName = "numbers";
    report.columns = {"number", "together"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        if (n != f.testedNumber) {
            report.rows.push_back({n, f.counts[At(n)]});
        }
    }
    return report;
}

Report Overdue(const RecentDraws& recent)
{
    const OverdueFigures f = RateOverdue(recent);
    Report report;
    report.fields.push_back({"divisors", std::vector<int>(f.divisors.begin(), f.divisors.end())});
    report.fields.push_back({"low", f.low});
    report.fields.push_back({"span", f.span});
    report.fields.push_back({"pixelsPerUnit", f.pixelsPerUnit});
    report.rowsName = "numbers";
    report.columns = {"number", "segment1", "segment2", "segment3", "segment4", "segment5", "score", "shiftedScore"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        std::vector<Value> row{n};
        for (const auto& segment : f.segmentCounts) {
            row.emplace_back(segment[At(n)]);
        }
        row.emplace_back(f.scores[At(n)]);
        row.emplace_back(f.shiftedScores[At(n)]);
        report.rows.push_back(std::move(row));
    }
    return report;
}

Report FrequencyChart(const DrawHistory& history, int lastDraw)
{
    const FrequencyChartFigures f = CountThrough(history, lastDraw);
    Report report;
    report.fields.push_back({"last", f.lastDraw});
    report.fields.push_back({"lastDate", IsoDate(f.lastDraw)});
    report.fields.push_back({"draws", f.lastDraw + 1});
    AddCountsChart(report, f);
    return report;
}

Report Pattern(const RecentDraws& recent, int number)
{
    const PatternFigures f = PatternOf(recent, number);
    Report report;
    report.fields.push_back({"indicatedNumber", f.indicatedNumber});
    std::vector<int> columns;
    for (int k = 1; k <= game::kRingSize; ++k) {
        if (f.columns[At(k)].Contains(f.indicatedNumber)) {
            columns.push_back(k);
        }
    }
    report.fields.push_back({"indicatedColumns", columns});
    report.rowsName = "numbers";
    report.columns = {"number", "ticks"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        report.rows.push_back({n, f.ticks[At(n)]});
    }
    return report;
}

Report Skipping(const DrawHistory& history, int number, int period)
{
    const SkippingFigures f = CountGaps(history, number, period);
    Report report;
    report.fields.push_back({"testedNumber", f.testedNumber});
    report.fields.push_back({"period", f.period});
    report.fields.push_back({"periodName", std::string(game::Period(f.period).name)});
    report.fields.push_back({"windowLength", f.windowLength});
    report.fields.push_back({"examined", f.examined});
    report.fields.push_back({"drawings", f.drawings});
    report.fields.push_back({"openGap", f.openGap});
    // Gap 99 counts every gap of 99 skipped draws or more.
    report.rowsName = "gaps";
    report.columns = {"gap", "count"};
    for (std::size_t g = 0; g < f.gapHistogram.size(); ++g) {
        report.rows.push_back({static_cast<int>(g), f.gapHistogram[g]});
    }
    return report;
}

Report Trend(const DrawHistory& history, int number, int firstDraw)
{
    const TrendFigures f = TrendOf(history, number, firstDraw, history.drawCount());
    Report report;
    report.fields.push_back({"testedNumber", f.testedNumber});
    report.fields.push_back({"first", f.firstDraw});
    report.fields.push_back({"last", f.lastShownDraw});
    report.fields.push_back({"firstDate", IsoDate(f.firstDraw)});
    report.fields.push_back({"lastDate", IsoDate(f.lastShownDraw)});
    report.fields.push_back({"left", f.left});
    report.rowsName = "points";
    report.columns = {"draw", "date", "drawn", "trendY", "y"};
    for (const TrendPoint& point : f.points) {
        report.rows.push_back({point.draw, IsoDate(point.draw), point.drawn, point.trendY, point.y});
    }
    return report;
}

Report Random(Clock& clock)
{
    // As at start-up: the generator seeded from the clock draws the set.
    std::uint32_t seed = 0;
    RandomSetPlaces drawn{};
    GenerateRandomSet(seed, clock, drawn);
    const RandomSetFigures f = FiguresOfRandomSet(drawn);
    Report report;
    report.fields.push_back({"drawOrder", std::vector<int>(drawn.begin(), drawn.end())});
    report.rowsName = "places";
    report.columns = {"place", "number"};
    for (std::size_t j = 0; j < f.ascending.size(); ++j) {
        report.rows.push_back({static_cast<int>(j) + 1, static_cast<int>(f.ascending[j])});
    }
    return report;
}

Report Ticket(const DrawHistory& history, const std::optional<DrawRecord>& ticket)
{
    const TicketCheckFigures f = FiguresOfTicketCheck(history, ticket ? ticket->numbers : TicketSelection{});
    Report report;
    std::vector<int> numbers;
    for (const std::uint8_t n : f.ticket) {
        if (n != 0) {
            numbers.push_back(n);
        }
    }
    report.fields.push_back({"ticket", numbers});
    report.fields.push_back({"draws", f.draws});
    // The rest only once the ticket has its six numbers.
    report.rowsName = "matches";
    report.columns = {"k", "observed", "expected", "latest", "latestDate", "sd", "oneIn"};
    if (!f.check) {
        return report;
    }
    std::vector<std::string> whole;
    for (const int i : f.check->whole) {
        whole.push_back(IsoDate(i));
    }
    report.fields.push_back({"whole", whole});
    report.fields.push_back({"drawsWithFourOrMore", f.shownMatchDraws});
    std::vector<std::string> listed;
    for (const TicketHit& hit : f.latest) {
        listed.push_back(IsoDate(hit.index));
    }
    report.fields.push_back({"listed", listed});
    for (int k = game::kNumbersPerDraw; k >= 0; --k) {
        const MatchCount& m = f.check->byMatches[static_cast<std::size_t>(k)];
        report.rows.push_back({k, m.observed, m.expected, m.latest ? Value(*m.latest) : Value(),
            m.latest ? Value(IsoDate(*m.latest)) : Value(), m.sd, k >= kLeastToldOdds ? Value(OneIn(k)) : Value()});
    }
    return report;
}

// A value that may be missing: null then.
Value ValueOf(const std::optional<double>& value)
{
    return value ? Value(*value) : Value();
}

Report Chance(const DrawHistory& history, int period)
{
    const ChanceChart chart = ChartOfChance(history, period);
    const ChanceFigures& f = chart.figures;
    Report report;
    report.fields.push_back({"period", f.period});
    report.fields.push_back({"periodName", std::string(game::Period(f.period).name)});
    report.fields.push_back({"first", f.first});
    report.fields.push_back({"last", f.last});
    report.fields.push_back({"firstDate", IsoDate(f.first)});
    report.fields.push_back({"lastDate", IsoDate(f.last)});
    report.fields.push_back({"draws", f.draws});
    report.fields.push_back({"statistic", ValueOf(f.statistic)});
    report.fields.push_back({"df", kChanceDegreesOfFreedom});
    report.fields.push_back({"p", ValueOf(f.p)});
    report.fields.push_back({"verdict", ChanceVerdict(f)});
    report.fields.push_back({"outside", NumbersOutside(f)});
    report.fields.push_back({"expectedOutside", f.expectedOutside});
    report.fields.push_back({"standingOut", NumbersStandingOut(f)});
    report.fields.push_back({"scale", static_cast<double>(kChanceScale)});
    report.fields.push_back({"guideHeight", kChanceGuideHeight});
    report.fields.push_back({"longestGapNumber", f.longestGap.number});
    report.fields.push_back({"longestGapDraws", f.longestGap.gap});
    report.fields.push_back({"longestGapChance", f.longestGap.chance});
    report.fields.push_back({"redGaps", f.redGaps});
    report.fields.push_back({"expectedRedGaps", f.expectedRedGaps});
    report.fields.push_back({"redGapsChance", f.redGapsChance});
    report.rowsName = "numbers";
    report.columns = {"number", "observed", "expected", "z", "height", "gap", "gapChance", "p", "pAdjusted", "cut"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        const NumberChance& c = f.numbers[At(n)];
        report.rows.push_back({n, c.observed, c.expected, c.z, chart.heights[At(n)], c.gap, c.gapChance, c.p,
            c.pAdjusted, chart.cut[At(n)]});
    }
    return report;
}

Report ReportOf(const ViewRequest& request, const DrawHistory& history, int selectedDraw, Clock& clock)
{
    RecentDraws recent;
    BuildRecentDraws(history, recent);
    switch (request.view->kind) {
    case WindowKind::FrequencyAnalyzer:
        return Frequency(history, recent, request.period);
    case WindowKind::RegressionAnalyzer:
        return Regression(recent, request.number);
    case WindowKind::ConjunctionAnalyzer:
        return Conjunction(history, recent, request.number, request.period);
    case WindowKind::OverdueChart:
        return Overdue(recent);
    case WindowKind::FrequencyChart:
        return FrequencyChart(history, selectedDraw);
    case WindowKind::Patterns:
        return Pattern(recent, request.number);
    case WindowKind::SkippingHabitTable:
        return Skipping(history, request.number, request.period);
    case WindowKind::TrendGraph:
        return Trend(history, request.number, selectedDraw);
    case WindowKind::RandomNumbersGenerator:
        return Random(clock);
    case WindowKind::TicketCheck:
        return Ticket(history, request.ticket);
    case WindowKind::ChanceCheck:
        return Chance(history, request.period);
    default:
        break;
    }
    return {};
}

// ---- Writing ----

void AppendJson(std::string& out, const Value& value)
{
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int>) {
                AppendInteger(out, v);
            } else if constexpr (std::is_same_v<T, double>) {
                AppendJsonNumber(out, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                AppendJsonText(out, v);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                out += '[';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    out += i == 0 ? "" : ", ";
                    AppendJsonText(out, v[i]);
                }
                out += ']';
            } else {
                out += '[';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    out += i == 0 ? "" : ", ";
                    AppendInteger(out, v[i]);
                }
                out += ']';
            }
        },
        value);
}

// A CSV field: a text with a comma, a quote or a line end stands in quotes.
void AppendCsv(std::string& out, const Value& value)
{
    if (const std::string* text = std::get_if<std::string>(&value)) {
        if (text->find_first_of(",\"\r\n") == std::string::npos) {
            out += *text;
            return;
        }
        out += '"';
        for (const char c : *text) {
            out += c == '"' ? "\"\"" : std::string(1, c);
        }
        out += '"';
        return;
    }
    if (!std::holds_alternative<std::monostate>(value)) {
        AppendJson(out, value);
    }
}

std::string CsvOf(const Report& report)
{
    std::string out;
    for (std::size_t c = 0; c < report.columns.size(); ++c) {
        out += c == 0 ? "" : ",";
        out += report.columns[c];
    }
    out += '\n';
    for (const std::vector<Value>& row : report.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            out += c == 0 ? "" : ",";
            AppendCsv(out, row[c]);
        }
        out += '\n';
    }
    return out;
}

std::string JsonOf(std::string_view view, const Report& report)
{
    std::string out = "{\"view\": ";
    AppendJsonText(out, view);
    for (const Field& field : report.fields) {
        out += ", ";
        AppendJsonText(out, field.name);
        out += ": ";
        AppendJson(out, field.value);
    }
    out += ", ";
    AppendJsonText(out, report.rowsName);
    out += ": [";
    for (std::size_t r = 0; r < report.rows.size(); ++r) {
        out += r == 0 ? "{" : ", {";
        for (std::size_t c = 0; c < report.columns.size(); ++c) {
            out += c == 0 ? "" : ", ";
            AppendJsonText(out, report.columns[c]);
            out += ": ";
            AppendJson(out, report.rows[r][c]);
        }
        out += '}';
    }
    out += "]}\n";
    return out;
}

} // namespace

std::string FiguresOfView(
    const ViewRequest& request, const DrawHistory& history, int selectedDraw, Clock& clock, FigureFormat format)
{
    const Report report = ReportOf(request, history, selectedDraw, clock);
    return format == FigureFormat::Csv ? CsvOf(report) : JsonOf(request.view->name, report);
}

} // namespace lumostake
