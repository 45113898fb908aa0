// SPDX-License-Identifier: GPL-3.0-or-later
// Entered draws kept between runs: the headless tool saves through the data
// entry window, and a new process on the same store shows them in the views.

#include "data/HistoryFile.h"
#include "process/ReplaySupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumostake {
namespace {

using testing::HasLine;
using testing::Replay;
using testing::ReplayResult;
using testing::TempDir;
using Lines = std::vector<std::string>;

using testing::ClickOn;

const std::string kSaveNewDraw = testing::SaveNewDrawScript();

// Then the selector stands on row 182, the new draw; one back is history
// index 2214 (3 8 24 25 29 34), corrected to 4 8 24 25 29 34.
const std::string kSaveNewDrawAndCorrection
    = kSaveNewDraw + "press 1024\npress 1023\n" + ClickOn(3) + ClickOn(4) + "press 1000 @13\nstate\n";

ReplayResult ReplayOn(const std::string& store, const std::string& script)
{
    return Replay(script, "--clock 00:00:00.00 --history " + store);
}

std::string StateField(const Lines& lines, const std::string& field)
{
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->starts_with("state ")) {
            const std::size_t at = line->find(" " + field + "=");
            if (at == std::string::npos) {
                return "";
            }
            const std::size_t begin = at + field.size() + 2;
            return line->substr(begin, line->find(' ', begin) - begin);
        }
    }
    return "";
}

// The drawing lines of every run of internal command n on window kind, in order.
std::vector<Lines> InternalRuns(const Lines& lines, int kind, int n)
{
    std::vector<Lines> runs;
    const std::string begin = "internal " + std::to_string(kind) + " " + std::to_string(n);
    const std::string end = "end " + std::to_string(kind);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == begin) {
            Lines run;
            for (++i; i < lines.size() && lines[i] != end; ++i) {
                run.push_back(lines[i]);
            }
            runs.push_back(run);
        }
    }
    return runs;
}

// The characters of a text line.
std::string Chars(const std::string& line)
{
    return line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
}

// The six numbers that one ShowSelectedDraw of a date window writes in its
// boxes, as "n1 n2 ... n6".
std::string Boxes(const Lines& run)
{
    std::string numbers;
    for (const std::string& line : run) {
        if (line.starts_with("text ") && line.find(" 168 0xFF0000 ") != std::string::npos) {
            numbers += (numbers.empty() ? "" : " ") + std::to_string(std::stoi(Chars(line)));
        }
    }
    return numbers;
}

// The date line of one ShowSelectedDraw, without its centring blanks.
std::string DateLine(const Lines& run)
{
    for (const std::string& line : run) {
        if (line.starts_with("text 320 96 ")) {
            const std::string chars = Chars(line);
            const std::size_t first = chars.find_first_not_of(' ');
            return chars.substr(first, chars.find_last_not_of(' ') - first + 1);
        }
    }
    return "";
}

// The frequency analyzer's bars for counts of the 182-draw period, in the
// order it draws them (36 down to 1).
Lines Bars(const std::array<int, 37>& counts)
{
    const auto [lowest, highest] = std::minmax_element(counts.begin() + 1, counts.end());
    const int scale = std::max(1, 331 / (*highest - *lowest));
    Lines bars;
    for (int i = 36; i >= 1; --i) {
        const int x = 16 * i + 44;
        const int h = (counts[static_cast<std::size_t>(i)] - *lowest) * scale;
        bars.push_back("line " + std::to_string(x) + " 355 " + std::to_string(x) + " "
            + std::to_string(h == 0 ? 356 : 355 - h) + " solid 3 0x7F007F");
    }
    return bars;
}

Lines BarLines(const Lines& lines)
{
    Lines bars;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(bars), [](const std::string& line) {
        int x1 = 0;
        int x2 = 0;
        int top = 0;
        int end = 0;
        return std::sscanf(line.c_str(), "line %d 355 %d %d solid 3 0x7F007F%n", &x1, &x2, &top, &end) == 3
            && static_cast<std::size_t>(end) == line.size() && x1 == x2;
    });
    return bars;
}

// The counts of the 182 draws through February 26, 1997 (numbers 1..36).
constexpr std::array<int, 37> kShippedCounts = {0, 26, 35, 28, 44, 28, 25, 31, 32, 25, 28, 32, 25, 32, 28, 22, 30, 32,
    22, 24, 29, 26, 33, 29, 37, 35, 31, 29, 30, 35, 41, 35, 29, 31, 23, 31, 39};

