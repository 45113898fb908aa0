#include "support/Histories.h"

#include "resources/Resources.h"

#include <vector>

namespace lumostake::testing {

DrawHistory BuiltinHistory()
{
    const auto bytes = BuiltinHistoryBytes();
    return DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace lumostake::testing
