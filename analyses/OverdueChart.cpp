#include "analyses/OverdueChart.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakeOverdueChart(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
