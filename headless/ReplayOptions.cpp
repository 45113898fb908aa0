/*
 * Reads the command line into ReplayOptions and tells whether the files it names are different.
 * ParseReplayOptions works on the text alone and touches no file; SameFileProblem comes later,
 * when the path of the store is known. It and SameFile turn each name into a FileIdentity and
 * compare those, not the names.
 */
#include "headless/ReplayOptions.h"

#include "data/FileSystem.h"

#include <filesystem>
#include <vector>

#include <sys/stat.h>

namespace lumostake {

namespace {

std::optional<int> TwoDigits(const std::string& text, std::size_t at, int max)
{
    // The length is checked first, so both characters can be read. Signs and spaces are refused
    // along with letters: "07" gives 7, "+7" gives nothing.
    if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9') {
        return std::nullopt;
    }
    // '4' and '2' give 4 * 10 + 2 = 42. With a max of 23 that is refused, not cut down to 23.
    const int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return value <= max ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<TimeOfDay> ParseClock(const std::string& text)
{
    // Four pairs of digits and three separators make 11 characters, so the fixed length also rules
    // out trailing text. "09:05:30.25" gives 9, 5, 30 and 25; "9:05:30.25" has 10 characters and
    // is refused.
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

namespace {

// Which file a name stands for: the file itself when there is one (its
// device and inode), else where it would be created (the links at its end
// followed, its folder resolved).
struct FileIdentity {
    // Decides which of the other fields count: device and inode when true, place when false.
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string place;

    bool operator==(const FileIdentity& other) const
    {
        // Two hard links to one file are equal here although their paths differ. A file that
        // exists does not equal a name that stands for none.
        return exists == other.exists
            && (exists ? device == other.device && inode == other.inode : place == other.place);
    }
};

FileIdentity IdentityOf(const std::string& name)
{
    FileIdentity identity;
    struct stat info { };
    // stat follows symbolic links, so a link and its target give the same device and inode. When
    // it fails, for whatever reason, the name is compared by its place.
    if (::stat(name.c_str(), &info) == 0) {
        identity.exists = true;
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
        return identity;
    }
    std::string target;
    FollowLinks(SystemFiles(), name, target);
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(target, failed).lexically_normal();
    // weakly_canonical resolves the leading part of the path that exists and appends the rest, so
    // the file itself need not be there. It also sets failed anew, so the test below is about this
    // call.
    const std::filesystem::path place = std::filesystem::weakly_canonical(absolute, failed);
    identity.place = (failed ? absolute : place).string();
    return identity;
}

} // namespace

bool SameFile(const std::string& a, const std::string& b)
{
    return IdentityOf(a) == IdentityOf(b);
}

std::optional<ReplayOptions> ParseReplayOptions(int argc, char** argv, std::string& problem)
{
    // The shortest command line that works has three arguments: the program, "replay" and the
    // script.
    if (argc < 3 || std::string(argv[1]) != "replay") {
        problem = kReplayUsage;
        return std::nullopt;
    }
    ReplayOptions options;
    options.script = argv[2];
    if (options.script.empty()) {
        problem = "the script has an empty name";
        return std::nullopt;
    }
    // Names and values come in pairs, so i stays on the names. A value is taken as it stands, even
    // if it looks like an option: "--png --trace" names a picture file called "--trace". An option
    // given twice keeps its last value.
    for (int i = 3; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name != "--history" && name != "--clock" && name != "--png" && name != "--trace") {
            problem = "unknown option " + name + "\n" + kReplayUsage;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            problem = "option " + name + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[i + 1];
        if (value.empty()) {
            problem = "option " + name + " needs a value, not an empty one";
            return std::nullopt;
        }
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
        } else {
            options.trace = value;
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (options.png == "-" && options.trace == "-") {
        problem = "--png and --trace cannot both be - (standard output)";
        return std::nullopt;
    }
    return options;
}

std::optional<std::string> SameFileProblem(const ReplayOptions& options, const std::string& store)
{
    struct Named {
        std::string role;
        std::string name;
    };
    std::vector<Named> files;
    // An empty name or "-" stands for no named file, so there is nothing to compare.
    if (!options.script.empty() && options.script != "-") {
        files.push_back({"the script", options.script});
    }
    if (!store.empty()) {
        files.push_back({options.history ? "--history" : "the draw history " + store, store});
    }
    for (const auto& [role, name] : {std::pair{"--png", options.png}, std::pair{"--trace", options.trace}}) {
        if (name && *name != "-") {
            files.push_back({role, *name});
        }
    }
    // Each identity is worked out once, since it takes calls to the file system, and then compared
    // with the ones after it. Four files make six pairs.
    std::vector<FileIdentity> identities;
    identities.reserve(files.size());
    for (const Named& file : files) {
        identities.push_back(IdentityOf(file.name));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (identities[i] == identities[j]) {
                return files[i].role + " and " + files[j].role + " name the same file (" + files[j].name + ")";
            }
        }
    }
    return std::nullopt;
}

} // namespace lumostake
