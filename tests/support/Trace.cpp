// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Trace.h"

#include "app/View.h"
#include "trace/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

namespace lumostake::testing {

// Turns recorded drawing into lines and helps tests build, search, filter and parse them.
// RecordPaint and RecordInternal run a view on a RecordingContext that writes into a string, which
// SplitLines then cuts up. A line end at the very end of the text adds no empty line.
TraceLines SplitLines(std::string_view text)
{
    TraceLines lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string TraceLine(std::string_view op, std::initializer_list<int> values, std::string_view rest)
{
    std::string line(op);
    for (const int value : values) {
        line += ' ';
        line += std::to_string(value);
    }
    // The space is added even when rest is empty: "end" without values becomes "end ".
    line += ' ';
    line += rest;
    return line;
}

// chars goes in as it stands, so a quote or backslash must already be escaped to match what the
// recorder writes.
std::string TextLine(int x, int y, std::string_view color, std::string_view chars)
{
    std::string rest(color);
    rest += " \"";
    rest += chars;
    rest += '"';
    return TraceLine("text", {x, y}, rest);
}

bool HasLine(const TraceLines& lines, std::string_view line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TraceLines LinesStarting(const TraceLines& lines, std::string_view start)
{
    TraceLines kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
        [start](const std::string& line) { return line.starts_with(start); });
    return kept;
}

TraceLines RecordPaint(View& view)
{
    std::string out;
    RecordingContext dc(out);
    view.Paint(dc);
    // Zero means that no routine follows. The routine draws on the same context, so its lines come
    // after the paint's and a text colour still set carries over.
    if (const int n = view.PaintEndsWith()) {
        view.Internal(n, dc);
    }
    return SplitLines(out);
}

TraceLines RecordInternal(View& view, int n)
{
    std::string out;
    RecordingContext dc(out);
    view.Internal(n, dc);
    return SplitLines(out);
}

Segment ParseSegment(const std::string& line)
{
    std::istringstream in(line);
    std::string word;
    Segment segment;
    in >> word >> segment.x1 >> segment.y1 >> segment.x2 >> segment.y2;
    EXPECT_EQ(word, "line") << line;
    std::getline(in >> std::ws, segment.pen);
    return segment;
}

TraceLines AfterStartUp(const TraceLines& lines)
{
    // open, erase, paint, the picture, end.
    constexpr std::ptrdiff_t kStartUpLines = 5;
    // With fewer than five lines, begin() + 5 would lie past the end.
    if (lines.size() < static_cast<std::size_t>(kStartUpLines)) {
        return lines;
    }
    return {lines.begin() + kStartUpLines, lines.end()};
}

TraceLines EventLines(const TraceLines& lines)
{
    TraceLines kept;
    for (const std::string& line : lines) {
        // Without a space find gives npos and substr takes the whole line, so a one-word event is
        // compared whole.
        const std::string word = line.substr(0, line.find(' '));
        if (word != "line" && word != "text" && word != "frame" && word != "fillframe" && word != "bitmap") {
            kept.push_back(line);
        }
    }
    return kept;
}

} // namespace lumostake::testing
