// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Arguments.h"

#include "data/OutputFile.h"
#include "headless/VerbHistory.h"

#include <algorithm>
#include <iostream>

namespace lumostake {

const std::string* Arguments::Find(std::string_view name) const
{
    // The returned pointer refers into options, so adding an option afterwards can leave it
    // dangling.
    const auto found
        = std::find_if(options.begin(), options.end(), [name](const auto& option) { return option.first == name; });
    return found == options.end() ? nullptr : &found->second;
}

std::optional<Arguments> ReadArguments(int argc, char** argv, std::span<const OptionRule> rules, std::string& problem)
{
    Arguments arguments;
    // Reading starts at 2 because argv[0] is the program and argv[1] the verb.
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The length is tested first so that argument[1] exists. "-5" is positional, while "--"
        // goes on to the option lookup.
        if (argument.size() < 2 || argument[0] != '-' || (argument[1] >= '0' && argument[1] <= '9')) {
            arguments.positional.emplace_back(argument);
            continue;
        }
        // Only the first "=" splits, so a value may contain more of them. Without one, equals is
        // npos and substr takes the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string name(argument.substr(0, equals));
        const auto rule
            = std::find_if(rules.begin(), rules.end(), [&name](const OptionRule& r) { return r.name == name; });
        if (rule == rules.end()) {
            problem = "unknown option " + name;
            return std::nullopt;
        }
        if (arguments.Find(name) != nullptr) {
            problem = "option " + name + " is given twice";
            return std::nullopt;
        }
        std::string value;
        if (!rule->takesValue) {
            if (equals != std::string_view::npos) {
                problem = "option " + name + " takes no value";
                return std::nullopt;
            }
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken as the value whatever it starts with, so "--number -5"
            // yields "-5". Advancing i keeps the loop from reading it again as an argument.
            value = argv[++i];
        } else {
            problem = "option " + name + " needs a value";
            return std::nullopt;
        }
        // This catches both "--number=" and a separate empty argument, so an empty string in
        // options can only mean a flag.
        if (rule->takesValue && value.empty()) {
            problem = "option " + name + " needs a value, not an empty one";
            return std::nullopt;
        }
        arguments.options.emplace_back(name, std::move(value));
    }
    return arguments;
}

namespace {

// The words of a usage form: a bracketed group such as "[--number N]" is one.
std::vector<std::string_view> UsageWords(std::string_view form)
{
    std::vector<std::string_view> words;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= form.size(); ++i) {
        // The loop runs one step past the end and sees a space there, which closes the last word
        // without extra code after the loop.
        const char c = i < form.size() ? form[i] : ' ';
        // The depth changes before the space test: in "[--number N] FILE" the space before N is at
        // depth 1 and is kept, while the one after "]" is at depth 0 and splits.
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (c == ' ' && depth == 0) {
            // Consecutive spaces would otherwise produce empty words.
            if (i > start) {
                words.push_back(form.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return words;
}

} // namespace

std::string UsageText(const Verb& verb)
{
    constexpr std::size_t kWidth = 79;
    std::string text;
    std::string_view forms = verb.usage;
    std::string_view lead = "usage: lumostake-cli ";
    while (!forms.empty()) {
        const std::size_t end = std::min(forms.find('\n'), forms.size());
        const std::vector<std::string_view> words = UsageWords(forms.substr(0, end));
        // The last form may lack a newline. The limit keeps end + 1 from passing the end of the
        // view, which remove_prefix does not allow.
        forms.remove_prefix(std::min(end + 1, forms.size()));
        // A form too long for one line goes on below its verb.
        std::string line(lead);
        // The lead is 21 characters, so for a six-letter verb the indent is 21 + 6 + 1 = 28 and
        // continued words start under the first word after the verb.
        const std::size_t indent = lead.size() + (words.empty() ? 0 : words[0].size() + 1);
        for (std::size_t w = 0; w < words.size(); ++w) {
            // With w > 1 the first word after the verb always stays beside it. A word wider than
            // the rest of a fresh line is not split and runs past kWidth.
            if (w > 1 && line.size() + 1 + words[w].size() > kWidth) {
                text += line + "\n";
                // One space fewer than the indent, because the word added next brings its own
                // leading space.
                line = std::string(indent - 1, ' ');
            }
            line += (w == 0 ? "" : " ") + std::string(words[w]);
        }
        text += line + "\n";
        // This has the same width as the first lead, so the verbs of all forms line up.
        lead = "       lumostake-cli ";
    }
    return text;
}

int RefuseCommandLine(const Verb& verb, const std::string& problem)
{
    SayForVerb(verb.name, problem);
    std::cerr << UsageText(verb) << "(lumostake-cli " << verb.name << " --help says more)\n";
    return 2;
}

int Refuse(const Verb& verb, const std::string& problem)
{
    SayForVerb(verb.name, problem);
    return 2;
}

bool WriteStandardOutput(std::string_view text, std::string& problem)
{
    const std::unique_ptr<OutputFile> out = OutputFile::StandardOutput();
    // Commit is reached only when Write succeeded, and both must succeed for the text to count as
    // written.
    return out->Write(text, problem) && out->Commit(problem);
}

std::vector<std::string_view> CommaSeparated(std::string_view list)
{
    std::vector<std::string_view> words;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        // Empty words are kept: "1,,2" gives "1", "" and "2", and an empty list gives one empty
        // word. NumberIn refuses such a word.
        words.push_back(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return words;
        }
        start = comma + 1;
    }
}

std::optional<int> NumberIn(std::string_view text, int low, int high)
{
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Leading zeros count towards the nine.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

} // namespace lumostake
