#include "analyses/Patterns.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakePatterns(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
