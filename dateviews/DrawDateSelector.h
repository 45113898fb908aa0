#pragma once

#include "app/View.h"

namespace lumostake {

// The date windows of kinds 5 (end date of the frequency chart), 7 (draw to
// enter or change) and 8 (start date of the trend graph): one view, its
// behaviour chosen by the kind. Its constructor sets the opening selection.
std::unique_ptr<View> MakeDrawDateSelector(ViewEnv env);

} // namespace lumostake
