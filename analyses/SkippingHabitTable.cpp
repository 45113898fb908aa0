/*
 * Builds its view by passing the environment on to MakePlaceholderView.
 */
#include "analyses/SkippingHabitTable.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakeSkippingHabitTable(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
