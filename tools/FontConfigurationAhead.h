#pragma once

#include <pthread.h>

namespace lumostake {

// The user's font configuration (fontconfig's files and its cache of the
// fonts installed) read on a thread of its own, from the launcher's start
// while the program and the toolkit's libraries are loaded. The toolkit asks
// fontconfig for it when it first looks for a font and then finds it read;
// when fontconfig cannot be loaded here or the thread cannot be started, the
// toolkit reads it itself.
class FontConfigurationAhead {
public:
    FontConfigurationAhead();
    ~FontConfigurationAhead();
    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;

    // Returns once the configuration is read (at once when it is).
    void Wait();

private:
    pthread_t reader_{};
    bool reading_ = false;
};

} // namespace lumostake