// The skipping table's cells from one ShowSkippingTable: gap -> count.
std::map<int, int> Cells(const Lines& run)
{
    std::map<int, int> cells;
    for (const std::string& line : run) {
        int x = 0;
        int y = 0;
        int end = 0;
        if (std::sscanf(line.c_str(), "text %d %d 0x7F007F \"%n", &x, &y, &end) == 2 && end > 0) {
            cells[10 * ((y - 70) / 30) + (x - 147) / 40] = std::stoi(Chars(line));
        }
    }
    return cells;
}

// One store on which the new draw and the correction were saved, shared by
// the tests that read it from new processes.
class StoreFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<TempDir>();
        store_ = folder_->File("history.bin");
        saving_ = std::make_unique<ReplayResult>(ReplayOn(store_, kSaveNewDrawAndCorrection));
    }
    static void TearDownTestSuite()
    {
        saving_.reset();
        folder_.reset();
    }

    static std::unique_ptr<TempDir> folder_;
    static std::string store_;
    static std::unique_ptr<ReplayResult> saving_;
};

std::unique_ptr<TempDir> StoreFlow::folder_;
std::string StoreFlow::store_;
std::unique_ptr<ReplayResult> StoreFlow::saving_;

TEST_F(StoreFlow, TheEntryWindowSavesANewDrawAndACorrection)
{
    const Lines& lines = saving_->lines;
    ASSERT_EQ(saving_->status, 0) << saving_->err;
    const auto saved = std::find(lines.begin(), lines.end(), "saved 2215 1 9 17 25 33 36");
    ASSERT_NE(saved, lines.end());
    EXPECT_EQ(Lines(std::next(saved), std::next(saved, 3)), (Lines{"enable 7 1151", "close 13"}));
    const auto corrected = std::find(saved, lines.end(), "saved 2214 4 8 24 25 29 34");
    ASSERT_NE(corrected, lines.end());
    EXPECT_EQ(Lines(std::next(corrected), std::next(corrected, 3)), (Lines{"enable 7 1151", "close 13"}));
    EXPECT_EQ(StateField(lines, "activeKind"), "7");
    EXPECT_EQ(StateField(lines, "drawCount"), "2216");
    EXPECT_EQ(StateField(lines, "selectionBound"), "181");
    EXPECT_EQ(StateField(lines, "selectedDraw"), "2214");
    EXPECT_EQ(StateField(lines, "newDrawIndex"), "2216");

    // The store holds both; its backup the version between the two saves.
    const HistoryLoad store = LoadHistoryFile(store_);
    ASSERT_EQ(store.status, HistoryLoad::Status::Loaded) << store.reason;
    EXPECT_EQ(store.history.drawCount(), 2216);
    EXPECT_EQ(store.history.HistoryDraw(2215), (DrawRecord{{1, 9, 17, 25, 33, 36}}));
    EXPECT_EQ(store.history.HistoryDraw(2214), (DrawRecord{{4, 8, 24, 25, 29, 34}}));
    const HistoryLoad backup = LoadHistoryFile(store_ + ".bak");
    ASSERT_EQ(backup.status, HistoryLoad::Status::Loaded) << backup.reason;
    EXPECT_EQ(backup.history.drawCount(), 2216);
    EXPECT_EQ(backup.history.HistoryDraw(2214), (DrawRecord{{3, 8, 24, 25, 29, 34}}));
}

TEST_F(StoreFlow, ANewProcessReadsBothDraws)
{
    const ReplayResult next = ReplayOn(store_, "state\nrow 1\nrow 181\nrow 182\nrow 183\ndraw 2214\ndraw 2215\n");
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(StateField(next.lines, "drawCount"), "2216");
    // The oldest draw of the old ring (index 2033) has left it: row 1 is index 2034.
    EXPECT_TRUE(HasLine(next.lines, "row 1 2 7 17 27 34 35"));
    EXPECT_TRUE(HasLine(next.lines, "row 181 4 8 24 25 29 34"));
    EXPECT_TRUE(HasLine(next.lines, "row 182 1 9 17 25 33 36"));
    EXPECT_TRUE(HasLine(next.lines, "row 183 0 0 0 0 0 0"));
    EXPECT_TRUE(HasLine(next.lines, "draw 2214 4 8 24 25 29 34"));
    EXPECT_TRUE(HasLine(next.lines, "draw 2215 1 9 17 25 33 36"));
}

