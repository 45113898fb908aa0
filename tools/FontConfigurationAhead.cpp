#include "tools/FontConfigurationAhead.h"

#include <fontconfig/fontconfig.h>

#include <pthread.h>
#include <sched.h>

#include <cstddef>
#include <system_error>

namespace lumostake {

namespace {

// The thread runs beside the one that started it: on any CPU the process
// may use but the starter's own (the system puts a new thread beside the
// one that made it, where the two would take turns). With one CPU, there.
void KeepOffTheStartersCpu(std::thread& thread)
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
        ::pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
    }
}

} // namespace

FontConfigurationAhead::FontConfigurationAhead()
{
    try {
        // fontconfig keeps the configuration it reads as its current one,
        // which the toolkit takes.
        reader_ = std::thread([] { FcInit(); });
        KeepOffTheStartersCpu(reader_);
    } catch (const std::system_error&) {
        // No thread to be had: the toolkit reads the configuration itself.
    }
}

FontConfigurationAhead::~FontConfigurationAhead()
{
    Wait();
}

void FontConfigurationAhead::Wait()
{
    if (reader_.joinable()) {
        reader_.join();
    }
}

} // namespace lumostake
