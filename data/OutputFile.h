// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lumostake {

// The rules for every file the two programs write besides the draw history
// (the headless tool's trace, PNG image and CSV export; the desktop
// program's pictures and exports).

// What an output may be besides a regular file or a name of no file yet.
enum class OtherOutputs {
    // A device, a pipe, a terminal: written to directly, as a shell's
    // redirection does (the headless tool).
    WrittenTo,
    // Refused, so that nothing waits for a reader or a device (the desktop
    // program, which must never block).
    Refused,
};

struct OutputRules {
    // The draw history store (as given; its links are followed), whose file
    // and companions no output may replace; empty for none.
    std::string store;
    OtherOutputs others = OtherOutputs::WrittenTo;
};

// Whether two names stand for the same file, through any path or symbolic
// link; a name of no file yet stands for the file it would create.
bool SameFile(const std::string& a, const std::string& b);

// Why the output name may not be written because it is the draw history
// store or one of its companions (its backup, its lock, the files a save
// writes, an invalid store kept aside: data/HistoryFile.h), by its name in
// the store's folder or as another name of one of them (a hard or symbolic
// link): "cannot write NAME: it is the backup of the draw history store
// STORE". Nothing when it is none of them, or store is empty.
std::optional<std::string> StoreFileProblem(const std::string& name, const std::string& store);

// One output file (the headless tool's trace, PNG image or CSV export; the
// desktop program's picture or export):
// - "-": standard output, written as it comes;
// - a regular file, or a name where none is yet: replaced whole or not at
//   all, through a temporary file beside it that is flushed and renamed over
//   it once everything was written (a symbolic link is followed, so the link
//   stays a link and its target is replaced; the mode of a replaced file is
//   kept);
// - anything else (a device such as /dev/null, a pipe, a terminal): written
//   to directly, never replaced.
class OutputFile {
public:
    // Standard output.
    static std::unique_ptr<OutputFile> StandardOutput();
    // Takes what it is given and keeps nothing.
    static std::unique_ptr<OutputFile> Nowhere();
    // The file named, made ready at once (its temporary file created, or the
    // device opened), so that an output that can never be written (a
    // folder, a missing folder, a file the user may not write, the store or
    // one of its companions, anything but a regular file when rules refuse
    // it) is found before anything runs; nullptr and why in problem when it
    // cannot be.
    static std::unique_ptr<OutputFile> Open(const std::string& name, const OutputRules& rules, std::string& problem);

    // Removes the temporary file of an output that was not committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes bytes; false, and why in problem, when they could not be.
    bool Write(std::string_view bytes, std::string& problem);
    // Ends the output: a temporary file is flushed and renamed over the file.
    bool Commit(std::string& problem);

private:
    enum class Kind { Nowhere, Direct, Replaced };
    OutputFile(Kind kind, std::string name)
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

// Writes bytes as the output name, whole (OutputFile::Open, Write, Commit);
// why not, when they were not written.
std::optional<std::string> WriteOutput(const std::string& name, std::string_view bytes, const OutputRules& rules);

} // namespace lumostake
