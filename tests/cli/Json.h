// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small reader of JSON text for the tests: objects, arrays, texts with
// their escapes, numbers, true, false and null. A text that is not JSON is a
// test failure.

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake::testing {

// Holds one JSON value as a tree and builds such a tree from text by recursive descent. ReadJson
// makes a JsonReader for one text, ReadWhole starts it, and Value calls itself for members and
// items and Text for names and texts. They share at_, the place reached in the text. The first
// error adds a test failure and sets at_ to the end, so the loops stop and a partly filled tree
// comes back instead of an exception. The type tells which of the other fields counts; the rest
// keep their defaults, so a Null also has number 0.
struct Json {
    enum class Type { Null, Bool, Number, Text, Array, Object };
    Type type = Type::Null;
    bool flag = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    // The members in their order, and by name.
    std::vector<std::string> names;
    std::map<std::string, Json> members;

    const Json& operator[](const std::string& name) const
    {
        // Static because a reference to it is returned. A name that is absent gives a recorded
        // failure and a Null value, so the test runs on and further lookups on the result still
        // work.
        static const Json kMissing;
        const auto found = members.find(name);
        EXPECT_NE(found, members.end()) << "no member " << name;
        return found == members.end() ? kMissing : found->second;
    }
    bool Has(const std::string& name) const { return members.count(name) != 0; }
};

// Serves for one text: at_ only moves forward and failed_ is never reset. Only a view is kept, so
// the characters must outlive the reader.
class JsonReader {
public:
    explicit JsonReader(std::string_view text)
        : text_(text)
    {
    }

    // The one value the whole text holds (blanks around it allowed).
    Json ReadWhole()
    {
        Json value = Value();
        Blanks();
        // Without this, "true false" would pass as its first value.
        if (at_ != text_.size()) {
            Fail("more after the value");
        }
        return value;
    }

private:
    // Reports the first error only. Setting at_ to the end makes the callers fail as well while
    // they return, and failed_ keeps those later calls silent.
    void Fail(const std::string& what)
    {
        if (!failed_) {
            ADD_FAILURE() << "not JSON at " << at_ << ": " << what;
        }
        failed_ = true;
        at_ = text_.size();
    }
    void Blanks()
    {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) {
            ++at_;
        }
    }
    // Where the character does not follow, only blanks are passed, so a caller can try one
    // character after another: ',' first and then '}'.
    bool Take(char c)
    {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool TakeWord(std::string_view word)
    {
        if (text_.substr(at_, word.size()) == word) {
            at_ += word.size();
            return true;
        }
        return false;
    }
    std::string Text()
    {
        std::string out;
        if (!Take('"')) {
            Fail("expected a text");
            return out;
        }
        // An escaped quote does not end the text: the backslash and the character after it are
        // consumed in the same round.
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as
            // control characters without the cast.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("a control character in a text");
                return out;
            }
            if (c == '\\' && at_ < text_.size()) {
                c = text_[at_++];
                if (c == 'u' && at_ + 4 <= text_.size()) {
                    unsigned code = 0;
                    std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
                    at_ += 4;
                    c = static_cast<char>(code);
                } else if (c == 'n') {
                    c = '\n';
                } else if (c != '"' && c != '\\' && c != '/') {
                    Fail("an unknown escape");
                    return out;
                }
            }
            out += c;
        }
        if (!Take('"')) {
            Fail("an open text");
        }
        return out;
    }
    Json Value()
    {
        Json value;
        Blanks();
        if (at_ >= text_.size()) {
            Fail("expected a value");
            return value;
        }
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            value.type = Json::Type::Object;
            if (Take('}')) {
                return value;
            }
            do {
                Blanks();
                const std::string name = Text();
                if (!Take(':')) {
                    Fail("expected :");
                    return value;
                }
                // The map would keep only one of two members of the same name, and the loss would
                // go unseen.
                if (value.members.count(name) != 0) {
                    Fail("member " + name + " twice");
                }
                value.names.push_back(name);
                value.members[name] = Value();
            } while (Take(','));
            if (!Take('}')) {
                Fail("expected }");
            }
        } else if (c == '[') {
            ++at_;
            value.type = Json::Type::Array;
            if (Take(']')) {
                return value;
            }
            do {
                value.items.push_back(Value());
            } while (Take(','));
            if (!Take(']')) {
                Fail("expected ]");
            }
        } else if (c == '"') {
            value.type = Json::Type::Text;
            value.text = Text();
        } else if (TakeWord("true") || TakeWord("false")) {
            value.type = Json::Type::Bool;
            // c is still the first character of the word, although TakeWord has moved at_ past it.
            value.flag = c == 't';
        } else if (TakeWord("null")) {
            value.type = Json::Type::Null;
        } else {
            value.type = Json::Type::Number;
            // Stops by itself at the first character that is no part of the number, such as a
            // comma, and end then tells where to read on.
            const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value.number);
            if (error != std::errc() || end == text_.data() + at_) {
                Fail("expected a number");
                return value;
            }
            at_ = static_cast<std::size_t>(end - text_.data());
        }
        return value;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

inline Json ReadJson(std::string_view text)
{
    return JsonReader(text).ReadWhole();
}

} // namespace lumostake::testing
