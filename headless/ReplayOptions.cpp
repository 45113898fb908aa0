// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless/ReplayOptions.h"

#include "data/OutputFile.h"

#include <utility>
#include <vector>

namespace lumostake {

namespace {

// Turns the text of a clock option into a time of day, and finds two names on a command line that
// lead to the same file. ParseClock settles length and separators first, then has TwoDigits read
// the four numbers. SameFileProblem gathers the names that stand for files and compares them pair
// by pair.
std::optional<int> TwoDigits(const std::string& text, std::size_t at, int max)
{
    if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9') {
        return std::nullopt;
    }
    const int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return value <= max ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<TimeOfDay> ParseClock(const std::string& text)
{
    // The fixed length keeps the reads below inside the text: 09:05:00.00 gives 9, 5, 0 and 0,
    // while 9:05:00.00 has 10 characters and is refused.
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') {
        return std::nullopt;
    }
    auto h = TwoDigits(text, 0, 23);
    auto m = TwoDigits(text, 3, 59);
    auto s = TwoDigits(text, 6, 59);
    auto c = TwoDigits(text, 9, 99);
    if (!h || !m || !s || !c) {
        return std::nullopt;
    }
    return TimeOfDay{*h, *m, *s, *c};
}

std::optional<std::string> SameFileProblem(const ReplayOptions& options, const std::string& store)
{
    struct Named {
        std::string role;
        std::string name;
    };
    std::vector<Named> files;
    if (!options.script.empty() && options.script != "-") {
        files.push_back({"the script", options.script});
    }
    if (!store.empty()) {
        files.push_back({options.history ? "--history" : "the draw history " + store, store});
    }
    for (const auto& [role, name] : {std::pair{"--png", options.png}, std::pair{"--trace", options.trace}}) {
        // A "-" is a stream, not a file, so it is left out of the comparison.
        if (name && *name != "-") {
            files.push_back({role, *name});
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (SameFile(files[i].name, files[j].name)) {
                return files[i].role + " and " + files[j].role + " name the same file (" + files[j].name + ")";
            }
        }
    }
    return std::nullopt;
}

} // namespace lumostake
