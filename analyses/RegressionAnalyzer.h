/*
 * Makes the hit and regression chart view; the caller owns it.
 */
#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakeRegressionAnalyzer(ViewEnv env);

} // namespace lumostake
