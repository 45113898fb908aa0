#pragma once

#include "app/View.h"

#include <optional>

namespace lumostake {

// The view of window kind env.kind, one of the analysis windows; throws
// std::invalid_argument for the main window, which has none.
std::unique_ptr<View> MakeStandardView(ViewEnv env);

// The views whose numbers are chosen by a click on a box or a row of each
// (the conjunction analyzer, the patterns, the data entry, the ticket
// check) take numbers typed into their windows as well.
bool TakesTypedNumbers(WindowKind kind);
// Where in the client area of a window of the kind a click chooses the
// number, which a typed number stands for; nothing when the view takes no
// typed numbers or the number is not one of 1..36.
std::optional<ClientPoint> TypedNumberClick(WindowKind kind, int number);

} // namespace lumostake
