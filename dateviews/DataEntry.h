/*
 * Declares the factory whose caller owns the data entry view.
 */
#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakeDataEntry(ViewEnv env);

} // namespace lumostake
