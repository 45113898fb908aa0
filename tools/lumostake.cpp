#include "resources/DesktopUsage.h"
#include "tools/DesktopModule.h"
#include "tools/FontConfigurationAhead.h"
#include "tools/VersionOption.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Path = std::array<char, 4096>;

// The folder of this program's own file; false when it cannot be read.
bool OwnFolder(Path& folder)
{
    const ssize_t length = ::readlink("/proc/self/exe", folder.data(), folder.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= folder.size()) {
        return false;
    }
    folder[static_cast<std::size_t>(length)] = '\0';
    char* slash = std::strrchr(folder.data(), '/');
    if (slash == nullptr) {
        return false;
    }
    *slash = '\0';
    return true;
}

// The program itself: beside the launcher in the build folder, else where
// the install puts it, both found from the launcher's own folder only;
// false when the path does not fit.
bool ModulePath(const Path& folder, Path& path)
{
    const auto at = [&](const char* place) {
        const int length = std::snprintf(path.data(), path.size(), "%s/%s", folder.data(), place);
        return length > 0 && static_cast<std::size_t>(length) < path.size();
    };
    if (at(lumostake::kDesktopModuleName) && ::access(path.data(), R_OK) == 0) {
        return true;
    }
    return at(LUMOSTAKE_INSTALLED_MODULE);
}

} // namespace

// The desktop program's launcher. The program itself is a module loaded
// here, so that the user's font configuration, which the first window's
// texts need, is read on a thread of its own while the dynamic loader maps
// and relocates the toolkit's libraries, instead of after them.
int main(int argc, char** argv)
{
    if (const auto status = lumostake::AnswerVersionOption(argc, argv, "lumostake")) {
        return *status;
    }
    if (const auto status = lumostake::AnswerDesktopHelp(argc, argv)) {
        return *status;
    }
    lumostake::FontConfigurationAhead fonts;
    Path folder{};
    Path path{};
    if (!OwnFolder(folder) || !ModulePath(folder, path)) {
        std::fputs("lumostake: cannot find the folder of the program's own file\n", stderr);
        return EXIT_FAILURE;
    }
    // Loaded for the process's lifetime; never closed.
    void* module = ::dlopen(path.data(), RTLD_LAZY | RTLD_LOCAL);
    void* entry = module != nullptr ? ::dlsym(module, lumostake::kDesktopModuleEntry) : nullptr;
    if (entry == nullptr) {
        // dlerror names the file.
        const char* problem = ::dlerror();
        std::fprintf(stderr, "lumostake: cannot load the program: %s\n", problem != nullptr ? problem : path.data());
        return EXIT_FAILURE;
    }
    // The program waits for the fonts only when it is about to show its
    // first window: until then the display is opened beside the reading.
    return reinterpret_cast<lumostake::DesktopModuleEntry>(entry)(
        argc, argv, [](void* context) { static_cast<lumostake::FontConfigurationAhead*>(context)->Wait(); }, &fonts);
}
