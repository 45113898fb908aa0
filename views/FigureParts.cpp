// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/FigureParts.h"

#include "data/CivilDate.h"

namespace lumostake {

// Converts between recent rows and history indices for the figures that several views report, and
// shapes their values. The newest row, 182, falls on the last index, so with 1000 draws row 1 is
// index 818.
int IndexOfRow(const DrawHistory& history, int row)
{
    return history.drawCount() - game::kEntryRow + row;
}

void AddPeriodFigures(Figures& figures, const DrawHistory& history, int period)
{
    const int first = IndexOfRow(history, game::PeriodFirstRow(period));
    const int last = history.drawCount() - 1;
    figures.fields.push_back({"period", period});
    figures.fields.push_back({"periodName", std::string(game::Period(period).name)});
    figures.fields.push_back({"first", first});
    figures.fields.push_back({"last", last});
    figures.fields.push_back({"firstDate", IsoDate(first)});
    figures.fields.push_back({"lastDate", IsoDate(last)});
    figures.fields.push_back({"draws", last - first + 1});
}

FigureValue ValueOrNull(std::optional<double> value)
{
    if (value) {
        return *value;
    }
    return {};
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Empty or all-blank text has to leave here, because substr from npos would throw.
    if (first == std::string::npos) {
        return {};
    }
    // The length includes both ends: "  7 " has its first and last non-blank at 2, which gives 1
    // character.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace lumostake
