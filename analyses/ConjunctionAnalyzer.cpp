#include "analyses/ConjunctionAnalyzer.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakeConjunctionAnalyzer(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
