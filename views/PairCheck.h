// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"

namespace lumostake {

std::unique_ptr<View> MakePairCheck(ViewEnv env);

// The pair check's window, kind 18.
inline constexpr WindowKind kPairCheckKind{18};
WindowDescription PairCheckWindow();

} // namespace lumostake
