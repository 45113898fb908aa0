/*
 * Passes env to MakePlaceholderView and returns the view it makes.
 */
#include "analyses/RandomNumbersGenerator.h"

#include "app/PlaceholderView.h"

namespace lumostake {

std::unique_ptr<View> MakeRandomNumbersGenerator(ViewEnv env) { return MakePlaceholderView(env); }

} // namespace lumostake
