/*
 * Declares one factory whose caller owns the view it returns.
 */
#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakeSkippingHabitTable(ViewEnv env);

} // namespace lumostake
