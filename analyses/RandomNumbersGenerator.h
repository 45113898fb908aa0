/*
 * Declares a view maker whose result belongs to the caller.
 */
#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakeRandomNumbersGenerator(ViewEnv env);

} // namespace lumostake
