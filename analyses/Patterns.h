/*
 * Makes the tick grid view of recent draws; callers own it.
 */
#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakePatterns(ViewEnv env);

} // namespace lumostake
