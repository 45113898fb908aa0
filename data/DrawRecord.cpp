/*
 * Joins the six stored numbers with single blanks; a still empty text marks the first number.
 */
#include "data/DrawRecord.h"

namespace lumostake {

std::string DrawRecordText(const DrawRecord& record)
{
    std::string text;
    for (std::uint8_t n : record.numbers) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(n);
    }
    return text;
}

} // namespace lumostake
