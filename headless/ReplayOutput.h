#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lumostake {

// One output of the headless tool (the trace or the PNG image):
// - "-": standard output, written as it comes;
// - a regular file, or a name where none is yet: replaced whole or not at
//   all, through a temporary file beside it that is flushed and renamed over
//   it once everything was written (a symbolic link is followed, so the link
//   stays a link and its target is replaced; the mode of a replaced file is
//   kept);
// - anything else (a device such as /dev/null, a pipe, a terminal): written
//   to directly, never replaced.
class ReplayOutput {
public:
    // Standard output.
    static std::unique_ptr<ReplayOutput> StandardOutput();
    // Takes what it is given and keeps nothing.
    static std::unique_ptr<ReplayOutput> Nowhere();
    // The file named, made ready at once (its temporary file created, or the
    // device opened), so that an output that can never be written (a
    // folder, a missing folder) is found before anything runs; nullptr and
    // why in problem when it cannot be.
    static std::unique_ptr<ReplayOutput> Open(const std::string& name, std::string& problem);

    // Removes the temporary file of an output that was not committed.
    ~ReplayOutput();
    ReplayOutput(const ReplayOutput&) = delete;
    ReplayOutput& operator=(const ReplayOutput&) = delete;

    // Writes bytes; false, and why in problem, when they could not be.
    bool Write(std::string_view bytes, std::string& problem);
    // Ends the output: a temporary file is flushed and renamed over the file.
    bool Commit(std::string& problem);

private:
    enum class Kind { Nowhere, Direct, Replaced };
    ReplayOutput(Kind kind, std::string name)
        : kind_(kind)
        , name_(std::move(name))
    {
    }
    std::string Failure(const std::string& what, int error) const;

    Kind kind_;
    std::string name_; // as the user wrote it, for messages
    int fd_ = -1;
    bool owned_ = false; // fd_ is closed at the end
    std::string target_; // Replaced: the file replaced
    std::string temporary_; // Replaced: until it is renamed over target_
};

} // namespace lumostake
