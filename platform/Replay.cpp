/*
 * Replays a script of events against the program from the command line. RunCli reads the options
 * and the whole script, probes the outputs and opens the store before the first event runs, so
 * most problems end the run with nothing changed by the script. It then wires a Program to a
 * HeadlessHost and passes each event to RunEvent, which appends to the host's trace. The picture
 * and the trace are written at the end, through temporary files.
 */
#include "platform/Replay.h"

#include "app/Program.h"
#include "platform/HeadlessHost.h"
#include "platform/Script.h"
#include "platform/StoreAccess.h"
#include "views/ViewCatalog.h"

#include <QGuiApplication>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace lumostake {

namespace {

constexpr int kUsageError = 2;

// An empty optional means the option was not given: the history is then the user's store, the
// clock is the system's, no picture is made and the trace goes to standard output.
struct Options {
    std::string script;
    std::optional<std::string> history;
    std::optional<TimeOfDay> clock;
    std::optional<std::string> png;
    std::optional<std::string> trace;
};

const char* const kUsage
    = "usage: lumostake-cli replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC] [--png FILE] [--trace FILE]";

// Reads two digits at a position and refuses a value above max. The length is tested first, so the
// indexing stays inside the text. With max 59, "59" gives 5 * 10 + 9 = 59 and "60" gives nothing.
std::optional<int> TwoDigits(const std::string& text, std::size_t at, int max)
{
    if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9') {
        return std::nullopt;
    }
    const int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return value <= max ? std::optional<int>(value) : std::nullopt;
}

// The exact length of 11 makes the fixed positions below valid. "09:05:07.25" gives 9, 5, 7 and
// 25; "9:05:07.25" has 10 characters and is refused.
std::optional<TimeOfDay> ParseClock(const std::string& text)
{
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

std::optional<Options> ParseOptions(int argc, char** argv, std::string& problem)
{
    if (argc < 3 || std::string(argv[1]) != "replay") {
        problem = kUsage;
        return std::nullopt;
    }
    Options options;
    options.script = argv[2];
    // Options come in pairs of name and value, hence the step of two. When one is repeated, the
    // last value counts.
    for (int i = 3; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            problem = "option " + name + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[i + 1];
        if (name == "--history") {
            options.history = value;
        } else if (name == "--clock") {
            options.clock = ParseClock(value);
            if (!options.clock) {
                problem = "--clock " + value + ": expected HH:MM:SS.CC";
                return std::nullopt;
            }
        } else if (name == "--png") {
            options.png = value;
        } else if (name == "--trace") {
            options.trace = value;
        } else {
            problem = "unknown option " + name + "\n" + kUsage;
            return std::nullopt;
        }
    }
    return options;
}

// The local time of day of this machine.
class SystemClock final : public Clock {
public:
    TimeOfDay Now() override;
};

TimeOfDay SystemClock::Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // Nanoseconds to hundredths of a second: 250000000 gives 25, and the largest, 999999999, gives
    // 99.
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10000000)};
}

// An output file written whole at the end: first to a temporary file beside
// it, then renamed over it, so a failed run leaves no partial file.
class OutputFile {
public:
    explicit OutputFile(std::string path)
        : path_(std::move(path))
        , temporary_(path_ + ".partial")
    {
    }
    // Clears the temporary file on every way out of the run. After a successful Commit the name is
    // already gone, so the removal does nothing.
    ~OutputFile() { std::remove(temporary_.c_str()); }
    // A copy would remove the same temporary file a second time, possibly before the other had
    // committed it.
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Checks before the script runs that the file can be written.
    bool Probe(std::string& problem)
    {
        // Opening the temporary file shows that its folder accepts it. The empty file stays there
        // until it is overwritten or the destructor removes it.
        std::ofstream probe(temporary_, std::ios::binary | std::ios::trunc);
        if (!probe) {
            problem = "cannot write " + path_;
            return false;
        }
        return true;
    }
    const std::string& temporary() const { return temporary_; }
    bool Commit(std::string& problem)
    {
        // Both names are in the same folder, so the rename replaces the target in one step without
        // copying.
        if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
            problem = "cannot write " + path_;
            return false;
        }
        return true;
    }