TEST_F(StoreFlow, TheFrequencyAnalyzerCountsBoth)
{
    // The built-in history: the counts of the shipped 182 draws.
    const ReplayResult builtin = ReplayOn(folder_->File("missing.bin"), "press 1000\n");
    ASSERT_EQ(builtin.status, 0) << builtin.err;
    EXPECT_EQ(BarLines(builtin.lines), Bars(kShippedCounts));

    // The new draw enters the period and index 2033 (4 8 9 18 27 30) leaves
    // it; the correction turns a 3 into a 4.
    std::array<int, 37> counts = kShippedCounts;
    for (int n : {1, 9, 17, 25, 33, 36}) {
        ++counts[static_cast<std::size_t>(n)];
    }
    for (int n : {4, 8, 9, 18, 27, 30}) {
        --counts[static_cast<std::size_t>(n)];
    }
    --counts[3];
    ++counts[4];
    const ReplayResult next = ReplayOn(store_, "press 1000\n");
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(HasLine(next.lines, "open 1 \"Frequency Analyzer\""));
    EXPECT_EQ(BarLines(next.lines), Bars(counts));
}

TEST_F(StoreFlow, TheDateSelectorsShowBoth)
{
    const ReplayResult next
        = ReplayOn(store_, "press 1006\npress 1024\npress 1013\npress 1007\npress 1029\npress 1024\n");
    ASSERT_EQ(next.status, 0) << next.err;

    // Data entry: row 182 is the new draw, row 181 the corrected one.
    const std::vector<Lines> entry = InternalRuns(next.lines, 7, 11115);
    ASSERT_EQ(entry.size(), 2u);
    EXPECT_EQ(DateLine(entry[0]), "Thursday February 27, 1997");
    EXPECT_EQ(Boxes(entry[0]), "1 9 17 25 33 36");
    EXPECT_EQ(DateLine(entry[1]), "Wednesday February 26, 1997");
    EXPECT_EQ(Boxes(entry[1]), "4 8 24 25 29 34");

    // Trend graph: from index 0, "Last Entered Draw" reaches the new draw.
    const std::vector<Lines> trend = InternalRuns(next.lines, 8, 11115);
    ASSERT_EQ(trend.size(), 3u);
    EXPECT_EQ(Boxes(trend[0]), "2 3 8 10 26 29");
    EXPECT_EQ(DateLine(trend[1]), "Thursday February 27, 1997");
    EXPECT_EQ(Boxes(trend[1]), "1 9 17 25 33 36");
    EXPECT_EQ(Boxes(trend[2]), "4 8 24 25 29 34");
}

TEST_F(StoreFlow, TheSkippingTableSeesBoth)
{
    // Past week, then the numbers 20, 3 and 4; then the whole history.
    const ReplayResult next = ReplayOn(store_, "press 1008\nmenu 105\nmenu 620\nmenu 603\nmenu 604\nmenu 106\n");
    ASSERT_EQ(next.status, 0) << next.err;
    const std::vector<Lines> runs = InternalRuns(next.lines, 9, 11117);
    ASSERT_EQ(runs.size(), 6u);
    // The week is now draws 2209..2215. Number 20 (in 2209, 2212, 2213): gaps
    // 1, 2, 0 and the open gap 2 (2214 and 2215 skipped).
    EXPECT_EQ(Cells(runs[2]), (std::map<int, int>{{0, 1}, {1, 1}, {2, 2}}));
    // Number 3 lost its drawing in 2214 to the correction: only the open gap
    // since 2203 is left.
    EXPECT_EQ(Cells(runs[3]), (std::map<int, int>{{12, 1}}));
    // Number 4 gained it: the gap since 2208, and the open gap of the new draw.
    EXPECT_EQ(Cells(runs[4]), (std::map<int, int>{{1, 1}, {5, 1}}));
    // The whole history is 2216 draws.
    EXPECT_TRUE(HasLine(runs[5], "text 200 7 0x00FFFF \"2216\""));
}

TEST(StoreFlowFailures, ALockedStoreGivesSaveFailedAndKeepsTheWindow)
{
    TempDir folder;
    const std::string store = folder.File("history.bin");
    const int lock = ::open((store + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    const ReplayResult run = ReplayOn(store, kSaveNewDraw + "state\nuncover 13\n");
    ::close(lock);
    // The script ran to its end, but a save failed.
    ASSERT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err,
        "lumostake-cli replay: " + store
            + " does not exist yet: the built-in history is used, and the first save creates it\n"
              "lumostake-cli replay: the draw of history index 2215 was not saved in "
            + store + ": the draw history is being saved by another copy of the analyzer (" + store
            + ".lock is locked)\n");
    const Lines& lines = run.lines;
    const auto failed = std::find(lines.begin(), lines.end(),
        "save-failed 2215 \"the draw history is being saved by another copy of the analyzer (" + store
            + ".lock is locked)\"");
    ASSERT_NE(failed, lines.end());
    EXPECT_EQ(std::find(failed, lines.end(), "close 13"), lines.end());
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("saved "); }), 0);
    EXPECT_EQ(StateField(lines, "activeKind"), "13");
    EXPECT_EQ(StateField(lines, "drawCount"), "2215");
    EXPECT_EQ(StateField(lines, "selectionBound"), "183");
    EXPECT_FALSE(std::filesystem::exists(store));

    // The window still holds the selection.
    const std::vector<Lines> shown = InternalRuns(lines, 13, 11118);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(HasLine(shown.back(), "text 291 77 0xFF0000 \" 36 \""));
    EXPECT_TRUE(HasLine(shown.back(), "text 62 114 0xFF0000 \"    Data is VALID and CAN be Saved   \""));
    EXPECT_TRUE(HasLine(shown.back(), "text 51 77 0xFF0000 \"  1 \""));
}

