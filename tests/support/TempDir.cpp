// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace lumostake::testing {

namespace fs = std::filesystem;

// Makes a uniquely named folder and stores its path, from which File and Names work and which the
// destructor removes with its contents. When the folder cannot be made the constructor throws, so
// no destructor runs on a missing path.
TempDir::TempDir()
{
    std::string pattern = ::testing::TempDir() + "lumostake-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder like " + pattern + ": " + std::strerror(errno));
    }
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The overloads that take an error code report failures through it, where a throw would end
    // the program from a destructor.
    std::error_code error;
    if (fs::remove_all(path_, error) != static_cast<std::uintmax_t>(-1)) {
        return;
    }
    // A folder without write permission keeps its entries: open every folder
    // up to its owner, then remove again.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto entry = fs::recursive_directory_iterator(path_, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        // The folder is opened before the increment descends into it. is_directory follows links,
        // so links are left out to keep permissions outside the tree unchanged.
        if (entry->is_directory(error) && !entry->is_symlink(error)) {
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    fs::remove_all(path_, error);
}

std::string TempDir::File(const std::string& name) const
{
    return path_ + "/" + name;
}

std::set<std::string> TempDir::Names() const
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

} // namespace lumostake::testing
