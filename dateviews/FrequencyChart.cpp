#include "dateviews/FrequencyChart.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakeFrequencyChart(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
