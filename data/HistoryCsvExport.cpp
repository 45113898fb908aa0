// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/HistoryCsvExport.h"

#include "data/CivilDate.h"
#include "data/DrawCalendar.h"
#include "data/Game.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumostake {

namespace {

// Renders a draw history as CSV text in one pass over the history indices, oldest first, appending
// each line to a single string. Index, date and weekday all follow from the loop counter; only the
// six numbers come from the stored records.
constexpr std::string_view kHeaderLine = "index,date,weekday,n1,n2,n3,n4,n5,n6\n";

} // namespace

std::string ExportHistoryCsv(const DrawHistory& history)
{
    const int count = history.drawCount();
    std::string out;
    // 48 bytes a draw covers the longest line, 45 characters, so the string need not grow in the
    // loop.
    out.reserve(kHeaderLine.size() + static_cast<std::size_t>(count) * 48);
    out += kHeaderLine;
    // "32762,2080-10-16,Wednesday,30,31,32,33,34,36\n" is the longest line.
    char line[24];
    for (int i = 0; i < count; ++i) {
        out.append(line, std::to_chars(line, line + 8, i).ptr);
        out += ',';
        AppendIsoDate(out, CivilDateOf(i));
        out += ',';
        out += DayNames[static_cast<std::size_t>(WeekdayOf(i))];
        char* end = line;
        const std::uint8_t* numbers = history.HistoryNumbers(i);
        for (std::size_t j = 0; j < game::kNumbersPerDraw; ++j) {
            *end++ = ',';
            // Two characters hold 0..99; a larger stored number would not fit.
            end = std::to_chars(end, end + 2, int{numbers[j]}).ptr;
        }
        *end++ = '\n';
        out.append(line, end);
    }
    return out;
}

} // namespace lumostake
