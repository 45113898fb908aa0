// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StoreAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace lumostake {
namespace {

// Sets or clears an environment variable for the life of the object.
class Setting {
public:
    // A null value clears the variable, while "" sets it to an empty text. Only the pointer to the
    // name is kept, so the name must outlive the object.
    Setting(const char* name, const char* value)
        : name_(name)
    {
        // The old text is copied before the change, because setenv may overwrite what getenv
        // points to. A variable that was not set leaves old_ without a value, so the destructor
        // clears it again.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~Setting()
    {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time.
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string AccountHome()
{
    // Asked of the user database and not of HOME, so the answer stays the same while a case
    // changes HOME.
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? entry->pw_dir : "";
}

TEST(StoreAccess, TheUserStoreIsInTheDataHomeOrTheAccountsHome)
{
    const std::string account = AccountHome() + "/.local/share/lumostake/history.bin";
    const struct {
        const char* name;
        const char* dataHome;
        const char* home;
        std::string expected;
    } cases[] = {
        {"XDG_DATA_HOME", "/data", "/home/someone", "/data/lumostake/history.bin"},
        {"HOME", nullptr, "/home/someone", "/home/someone/.local/share/lumostake/history.bin"},
        {"a relative XDG_DATA_HOME is ignored", "data", "/home/someone",
            "/home/someone/.local/share/lumostake/history.bin"},
        // Never below the folder the program was started in.
        {"neither", nullptr, nullptr, account},
        {"both empty", "", "", account},
        {"a relative HOME", nullptr, "somewhere", account},
    };
    ASSERT_FALSE(AccountHome().empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are destroyed at the end of each pass, so every case starts from the environment
        // the test was run in.
        const Setting dataHome("XDG_DATA_HOME", c.dataHome);
        const Setting home("HOME", c.home);
        EXPECT_EQ(UserHistoryPath(), c.expected);
        EXPECT_EQ(StoreAccess::ForUser().path(), c.expected);
    }
}

} // namespace
} // namespace lumostake
