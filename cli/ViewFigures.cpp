// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ViewFigures.h"

#include "cli/ReportFormat.h"

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace lumostake {

namespace {

// Writes the figures of one view as CSV or JSON. FiguresOfView has the view's own figure function
// work them out once, and CsvOf or JsonOf then lays out the result. Both write numbers through
// AppendJson, so a number reads the same in either form. The CSV carries only the columns and
// rows; the single fields appear in the JSON alone.
void AppendJson(std::string& out, const FigureValue& value)
{
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branch is picked at compile time from the exact type held, so a bool is written
            // as true or false and not as 1 or 0.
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
                // Takes the list type that is left, whose items are integers: 3 and 17 become [3,
                // 17], and an empty list becomes [].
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
void AppendCsv(std::string& out, const FigureValue& value)
{
    if (const std::string* text = std::get_if<std::string>(&value)) {
        if (text->find_first_of(",\"\r\n") == std::string::npos) {
            out += *text;
            return;
        }
        out += '"';
        for (const char c : *text) {
            // A quote inside a quoted field is doubled, so that a reader does not take it for the
            // end: a"b becomes "a""b".
            out += c == '"' ? "\"\"" : std::string(1, c);
        }
        out += '"';
        return;
    }
    // A missing value adds nothing, but its commas still stand, so the later fields of the row
    // keep their columns.
    if (!std::holds_alternative<std::monostate>(value)) {
        AppendJson(out, value);
    }
}

std::string CsvOf(const Figures& report)
{
    std::string out;
    for (std::size_t c = 0; c < report.columns.size(); ++c) {
        out += c == 0 ? "" : ",";
        out += report.columns[c];
    }
    out += '\n';
    for (const std::vector<FigureValue>& row : report.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            out += c == 0 ? "" : ",";
            AppendCsv(out, row[c]);
        }
        out += '\n';
    }
    return out;
}

std::string JsonOf(std::string_view view, const Figures& report)
{
    std::string out = "{\"view\": ";
    AppendJsonText(out, view);
    // The fields go into the same object as "view" and the rows, so their names must differ from
    // those two for the keys to stay unique.
    for (const FigureField& field : report.fields) {
        out += ", ";
        AppendJsonText(out, field.name);
        out += ": ";
        AppendJson(out, field.value);
    }
    out += ", ";
    AppendJsonText(out, report.rowsName);
    out += ": [";
    for (std::size_t r = 0; r < report.rows.size(); ++r) {
        // The separator goes before each object but the first; without rows the list is written as
        // [].
        out += r == 0 ? "{" : ", {";
        for (std::size_t c = 0; c < report.columns.size(); ++c) {
            out += c == 0 ? "" : ", ";
            AppendJsonText(out, report.columns[c]);
            out += ": ";
            // Indexed by column, where CsvOf goes by the length of the row: each row needs at
            // least as many values as there are columns.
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
    RecentDraws recent;
    BuildRecentDraws(history, recent);
    // request.view must be set, as it is in a request that ReadViewRequest returned; a default
    // ViewRequest holds a null pointer there.
    const Figures report = request.view->tool.figures(
        FigureRequest{history, recent, request.number, request.period, selectedDraw, request.ticket, clock});
    return format == FigureFormat::Csv ? CsvOf(report) : JsonOf(request.view->tool.name, report);
}

} // namespace lumostake
