// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Catalogue.h"

namespace lumostake {

// Every window of the program: the one list that names them all.
const Catalogue& AllWindows();

} // namespace lumostake
