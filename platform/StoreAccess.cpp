#include "platform/StoreAccess.h"

#include "resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace lumostake {

std::string UserHistoryPath()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : ".") + "/.local/share";
    }
    return base + "/lumostake/history.bin";
}

StoreAccess StoreAccess::ForUser() { return StoreAccess(UserHistoryPath(), true); }

StoreAccess StoreAccess::ForNamedFile(std::string path) { return StoreAccess(std::move(path), false); }

StoreAccess::Opened StoreAccess::Open()
{
    Opened opened;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        const auto bytes = BuiltinHistoryBytes();
        opened.history = DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        return opened;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto violation = ValidateHistory(bytes)) {
        opened.problem = path_ + ": " + violation->what;
        return opened;
    }
    opened.history = DrawHistory(std::move(bytes));
    return opened;
}

std::optional<std::string> StoreAccess::Write(const DrawHistory& /*history*/)
{
    return std::string("saving is not available yet");
}

} // namespace lumostake
