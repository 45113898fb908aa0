// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>

namespace lumostake::testing {

// A fresh folder under the test's temporary directory, removed with
// everything in it at the end of the test (also when the test left a folder
// in it without write permission).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The path of name in the folder.
    std::string File(const std::string& name) const;
    const std::string& path() const { return path_; }
    // The names in the folder, sorted.
    std::set<std::string> Names() const;

private:
    std::string path_;
};

} // namespace lumostake::testing
