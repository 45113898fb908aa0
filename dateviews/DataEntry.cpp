/*
 * Answers requests for the data entry view with the shared placeholder.
 */
#include "dateviews/DataEntry.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakeDataEntry(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
