/*
 * Makes the view charting each number's count; the caller owns it.
 */
#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakeFrequencyAnalyzer(ViewEnv env);

} // namespace lumostake
