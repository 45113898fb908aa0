// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/RecordingContext.h"

#include <array>
#include <charconv>

namespace lumostake {

namespace {

void AppendInt(std::string& out, int value)
{
    // The longest 32-bit value, -2147483648, has 11 characters, so the conversion cannot run out
    // of room and its error code is not needed.
    std::array<char, 16> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    // to_chars writes no terminating zero; the end it returns gives the length.
    out.append(buffer.data(), end);
}

void AppendInts(std::string& out, std::initializer_list<int> values)
{
    for (int value : values) {
        out.push_back(' ');
        AppendInt(out, value);
    }
}

void AppendColor(std::string& out, Color color)
{
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    out += "0x";
    // Six digits, highest first: for 0x1A2B3C, shift 20 gives 1 and shift 16 gives A. Leading
    // zeros stay, and bits above the lowest 24 are dropped.
    for (int shift = 20; shift >= 0; shift -= 4) {
        out.push_back(kDigits[(color >> shift) & 0xF]);
    }
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (char c : text) {
        // The text a"b is written as "a\"b"; bytes other than these two pass unchanged.
        if (c == '"' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace

std::string QuotedText(std::string_view text)
{
    std::string out;
    AppendQuoted(out, text);
    return out;
}

void RecordingContext::DrawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Color color)
{
    out_ += "line";
    AppendInts(out_, {x1, y1, x2, y2});
    // Every style other than Solid is written as dot.
    out_ += style == PenStyle::Solid ? " solid" : " dot";
    AppendInts(out_, {width});
    out_.push_back(' ');
    AppendColor(out_, color);
    out_.push_back('\n');
}

void RecordingContext::FillFrame(int left, int top, int right, int bottom, int width, Color color)
{
    out_ += "fillframe";
    AppendInts(out_, {left, top, right, bottom, width});
    out_.push_back(' ');
    AppendColor(out_, color);
    out_.push_back('\n');
}

void RecordingContext::DrawFrame(int left, int top, int right, int bottom, int width, Color color)
{
    out_ += "frame";
    AppendInts(out_, {left, top, right, bottom, width});
    out_.push_back(' ');
    AppendColor(out_, color);
    out_.push_back('\n');
}

void RecordingContext::DrawText(int x, int y, std::string_view chars)
{
    out_ += "text";
    AppendInts(out_, {x, y});
    out_.push_back(' ');
    // The call brings no color of its own, so the line shows the one last given to SetTextColor.
    AppendColor(out_, textColor_);
    out_.push_back(' ');
    AppendQuoted(out_, chars);
    out_.push_back('\n');
}

void RecordingContext::DrawBitmap(std::string_view name, int x, int y)
{
    out_ += "bitmap ";
    // Written without quotes or escapes, unlike the text of DrawText.
    out_ += name;
    AppendInts(out_, {x, y});
    out_.push_back('\n');
}

} // namespace lumostake
