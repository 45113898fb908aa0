// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/CheckParts.h"

#include "data/CivilDate.h"
#include "data/DrawCalendar.h"
#include "drawing/TextFormat.h"

namespace lumostake {

// Builds the title, the span text and the tool figures that the checks share, turning history
// indices into dates through the calendar functions.
std::string DrawsTitle(std::string_view spanName, int draws)
{
    return std::string(spanName) + " - " + Plural(draws, "Draw", "Draws");
}

std::string SpanOfDaysText(int first, int last, int draws)
{
    std::string span = "from " + DrawDateText(first, " ") + " to " + DrawDateText(last, " ");
    // Both ends count, so indices 10 to 16 are 7 days; with 5 draws 2 are blank. Without blanks
    // the text ends after the last date.
    if (const int blanks = last - first + 1 - draws; blanks > 0) {
        span += ", " + Plural(blanks, "Day", "Days") + " not Recorded";
    }
    return span;
}

void AddSpanFigures(Figures& figures, int first, int last, int draws)
{
    figures.fields.push_back({"first", first});
    figures.fields.push_back({"last", last});
    figures.fields.push_back({"firstDate", IsoDate(first)});
    figures.fields.push_back({"lastDate", IsoDate(last)});
    figures.fields.push_back({"draws", draws});
}

} // namespace lumostake
