#pragma once

#include "app/View.h"

namespace lumostake {

// The view of each analysis window kind 1..13.
std::unique_ptr<View> MakeStandardView(ViewEnv env);

} // namespace lumostake
