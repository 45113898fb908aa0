/*
 * Makes the view rating how overdue numbers are; callers own it.
 */
#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakeOverdueChart(ViewEnv env);

} // namespace lumostake
