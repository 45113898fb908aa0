// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StoreAccess.h"
#include "cli/Arguments.h"
#include "cli/StoreOption.h"
#include "cli/Verb.h"
#include "cli/VerbContext.h"
#include "data/HistoryCsv.h"
#include "data/ImportText.h"

#include <array>
#include <cstdio>
#include <new>

#include <unistd.h>

namespace lumostake {

namespace {

// Brings draws from a file into the history, with one save at the end or none. RunImport reads the
// options, refuses a file that is the store, loads the text and opens the history. Import then
// plans the changes, prints the summary, reports problems, applies the plan in memory and writes
// the store. Nothing is written to the store before the plan is free of problems, and once it is
// written the result is 0, whatever happens to the last message.
constexpr std::array<OptionRule, 4> kOptions = {{
    kHistoryOption,
    {"--dry-run", false},
    {"--correct", false},
    {"--date-format"},
}};

std::string ImportHelp()
{
    return "Adds the draws of a CSV file to the draw history, or corrects draws it holds,\n"
           "all in one save of the store or not at all. The file is what export writes,\n"
           "or a date and six numbers a line (2026-12-23,3,8,24,25,29,34), with \",\",\n"
           "\";\", a tab or blanks between the fields, the numbers in any order, an\n"
           "optional header line, and blank lines and lines starting with \"#\" skipped.\n"
           "Six empty fields are a day whose numbers were not recorded. The new draws\n"
           "must continue the history day after day; a date the history holds with the\n"
           "same numbers is unchanged, so importing a file twice is harmless.\n"
           "\n"
           "Every line is checked first. The summary (how many draws are new, unchanged\n"
           "and corrected, and their dates) goes to standard output, and after the save\n"
           "a line of what was stored; every problem goes to standard error with its\n"
           "line number, the line and why (the first 1,000 of them; the others are\n"
           "counted), then their count, and a file with any problem changes nothing.\n"
           "\n"
           "  FILE|-               the file of draws (at most 16 MiB); - is standard\n"
           "                       input\n"
           "  --dry-run            checks the file and says what importing it would do,\n"
           "                       and changes nothing\n"
           "  --correct            a draw of the last 182 that the file gives with other\n"
           "                       numbers is corrected; without it that is a problem\n"
           "  --date-format ymd|dmy|mdy\n"
           "                       every date of the file is year, month, day (ymd), day,\n"
           "                       month, year (dmy) or month, day, year (mdy), with \"-\",\n"
           "                       \".\" or \"/\" between; without it YYYY-MM-DD,\n"
           "                       DD.MM.YYYY and MM/DD/YYYY are each read by their shape\n"
           "  --history FILE       the draw history to change; without it the desktop\n"
           "                       program's own store. A FILE that does not exist yet\n"
           "                       is the built-in history, and the import creates it.\n"
           "\n"
           "Exit status: 0 when the draws were imported, or the file was checked with\n"
           "--dry-run, or it changes nothing; 2 when the file has problems, or for a\n"
           "command line that cannot be carried out, a file that cannot be read, a\n"
           "draw history that cannot be used or not memory enough to check the file\n"
           "(nothing is changed then); 1 when the history could not be saved (the\n"
           "store is then as it was), or when the desktop program's store is there but\n"
           "cannot be read.\n";
}

// The names are matched exactly, so YMD gives nothing; RunImport turns that into a refusal.
std::optional<DateForm> DateFormOf(const std::string& name)
{
    if (name == "ymd") {
        return DateForm::YearMonthDay;
    }
    if (name == "dmy") {
        return DateForm::DayMonthYear;
    }
    if (name == "mdy") {
        return DateForm::MonthDayYear;
    }
    return std::nullopt;
}

// Zero takes the plural: 0 problems, 1 problem, 2 problems.
std::string Counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Checks the text against the history and, unless it is a dry run, stores
// what it changes; the exit status.
int Import(VerbContext& verb, const std::string& text, const std::string& shown, DrawHistory& history,
    const ImportOptions& options, bool dryRun)
{
    const ImportPlan plan = PlanImport(text, history, options);
    // The summary goes out before the problems are looked at, so a faulty file gets one too. If it
    // cannot be written the run ends here, with nothing saved.
    if (const int status = verb.WriteOutput(SummaryText(plan.summary) + "\n"); status != 0) {
        return status;
    }
    if (!plan.Clean()) {
        for (const ImportProblem& each : plan.problems) {
            verb.Say(shown + ": " + ProblemText(each));
        }
        // plan.problems may be shorter than the full count: with 1,200 problems and 1,000 kept,
        // this line tells of the other 200 and the next message gives 1,200 from problemCount.
        if (std::string more = MoreProblemsText(plan, plan.problems.size()); !more.empty()) {
            verb.Say(shown + ": " + more);
        }
        verb.Say(Counted(plan.problemCount, "problem", "problems") + " in " + shown + "; nothing was imported");
        return 2;
    }
    // Because this comes after the problem check, a dry run of a faulty file still ends with 2. A
    // file that changes nothing leaves without a save.
    if (dryRun || !plan.ChangesHistory()) {
        return 0;
    }
    // This changes the history in memory; the store has not been written yet when it refuses.
    if (std::optional<std::string> refused = ApplyImport(plan, history)) {
        verb.Say("nothing was imported: " + *refused);
        return 1;
    }
    StoreAccess& store = verb.Store();
    // A value here is the reason for a failure; an empty optional means the draws are saved.
    if (std::optional<std::string> failed = store.Write(history)) {
        verb.Say("the draws were not saved: " + *failed);
        return 1;
    }
    // The draws are stored: whatever happens now, the status says so.
    try {
        // A bad_alloc that left this block would reach the handler in RunImport, which says that
        // nothing was imported. That would be false by now, so it is caught here.
        std::string problem;
        if (!WriteStandardOutput(StoredText(plan, history, store.KeptBackup()) + "\n", problem)) {
            verb.Say("the draws were saved, but " + problem);
        }
    } catch (const std::bad_alloc&) {
        // A fixed text needs no string to be built, so this can still be said when memory has run
        // out.
        std::fputs("lumostake-cli import: the draws were saved\n", stderr);
    }
    return 0;
}

int RunImport(VerbContext& verb)
{
    std::string problem;
    const std::string* given = verb.OneArgument("file of draws", "file", problem);
    if (given == nullptr) {
        return verb.RefuseCommandLine(problem);
    }
    const std::string& file = *given;
    ImportOptions options;
    // The two flags carry no value, so being present is all that counts.
    options.corrections = verb.Find("--correct") != nullptr;
    options.allowCorrections = "give --correct";
    if (const std::string* form = verb.Find("--date-format")) {
        // options.dates is set only when the option is given; otherwise it keeps its default, and
        // dates are read by their shape.
        const std::optional<DateForm> dates = DateFormOf(*form);
        if (!dates) {
            return verb.RefuseCommandLine("--date-format " + *form + ": expected ymd, dmy or mdy");
        }
        options.dates = *dates;
    }
    const bool dryRun = verb.Find("--dry-run") != nullptr;

    // This comes before any reading, so a store named as its own import file is refused at once.
    if (std::optional<std::string> role = verb.StoreNamedBy(file)) {
        return verb.Refuse("the file of draws and " + *role + " name the same file (" + file + ")");
    }
    // Built before the try block, so that the handler at the end can name the file too.
    const std::string shown = file == "-" ? "standard input" : file;
    // A file whose check takes more memory than there is imports nothing:
    // nothing is saved before the check is done.
    try {
        // The text is read before the history is opened, so a file that cannot be read is refused
        // without OpenHistory being called.
        const ImportText read
            = file == "-" ? ReadImportStream(STDIN_FILENO, shown) : ReadImportFile(file, ImportSource::AnyFile);
        if (!read.text) {
            return verb.Refuse(read.problem);
        }
        int status = 0;
        // HistoryUse::Save sets this apart from the plain OpenHistory call of export, and a dry
        // run passes it too. The optional is not const, as ApplyImport changes the history in
        // place.
        std::optional<DrawHistory> history = verb.OpenHistory(status, HistoryUse::Save);
        if (!history) {
            return status;
        }
        return Import(verb, *read.text, shown, *history, options, dryRun);
    } catch (const std::bad_alloc&) {
        // Unwinding has already destroyed the file text, the plan and the history when this runs,
        // so their memory is free again for building the message.
        return verb.Refuse("there is not enough memory to import " + shown + "; nothing was imported");
    }
}

} // namespace

// The true is the same as for check: this command takes a plain word, the file, besides its
// options.
extern const Verb kImportVerb{
    "import",
    "add or correct draws from a CSV file, all in one save",
    "import FILE|- [--history FILE] [--dry-run] [--correct] [--date-format ymd|dmy|mdy]",
    kOptions,
    true,
    &ImportHelp,
    &RunImport,
};

} // namespace lumostake