private:
    std::string path_;
    std::string temporary_;
};

std::string StateLine(const ProgramState& s)
{
    std::ostringstream line;
    line << "state activeKind=" << s.activeKind << " testedNumber=" << s.testedNumber
         << " periodChoice=" << s.periodChoice << " drawCount=" << s.drawCount() << " selectedDraw=" << s.selectedDraw
         << " selectionBound=" << s.selectionBound << " newDrawIndex=" << s.newDrawIndex << " clickX=" << s.clickX
         << " clickY=" << s.clickY << " randomSet=";
    for (std::size_t i = 0; i < s.randomSet.size(); ++i) {
        // The cast makes each element print as a number and not as a character; the comma goes
        // before every element but the first, as in "3,7".
        line << (i == 0 ? "" : ",") << static_cast<int>(s.randomSet[i]);
    }
    return line.str();
}

std::string RecordLine(const char* name, int index, const DrawRecord& record)
{
    std::string line = std::string(name) + " " + std::to_string(index);
    for (std::uint8_t n : record.numbers) {
        line += " " + std::to_string(n);
    }
    return line;
}

// Runs one event; false when the line turns out unreadable when it runs.
bool RunEvent(const ScriptEvent& event, Program& program, HeadlessHost& host, std::string& trace)
{
    const ProgramState& state = program.state();
    // Without a window in the event, the target is the window active now, not at the start, so a
    // script can follow the windows that its earlier events opened.
    const WindowKind target = static_cast<WindowKind>(event.kind.value_or(state.activeKind));
    bool reached = true;
    switch (event.type) {
    case ScriptEvent::Type::Press:
        // Once the program has ended, the input is not passed on and the event counts as ignored.
        reached = !program.Ended() && program.PressButton(target, event.id);
        break;
    case ScriptEvent::Type::Menu:
        reached = !program.Ended() && program.ChooseMenuItem(target, event.id);
        break;
    case ScriptEvent::Type::Click:
        reached = !program.Ended() && program.Click(target, event.x, event.y);
        break;
    case ScriptEvent::Type::Uncover:
        reached = !program.Ended() && host.Uncover(target);
        break;
    case ScriptEvent::Type::CloseMain:
        reached = program.CloseMain();
        break;
    case ScriptEvent::Type::State:
        trace += StateLine(state) + "\n";
        break;
    case ScriptEvent::Type::Row:
        trace += RecordLine("row", event.id, state.recentDraws.Row(event.id)) + "\n";
        break;
    case ScriptEvent::Type::Draw:
        // Reading the script could not check this, because the number of draws is known only now.
        // With 10 draws, 0 to 9 are accepted. A negative index cannot arrive, since the reader
        // takes digits only.
        if (event.id >= state.drawCount()) {
            return false;
        }
        trace += RecordLine("draw", event.id, state.history.HistoryDraw(event.id)) + "\n";
        break;
    }
    if (!reached) {
        // An event that did not reach its target is noted in the trace but does not stop the run.
        trace += "ignored " + event.text + "\n";
    }
    host.PaintPending();
    return true;
}

} // namespace

