#include "analyses/FrequencyAnalyzer.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakeFrequencyAnalyzer(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
