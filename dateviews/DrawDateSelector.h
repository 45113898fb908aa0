#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakeDrawDateSelector(ViewEnv env);

} // namespace lumostake
