#pragma once

#include "app/View.h"

namespace lumostake {

// A window kind whose view is not built yet: the red frame only.
std::unique_ptr<View> MakePlaceholderView(ViewEnv env);

} // namespace lumostake
