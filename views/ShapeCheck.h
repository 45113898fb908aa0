// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "views/ShapeFigures.h"

#include <array>
#include <vector>

namespace lumostake {

// One measure's chart: over each bin a bar of the draws that fell in it and a
// mark at what chance gives, both in pixels above the chart's base line.
struct ShapePanel {
    // The larger of the bins' observed and expected counts reaches the top
    // of the chart, the others in proportion, truncated toward zero; all stay
    // on the base line while every count is 0.
    std::vector<int> barHeights;
    std::vector<int> markHeights;
    // The test is shown and its adjusted p is below kUnusualLevel.
    bool unusual = false;
};

// The shape check's charts, in the order of kShapeMeasures.
struct ShapeChart {
    ShapeFigures figures;
    std::array<ShapePanel, kShapeMeasures.size()> panels{};
};

// period 1..6.
ShapeChart ChartOfShapes(const DrawHistory& history, int period);

std::unique_ptr<View> MakeShapeCheck(ViewEnv env);

// The shape check's window, kind 17.
inline constexpr WindowKind kShapeCheckKind{17};
WindowDescription ShapeCheckWindow();

} // namespace lumostake
