// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless/Replay.h"

#include "app/Program.h"
#include "app/StoreAccess.h"
#include "data/OutputFile.h"
#include "headless/EventRunner.h"
#include "headless/HeadlessHost.h"
#include "headless/ReplayOptions.h"
#include "headless/Script.h"
#include "headless/VerbHistory.h"
#include "raster/PngWriter.h"
#include "views/Catalogue.h"

#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace lumostake {

namespace {

constexpr int kSaveFailed = 1;
constexpr int kNothingDone = 2;

// How the saves of the run end: a line of the trace each, and the reason of a
// failed one on standard error; the draws saved are kept, for a run that
// stops after them.
class SavesOfTheRun final : public SaveObserver {
public:
    SavesOfTheRun(std::string& trace, const StoreAccess& store, std::string_view verb)
        : lines_(trace)
        , store_(store)
        , verb_(verb)
    {
    }
    void SaveEnded(const SaveOutcome& outcome) override
    {
        lines_.SaveEnded(outcome);
        if (outcome.failure) {
            failed_ = true;
            SayForVerb(verb_,
                "the draw of history index " + std::to_string(outcome.index) + " was not saved in " + store_.path()
                    + ": " + *outcome.failure);
        } else {
            saved_.push_back(outcome);
        }
    }
    bool failed() const { return failed_; }
    bool savedAny() const { return !saved_.empty(); }
    // "the draw of history index 2215 (1 9 17 25 33 36) was saved in STORE".
    std::string SavedText() const
    {
        std::string text = saved_.size() == 1 ? "the draw of history index " : "the draws of history indices ";
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            text += (i == 0 ? "" : ", ") + std::to_string(saved_[i].index) + " (" + DrawRecordText(saved_[i].record)
                + ")";
        }
        return text + (saved_.size() == 1 ? " was" : " were") + " saved in " + store_.path();
    }

private:
    SaveLines lines_;
    const StoreAccess& store_;
    std::string_view verb_;
    std::vector<SaveOutcome> saved_;
    bool failed_ = false;
};

// The whole script, from standard input or the file named; why not in
// problem.
std::optional<Script> LoadScript(const std::string& name, std::string& problem)
{
    const bool standardInput = name == "-";
    // O_NOCTTY keeps a terminal named as the script from becoming the controlling terminal of the
    // process.
    const int fd = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    const std::string shown = standardInput ? "from standard input" : name;
    if (fd < 0) {
        problem = "cannot read the script " + shown + ": " + ErrorText(errno);
        return std::nullopt;
    }
    Script script = ReadScript(fd);
    // Standard input was not opened here and stays open. A named file is closed before the result
    // is looked at, so the returns below leave no descriptor behind.
    if (!standardInput) {
        ::close(fd);
    }
    // A failure is a read that went wrong and has no line to name; an error below is tied to one
    // line, which the message quotes with its number.
    if (script.failure) {
        problem = "cannot read the script " + shown + ": " + *script.failure;
        return std::nullopt;
    }
    if (script.error) {
        problem = "line " + std::to_string(script.error->lineNumber) + ": " + script.error->what + ": "
            + script.error->line;
        return std::nullopt;
    }
    return script;
}

// The client area of the window the user works in, as PNG bytes.
std::optional<std::vector<std::uint8_t>> PngOf(const HeadlessHost& host, WindowKind kind)
{
    const ClientImage* image = host.Image(kind);
    // A window without an image gives nothing, and the caller reports that in the same words as a
    // picture that could not be encoded.
    return image == nullptr ? std::nullopt : EncodePng(image->view());
}

