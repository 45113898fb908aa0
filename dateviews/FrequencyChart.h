#pragma once

#include "app/View.h"

namespace lumostake {

// Kind 11: the drawings of each number from the first draw through
// selectedDraw, as bars over a value axis.
std::unique_ptr<View> MakeFrequencyChart(ViewEnv env);

} // namespace lumostake
