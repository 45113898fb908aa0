#pragma once

#include "app/View.h"

namespace lumostake {

// Kind 12: the trend line of testedNumber over at most 600 draws from
// selectedDraw.
std::unique_ptr<View> MakeTrendGraph(ViewEnv env);

} // namespace lumostake
