#include "tools/FontConfigurationAhead.h"

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>
#include <sched.h>

#include <cstddef>

namespace lumostake {

namespace {

// fontconfig's library of the interface the toolkit links to: loaded here
// rather than linked, so that the launcher brings no library of its own
// before the toolkit's (each symbol the toolkit's libraries need is looked
// up in the launcher's libraries first). The toolkit's libraries then find
// it loaded, with the configuration read.
constexpr const char* kFontConfigLibrary = "libfontconfig.so.1";

void* ReadConfiguration(void* init)
{
    reinterpret_cast<decltype(&FcInit)>(init)();
    return nullptr;
}

// The thread runs beside the one that started it: on any CPU the process
// may use but the starter's own (the system puts a new thread beside the
// one that made it, where the two would take turns). With one CPU, there.
void KeepOffTheStartersCpu(pthread_t thread)
{
    const int here = ::sched_getcpu();
    cpu_set_t allowed{};
    if (here < 0 || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
        return;
    }
    const auto cpu = static_cast<std::size_t>(here);
    if (CPU_ISSET(cpu, &allowed)) {
        CPU_CLR(cpu, &allowed);
        // Where the system refuses, the thread stays where it was put.
        ::pthread_setaffinity_np(thread, sizeof allowed, &allowed);
    }
}

} // namespace

FontConfigurationAhead::FontConfigurationAhead()
{
    // Loaded for the process's lifetime; never closed.
    void* library = ::dlopen(kFontConfigLibrary, RTLD_NOW | RTLD_LOCAL);
    void* init = library != nullptr ? ::dlsym(library, "FcInit") : nullptr;
    // fontconfig keeps the configuration it reads as its current one, which
    // the toolkit takes.
    reading_ = init != nullptr && ::pthread_create(&reader_, nullptr, ReadConfiguration, init) == 0;
    if (reading_) {
        KeepOffTheStartersCpu(reader_);
    }
}

FontConfigurationAhead::~FontConfigurationAhead()
{
    Wait();
}

void FontConfigurationAhead::Wait()
{
    if (reading_) {
        ::pthread_join(reader_, nullptr);
        reading_ = false;
    }
}

} // namespace lumostake