int RunCli(int argc, char** argv)
{
    IgnoreFileSizeLimitSignal();
    std::string problem;
    const std::optional<Options> options = ParseOptions(argc, argv, problem);
    if (!options) {
        std::cerr << "lumostake-cli: " << problem << "\n";
        return kUsageError;
    }

    Script script;
    if (options->script == "-") {
        script = ReadScript(std::cin);
    } else {
        std::ifstream in(options->script);
        if (!in) {
            std::cerr << "lumostake-cli: cannot read the script " << options->script << "\n";
            return kUsageError;
        }
        script = ReadScript(in);
    }
    // Checked before any event runs: a bad last line stops the whole script, not just its tail.
    if (script.error) {
        std::cerr << "lumostake-cli: line " << script.error->lineNumber << ": " << script.error->what << ": "
                  << script.error->line << "\n";
        return kUsageError;
    }

    // These live until RunCli returns, so each early return below also removes the temporary
    // files.
    std::unique_ptr<OutputFile> pngFile;
    std::unique_ptr<OutputFile> traceFile;
    if (options->png) {
        pngFile = std::make_unique<OutputFile>(*options->png);
        if (!pngFile->Probe(problem)) {
            std::cerr << "lumostake-cli: " << problem << "\n";
            return kUsageError;
        }
    }
    if (options->trace) {
        traceFile = std::make_unique<OutputFile>(*options->trace);
        if (!traceFile->Probe(problem)) {
            std::cerr << "lumostake-cli: " << problem << "\n";
            return kUsageError;
        }
    }

    StoreAccess store = options->history ? StoreAccess::ForNamedFile(*options->history) : StoreAccess::ForUser();
    auto opened = store.Open();
    if (!opened.history) {
        std::cerr << "lumostake-cli: " << opened.problem << "\n";
        return kUsageError;
    }
    // A notice does not stop the run. It goes to the error stream, which keeps standard output for
    // the trace.
    if (!opened.notice.empty()) {
        std::cerr << "lumostake-cli: " << opened.notice << "\n";
    }

    // Rendering needs a GUI application; the offscreen platform needs no display.
    std::unique_ptr<QGuiApplication> gui;
    if (options->png) {
        // Must be set before the application is constructed, because Qt chooses its platform then.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The toolkit's own notices (no runtime folder and the like) are not
        // the tool's output.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) {
                std::cerr << "lumostake-cli: " << message.toStdString() << "\n";
            }
        });
        // QGuiApplication keeps referring to these arguments for its whole life, so they are
        // static and not temporaries.
        static int guiArgc = 1;
        static char guiName[] = "lumostake-cli";
        static char* guiArgv[] = {guiName, nullptr};
        gui = std::make_unique<QGuiApplication>(guiArgc, guiArgv);
    }

    SystemClock systemClock;
    std::unique_ptr<FixedClock> fixedClock;
    // Both clocks are declared before the host, so whichever is chosen outlives it.
    Clock* clock = &systemClock;
    if (options->clock) {
        fixedClock = std::make_unique<FixedClock>(*options->clock);
        clock = fixedClock.get();
    }

    // The callback holds the store by reference; the store is declared earlier and so outlives the
    // host.
    HeadlessHost host(
        *clock, [&store](const DrawHistory& history) { return store.Write(history); }, options->png.has_value());
    // Program and host need each other: the host is built first, the program on it, and Attach
    // closes the circle before Start. The history is moved out of opened here and must not be read
    // from it afterwards.
    Program program(host, &MakeStandardView, std::move(*opened.history));
    host.Attach(program);
    program.Start();
    host.PaintPending();

    // A reference to the host's own text, so what RunEvent appends is what gets written below.
    std::string& trace = host.trace();
    for (const ScriptEvent& event : script.events) {
        if (!RunEvent(event, program, host, trace)) {
            std::cerr << "lumostake-cli: line " << event.lineNumber << ": draw index out of range 0.."
                      << program.state().drawCount() - 1 << ": " << event.text << "\n";
            // Without a trace file, the lines gathered so far are still printed. With one, nothing
            // is committed and an earlier file at that path stays.
            if (!traceFile) {
                std::cout << trace << std::flush;
            }
            return kUsageError;
        }
    }

    if (pngFile) {
        // The picture shows the window active after the last event. The format is named because
        // the temporary name ends in ".partial", which tells Qt nothing. Commit is reached only
        // after a successful save.
        const QImage* image = host.Image(program.state().activeKind);
        if (image == nullptr || !image->save(QString::fromStdString(pngFile->temporary()), "PNG")
            || !pngFile->Commit(problem)) {
            std::cerr << "lumostake-cli: cannot write " << *options->png << "\n";
            return kUsageError;
        }
    }
    if (traceFile) {
        std::ofstream out(traceFile->temporary(), std::ios::binary | std::ios::trunc);
        out << trace;
        // Closing flushes the buffer, so a late write error shows in the test below, before the
        // rename.
        out.close();
        if (!out || !traceFile->Commit(problem)) {
            std::cerr << "lumostake-cli: " << problem << "\n";
            return kUsageError;
        }
    } else {
        std::cout << trace << std::flush;
    }
    return 0;
}

} // namespace lumostake