// Under a file-size limit smaller than the store the save fails with its
// reason; the tool is not killed and leaves no partial file.
TEST(StoreFlowFailures, ASaveOverTheFileSizeLimitFailsCleanly)
{
    TempDir folder;
    const std::string store = folder.File("history.bin");
    const testing::ToolRun run
        = testing::RunTool({"replay", "-", "--clock", "00:00:00.00", "--history", store}, kSaveNewDraw + "state\n", [] {
              const rlimit limit{4096, 4096};
              setrlimit(RLIMIT_FSIZE, &limit);
          });
    EXPECT_EQ(run.signal, 0) << "killed";
    EXPECT_NE(
        run.out.find("\nsave-failed 2215 \"cannot write " + store + ".new: File too large\"\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("state activeKind=13 "), std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"history.bin.lock"}));
}

// Without --history: a folder in place of the user's store cannot be read.
// The tool does not answer from the built-in history in its place: it says
// why, runs nothing and leaves the folder as it is.
TEST(StoreFlowFailures, AnUnreadableUserStoreStopsTheToolAndIsLeftAsItIs)
{
    TempDir home;
    const std::string store = home.File("lumostake/history.bin");
    std::filesystem::create_directories(store);
    const testing::ToolRun run = testing::RunTool({"replay", "-", "--clock", "00:00:00.00"}, kSaveNewDraw + "state\n",
        [&home] { setenv("XDG_DATA_HOME", home.path().c_str(), 1); });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
        "lumostake-cli replay: the draw history " + store
            + " cannot be read (it is a folder, not a file); nothing was done, since the built-in history would stand "
              "in for it\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(std::filesystem::is_directory(store));
    EXPECT_TRUE(std::filesystem::is_empty(store));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home.File("lumostake"))) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"history.bin"}));
}

TEST(StoreFlowFailures, AnInvalidNamedStoreStopsTheToolAndIsLeftAsItIs)
{
    TempDir folder;
    const std::string store = folder.File("history.bin");
    {
        std::FILE* file = std::fopen(store.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a draw history", file);
        std::fclose(file);
    }
    const ReplayResult run = ReplayOn(store, "state\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(store + ": 18 bytes are fewer than the 2190 of the header"), std::string::npos) << run.err;
    EXPECT_EQ(testing::ReadWhole(store), "not a draw history");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"history.bin"}));
}

TEST(StoreFlowFailures, AnInvalidUserStoreIsKeptAsideAndTheToolGoesOn)
{
    TempDir home;
    const std::string folder = home.File("lumostake");
    std::filesystem::create_directory(folder);
    const std::string store = folder + "/history.bin";
    {
        std::FILE* file = std::fopen(store.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a draw history", file);
        std::fclose(file);
    }
    {
        std::FILE* script = std::fopen(home.File("script").c_str(), "wb");
        ASSERT_NE(script, nullptr);
        std::fputs((kSaveNewDraw + "state\n").c_str(), script);
        std::fclose(script);
    }
    // Without --history the tool uses the user's own store.
    const std::string command = "XDG_DATA_HOME='" + home.path() + "' " + LUMOSTAKE_CLI + " replay '"
        + home.File("script") + "' --clock 00:00:00.00 >'" + home.File("out") + "' 2>'" + home.File("err") + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);

    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("history.bin.invalid-")) {
            aside.push_back(folder + "/" + name);
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::ReadWhole(aside[0]), "not a draw history");
    EXPECT_EQ(testing::ReadWhole(home.File("err")),
        "lumostake-cli replay: The draw history " + store
            + " is not valid (18 bytes are fewer than the 2190 of the header, the ring of 182 draws and 182 draws of "
              "history); it was kept as "
            + aside[0] + ", and the built-in history is used.\n");
    EXPECT_NE(testing::ReadWhole(home.File("out")).find("\nsaved 2215 1 9 17 25 33 36\n"), std::string::npos);
    const HistoryLoad saved = LoadHistoryFile(store);
    ASSERT_EQ(saved.status, HistoryLoad::Status::Loaded) << saved.reason;
    EXPECT_EQ(saved.history.drawCount(), 2216);
}

} // namespace
} // namespace lumostake
