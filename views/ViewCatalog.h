#pragma once

#include "app/View.h"

namespace lumostake {

// The view of window kind env.kind, one of the analysis windows; throws
// std::invalid_argument for the main window, which has none.
std::unique_ptr<View> MakeStandardView(ViewEnv env);

} // namespace lumostake
