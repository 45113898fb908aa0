// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/DrawHistory.h"

#include <array>

namespace lumostake {

// For the tested number, how many of its drawings within a period came after
// each number of skipped draws. The history examined is indices 0 ..
// drawCount - 1; a drawing's gap reaches back to the previous drawing even
// when that lies before the period.
struct SkippingFigures {
    int testedNumber = 1;
    // 1..6, 6 the whole history.
    int period = 1;
    // The last windowLength draws make the period.
    int windowLength = 0;
    // The draws examined: drawCount.
    int examined = 0;
    // The drawings of the number in the period.
    int drawings = 0;
    // The draws after the number's last drawing, counted whatever the period;
    // 0 when the newest draw holds it.
    int openGap = 0;
    // Cell g (0..98) counts the gaps of exactly g skipped draws, cell 99 every
    // gap of 99 or more; the open gap is counted too.
    std::array<int, 100> gapHistogram{};
};

SkippingFigures CountGaps(const DrawHistory& history, int testedNumber, int period);

std::unique_ptr<View> MakeSkippingHabitTable(ViewEnv env);

// The skipping habit table's window, kind 9.
inline constexpr WindowKind kSkippingHabitTableKind{9};
WindowDescription SkippingHabitTableWindow();

} // namespace lumostake
