// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Trace lines: split out of a recording, built for comparison, read back.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {
class View;
}

namespace lumostake::testing {

using TraceLines = std::vector<std::string>;

// The lines of text, without their line ends.
TraceLines SplitLines(std::string_view text);

// One trace line: the operation, its numbers and the rest, each after a space.
std::string TraceLine(std::string_view op, std::initializer_list<int> values, std::string_view rest);
// A "text x y color "chars"" trace line.
std::string TextLine(int x, int y, std::string_view color, std::string_view chars);

// Whether line is one of the lines.
bool HasLine(const TraceLines& lines, std::string_view line);
// The lines that start with start, in their order.
TraceLines LinesStarting(const TraceLines& lines, std::string_view start);

// The trace lines one paint of the view draws (the internal routine that ends
// the paint included).
TraceLines RecordPaint(View& view);
// The trace lines internal routine n of the view draws.
TraceLines RecordInternal(View& view, int n);

// A "line x1 y1 x2 y2 pen" trace line read back; pen is its style, width and
// colour. A test failure when the line is of another operation.
struct Segment {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    std::string pen;
};
Segment ParseSegment(const std::string& line);

// The headless tool's lines after the main window's first paint at start-up.
TraceLines AfterStartUp(const TraceLines& lines);
// The lines that are not drawing lines (open, close, erase, paint, end, grey,
// enable, dialog, ignored, state, ...).
TraceLines EventLines(const TraceLines& lines);

} // namespace lumostake::testing
