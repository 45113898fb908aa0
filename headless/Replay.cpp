#include "headless/Replay.h"

#include "app/Program.h"
#include "headless/EventRunner.h"
#include "headless/HeadlessHost.h"
#include "headless/ReplayOptions.h"
#include "headless/ReplayOutput.h"
#include "headless/Script.h"
#include "raster/PngWriter.h"
#include "store/StoreAccess.h"
#include "views/Catalogue.h"

#include <cerrno>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace lumostake {

namespace {

constexpr int kSaveFailed = 1;
constexpr int kUsageError = 2;

int Refuse(const std::string& problem)
{
    std::cerr << "lumostake-cli: " << problem << "\n";
    return kUsageError;
}

// How the saves of the run end: a line of the trace each, and the reason of a
// failed one on standard error.
class SavesOfTheRun final : public SaveObserver {
public:
    SavesOfTheRun(std::string& trace, const StoreAccess& store)
        : lines_(trace)
        , store_(store)
    {
    }
    void SaveEnded(const SaveOutcome& outcome) override
    {
        lines_.SaveEnded(outcome);
        if (outcome.failure) {
            failed_ = true;
            std::cerr << "lumostake-cli: the draw of history index " << outcome.index << " was not saved in "
                      << store_.path() << ": " << *outcome.failure << "\n";
        }
    }
    bool failed() const { return failed_; }

private:
    SaveLines lines_;
    const StoreAccess& store_;
    bool failed_ = false;
};

// The whole script, from standard input or the file named; why not in
// problem.
std::optional<Script> LoadScript(const std::string& name, std::string& problem)
{
    const bool standardInput = name == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    const std::string shown = standardInput ? "from standard input" : name;
    if (fd < 0) {
        problem = "cannot read the script " + shown + ": " + ErrorText(errno);
        return std::nullopt;
    }
    Script script = ReadScript(fd);
    if (!standardInput) {
        ::close(fd);
    }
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
    return image == nullptr ? std::nullopt : EncodePng(image->view());
}

// The events of a script file, read whole before anything else is touched.
class ScriptFile final : public EventSource {
public:
    explicit ScriptFile(std::string name)
        : name_(std::move(name))
    {
    }
    bool Load(std::string& problem) override
    {
        script_ = LoadScript(name_, problem);
        return script_.has_value();
    }
    std::optional<Script> Events(const DrawHistory&, std::string&) override { return std::move(script_); }

private:
    std::string name_;
    std::optional<Script> script_;
};

} // namespace

int RunCli(int argc, char** argv)
{
    std::string problem;
    const std::optional<ReplayOptions> options = ParseReplayOptions(argc, argv, problem);
    if (!options) {
        return Refuse(problem);
    }
    ScriptFile script(options->script);
    return RunReplay(*options, script, true);
}

int RunReplay(const ReplayOptions& options, EventSource& source, bool traceByDefault)
{
    IgnoreFileSizeLimitSignal();

    // Everything that can make the command line fail is found before the
    // store is touched or any event runs.
    std::string problem;
    StoreAccess store = options.history ? StoreAccess::ForNamedFile(*options.history) : StoreAccess::ForUser();
    if (std::optional<std::string> same = SameFileProblem(options, store.path())) {
        return Refuse(*same);
    }
    if (!source.Load(problem)) {
        return Refuse(problem);
    }
    std::unique_ptr<ReplayOutput> pngOutput;
    if (options.png) {
        pngOutput = ReplayOutput::Open(*options.png, problem);
        if (!pngOutput) {
            return Refuse(problem);
        }
    }
    // With the picture on standard output the trace goes to --trace or
    // nowhere.
    std::unique_ptr<ReplayOutput> traceOutput = options.trace ? ReplayOutput::Open(*options.trace, problem)
        : options.png == "-" || !traceByDefault               ? ReplayOutput::Nowhere()
                                                              : ReplayOutput::StandardOutput();
    if (!traceOutput) {
        return Refuse(problem);
    }

    auto opened = store.Open();
    if (!opened.history) {
        return Refuse(opened.problem);
    }
    if (!opened.notice.empty()) {
        std::cerr << "lumostake-cli: " << opened.notice << "\n";
    }
    std::optional<Script> script = source.Events(*opened.history, problem);
    if (!script) {
        return Refuse(problem);
    }

    LocalClock localClock;
    std::unique_ptr<FixedClock> fixedClock;
    Clock* clock = &localClock;
    if (options.clock) {
        fixedClock = std::make_unique<FixedClock>(*options.clock);
        clock = fixedClock.get();
    }

    HeadlessHost host(options.png.has_value());
    SavesOfTheRun saves(host.trace(), store);
    Program program(host, store, *clock, AllWindows(), std::move(*opened.history));
    program.ObserveSaves(saves);
    host.Attach(program);
    program.Start();

    // The trace leaves after every event, so that it takes no memory.
    std::string& trace = host.trace();
    const auto flush = [&trace, &traceOutput, &problem] {
        const bool written = traceOutput->Write(trace, problem);
        trace.clear();
        return written;
    };
    if (!flush()) {
        return Refuse(problem);
    }
    for (const ScriptEvent& event : script->events) {
        if (!RunEvent(event, program, trace)) {
            flush();
            return Refuse("line " + std::to_string(event.lineNumber) + ": draw index out of range 0.."
                + std::to_string(program.state().drawCount() - 1) + ": " + event.text);
        }
        if (!flush()) {
            return Refuse(problem);
        }
    }

    if (pngOutput) {
        const std::optional<std::vector<std::uint8_t>> png = PngOf(host, program.state().activeKind);
        if (!png) {
            return Refuse("cannot write " + *options.png + ": the picture could not be made");
        }
        if (!pngOutput->Write(std::string_view(reinterpret_cast<const char*>(png->data()), png->size()), problem)
            || !pngOutput->Commit(problem)) {
            return Refuse(problem);
        }
    }
    if (!traceOutput->Commit(problem)) {
        return Refuse(problem);
    }
    return saves.failed() ? kSaveFailed : 0;
}

} // namespace lumostake
