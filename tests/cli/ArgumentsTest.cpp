// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Arguments.h"
#include "cli/VerbTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lumostake {
namespace {

// The false marks an option that takes no value, so the word after --dry-run is read on its own.
constexpr OptionRule kRules[] = {{"--number"}, {"--png"}, {"--dry-run", false}};

// Reads the words as the arguments after a verb.
std::optional<Arguments> Read(std::vector<std::string> words, std::string& problem)
{
    // The program's name and the verb come first, as on a real command line; neither turns up
    // among the positionals.
    words.insert(words.begin(), {"lumostake-cli", "verb"});
    std::vector<char*> argv;
    argv.reserve(words.size());
    // The pointers lead into the strings of words, so words must not grow or change from here
    // until the call returns. There is no null pointer at the end of argv; the count alone bounds
    // it.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    return ReadArguments(static_cast<int>(argv.size()), argv.data(), kRules, problem);
}

TEST(ReadArguments, PositionalsOptionsAndFlags)
{
    std::string problem;
    // Takes a value both as the next word and after "=". A lone dash is a positional, and "more"
    // is not swallowed by the flag before it.
    const std::optional<Arguments> arguments
        = Read({"trend", "--number", "7", "-", "--png=out.png", "--dry-run", "more"}, problem);
    ASSERT_TRUE(arguments) << problem;
    EXPECT_EQ(arguments->positional, (std::vector<std::string>{"trend", "-", "more"}));
    ASSERT_NE(arguments->Find("--number"), nullptr);
    EXPECT_EQ(*arguments->Find("--number"), "7");
    EXPECT_EQ(*arguments->Find("--png"), "out.png");
    EXPECT_EQ(*arguments->Find("--dry-run"), "");
    // A value is taken as it stands, also when it starts with a dash.
    const std::optional<Arguments> dashed = Read({"--png", "-", "--number", "-3"}, problem);
    ASSERT_TRUE(dashed) << problem;
    EXPECT_EQ(*dashed->Find("--png"), "-");
    EXPECT_EQ(*dashed->Find("--number"), "-3");
    EXPECT_TRUE(dashed->positional.empty());
}

TEST(ReadArguments, EveryFaultNamesTheOption)
{
    // Only the part before "=" is named, so --frob=1 is reported as --frob. A repeat counts as a
    // fault across both ways of writing: --number 2 and then --number=3.
    const struct {
        std::vector<std::string> words;
        const char* problem = nullptr;
    } cases[] = {
        {{"--frob"}, "unknown option --frob"},
        {{"kind", "-x"}, "unknown option -x"},
        {{"--frob=1"}, "unknown option --frob"},
        {{"--number"}, "option --number needs a value"},
        {{"--number", ""}, "option --number needs a value, not an empty one"},
        {{"--png="}, "option --png needs a value, not an empty one"},
        {{"--number", "2", "--number=3"}, "option --number is given twice"},
        {{"--dry-run=yes"}, "option --dry-run takes no value"},
        {{"--dry-run", "--dry-run"}, "option --dry-run is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        std::string problem;
        EXPECT_FALSE(Read(c.words, problem));
        EXPECT_EQ(problem, c.problem);
    }
}

TEST(NumberIn, DigitsOnlyWithinTheRange)
{
    EXPECT_EQ(NumberIn("1", 1, 36), 1);
    EXPECT_EQ(NumberIn("36", 1, 36), 36);
    EXPECT_EQ(NumberIn("007", 1, 36), 7);
    // Both ends of the range belong to it, so 0 and 37 are the nearest misses. The last text is
    // too large for a 32-bit int and must fail, not wrap round.
    for (const char* text : {"", "0", "37", "-1", "+2", " 2", "2x", "1e1", "9999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(NumberIn(text, 1, 36));
    }
}

// Every verb's usage fits 79 columns, its further lines indented below the
// verb's first argument, and says the verb's whole synopsis.
TEST(UsageText, LongFormsWrapBelowTheVerb)
{
    for (const Verb* verb : Verbs()) {
        SCOPED_TRACE(verb->name);
        const std::string text = UsageText(*verb);
        std::istringstream lines(text);
        std::string words;
        const std::string lead = "usage: lumostake-cli " + std::string(verb->name) + " ";
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            EXPECT_LE(line.size(), 79u) << line;
            if (count == 0) {
                ASSERT_EQ(line.rfind(lead, 0), 0u) << line;
                // Keeps the verb's name, as verb->usage starts with it. For a name of 5 letters
                // lead has 27 characters, and 27 - 1 - 5 = 21 is where the name begins.
                words = line.substr(lead.size() - 1 - verb->name.size());
            } else {
                EXPECT_EQ(line.find_first_not_of(' '), lead.size()) << line;
                // A wrap stands for one space of the synopsis, so joining the lines with one space
                // must give verb->usage back exactly.
                words += " " + line.substr(lead.size());
            }
        }
        EXPECT_EQ(words, verb->usage);
    }
}

} // namespace
} // namespace lumostake
