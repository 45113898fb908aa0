#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakeTrendGraph(ViewEnv env);

} // namespace lumostake
