#include "dateviews/TrendGraph.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakeTrendGraph(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
