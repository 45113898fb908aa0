#pragma once

#include <thread>

namespace lumostake {

// The user's font configuration (fontconfig's files and its cache of the
// fonts installed) read on a thread of its own, from the launcher's start
// while the program and the toolkit's libraries are loaded. The toolkit asks
// fontconfig for it when it first looks for a font and then finds it read;
// when the thread cannot be started the toolkit reads it itself.
class FontConfigurationAhead {
public:
    FontConfigurationAhead();
    ~FontConfigurationAhead();
    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;

    // Returns once the configuration is read (at once when it is).
    void Wait();

private:
    std::thread reader_;
};

} // namespace lumostake
