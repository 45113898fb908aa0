#pragma once

#include <QFont>

namespace lumostake {

// The one font of everything the views draw: DejaVu Sans Mono, compiled into
// the program, 10 pixels high with unhinted advances (6 pixels a character,
// 11 pixels a line), so that it looks the same on every machine. Needs the
// application object.
const QFont& ViewFont();

} // namespace lumostake
