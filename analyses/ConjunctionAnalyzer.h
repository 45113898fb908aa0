/*
 * Makes the view charting numbers drawn together; the caller owns it.
 */
#pragma once

#include "app/View.h"

namespace lumostake {

std::unique_ptr<View> MakeConjunctionAnalyzer(ViewEnv env);

} // namespace lumostake
