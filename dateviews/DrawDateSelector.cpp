#include "dateviews/DrawDateSelector.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakeDrawDateSelector(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
