#include "analyses/RegressionAnalyzer.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakeRegressionAnalyzer(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
