#include "tools/DesktopModule.h"
#include "tools/FontConfigurationAhead.h"
#include "tools/VersionOption.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The folder of this program's own file.
std::string OwnFolder()
{
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    std::string folder(path.data(), static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/'));
}

// The program itself: beside the launcher in the build folder, else where
// the install puts it, both found from the launcher's own folder only.
std::string ModulePath(const std::string& folder)
{
    std::string beside = folder + '/' + lumostake::kDesktopModuleName;
    if (::access(beside.c_str(), R_OK) == 0) {
        return beside;
    }
    return folder + '/' + LUMOSTAKE_INSTALLED_MODULE;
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
    lumostake::FontConfigurationAhead fonts;
    const std::string folder = OwnFolder();
    if (folder.empty()) {
        std::fputs("lumostake: cannot find the folder of the program's own file\n", stderr);
        return EXIT_FAILURE;
    }
    const std::string path = ModulePath(folder);
    // Loaded for the process's lifetime; never closed.
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    void* entry = module != nullptr ? ::dlsym(module, lumostake::kDesktopModuleEntry) : nullptr;
    if (entry == nullptr) {
        // dlerror names the file.
        const char* problem = ::dlerror();
        std::fprintf(stderr, "lumostake: cannot load the program: %s\n", problem != nullptr ? problem : path.c_str());
        return EXIT_FAILURE;
    }
    // The program waits for the fonts only when it is about to show its
    // first window: until then the display is opened beside the reading.
    return reinterpret_cast<lumostake::DesktopModuleEntry>(entry)(
        argc, argv, [](void* context) { static_cast<lumostake::FontConfigurationAhead*>(context)->Wait(); }, &fonts);
}