// The program's run on the events, once everything of the command line was
// found usable; the exit status.
int RunEvents(const ReplayOptions& options, StoreAccess& store, DrawHistory history, const Script& script,
    OutputFile& traceOutput, OutputFile* pngOutput)
{
    LocalClock localClock;
    std::unique_ptr<FixedClock> fixedClock;
    Clock* clock = &localClock;
    if (options.clock) {
        fixedClock = std::make_unique<FixedClock>(*options.clock);
        clock = fixedClock.get();
    }

    HeadlessHost host(pngOutput != nullptr);
    SavesOfTheRun saves(host.trace(), store, options.verb);
    // A run that stops says why; after a save it also names what was saved,
    // and exits 1: status 2 says that nothing was done.
    const auto stop = [&options, &saves](const std::string& problem) {
        SayForVerb(options.verb, problem);
        if (!saves.savedAny()) {
            return kNothingDone;
        }
        SayForVerb(options.verb, saves.SavedText() + " before the run stopped");
        return kSaveFailed;
    };
    try {
        Program program(host, store, *clock, AllWindows(), std::move(history));
        program.ObserveSaves(saves);
        host.Attach(program);
        program.Start();

        // The trace leaves after every event, so that it takes no memory.
        std::string& trace = host.trace();
        std::string problem;
        const auto flush = [&trace, &traceOutput, &problem] {
            const bool written = traceOutput.Write(trace, problem);
            trace.clear();
            return written;
        };
        if (!flush()) {
            return stop(problem);
        }
        for (const ScriptEvent& event : script.events) {
            if (!RunEvent(event, program, trace)) {
                flush();
                return stop("line " + std::to_string(event.lineNumber) + ": draw index out of range 0.."
                    + std::to_string(program.state().drawCount() - 1) + ": " + event.text);
            }
            if (!flush()) {
                return stop(problem);
            }
        }

        if (pngOutput != nullptr) {
            const std::optional<std::vector<std::uint8_t>> png = PngOf(host, program.state().activeKind);
            if (!png) {
                return stop("cannot write " + *options.png + ": the picture could not be made");
            }
            if (!pngOutput->Write(std::string_view(reinterpret_cast<const char*>(png->data()), png->size()), problem)
                || !pngOutput->Commit(problem)) {
                return stop(problem);
            }
        }
        if (!traceOutput.Commit(problem)) {
            return stop(problem);
        }
    } catch (const std::bad_alloc&) {
        return stop("there is not enough memory to go on");
    }
    return saves.failed() ? kSaveFailed : 0;
}

} // namespace

bool ScriptFile::Load(std::string& problem)
{
    script_ = LoadScript(name_, problem);
    return script_.has_value();
}

int RunReplay(const ReplayOptions& options, EventSource& source, bool traceByDefault)
{
    IgnoreFileSizeLimitSignal();
    const auto refuse = [&options](const std::string& problem) {
        SayForVerb(options.verb, problem);
        return kNothingDone;
    };

    // Everything that can make the command line fail is found before the
    // store is touched or any event runs.
    std::string problem;
    StoreAccess store = options.history ? StoreAccess::ForNamedFile(*options.history) : StoreAccess::ForUser();
    if (std::optional<std::string> same = SameFileProblem(options, store.path())) {
        return refuse(*same);
    }
    if (!source.Load(problem)) {
        return refuse(problem);
    }
    const OutputRules rules{store.path(), OtherOutputs::WrittenTo};
    std::unique_ptr<OutputFile> pngOutput;
    if (options.png) {
        pngOutput = OutputFile::Open(*options.png, rules, problem);
        if (!pngOutput) {
            return refuse(problem);
        }
    }
    // With the picture on standard output the trace goes to --trace or
    // nowhere.
    std::unique_ptr<OutputFile> traceOutput = options.trace ? OutputFile::Open(*options.trace, rules, problem)
        : options.png == "-" || !traceByDefault             ? OutputFile::Nowhere()
                                                            : OutputFile::StandardOutput();
    if (!traceOutput) {
        return refuse(problem);
    }

    int status = 0;
    std::optional<DrawHistory> history = OpenVerbHistory(options.verb, store, options.use, status);
    if (!history) {
        return status;
    }
    std::optional<Script> script = source.Events(*history, problem);
    if (!script) {
        return refuse(problem);
    }
    return RunEvents(options, store, std::move(*history), *script, *traceOutput, pngOutput.get());
}

} // namespace lumostake
