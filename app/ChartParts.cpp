/*
 * Splits a number into two characters set one above the other, so 12 becomes 1 over 2.
 */
#include "app/ChartParts.h"

#include "app/TextFormat.h"

#include <string>

namespace lumostake {

void DrawNumberLabel(DrawContext& dc, int n)
{
    const std::string label = RightAligned(n, 2);
    TextOut(dc, 16 * n + 40, 363, std::string_view(label).substr(0, 1), 1);
    TextOut(dc, 16 * n + 40, 376, std::string_view(label).substr(1, 1), 1);
}

} // namespace lumostake
