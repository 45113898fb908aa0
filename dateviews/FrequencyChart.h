#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakeFrequencyChart(ViewEnv env);

} // namespace lumostake
