// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/DrawContext.h"

#include <string>
#include <string_view>

namespace lumostake {

// A text as the trace writes it: in double quotes, with \" and \\ escaped.
std::string QuotedText(std::string_view text);

// A drawing context that writes one trace line a call into a string.
class RecordingContext final : public DrawContext {
public:
    // Keeps a reference, so the string must outlive the context. Lines are added after what the
    // string already holds; nothing here clears it.
    explicit RecordingContext(std::string& out)
        : out_(out)
    {
    }

    void DrawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Color color) override;
    void FillFrame(int left, int top, int right, int bottom, int width, Color color) override;
    void DrawFrame(int left, int top, int right, int bottom, int width, Color color) override;
    // Writes no line itself: the color appears in the text lines that follow, and a change with no
    // text after it leaves no trace.
    void SetTextColor(Color color) override { textColor_ = color; }
    // Dropped, so two drawings that differ only in the text background give the same trace.
    void SetTextBackground(Color /*color*/) override { }
    void DrawText(int x, int y, std::string_view chars) override;
    void DrawBitmap(std::string_view name, int x, int y) override;

private:
    std::string& out_;
    // The color of texts drawn before the first SetTextColor.
    Color textColor_ = colors::kBlack;
};

// Sends every call to two contexts (the trace and the screen).
class TeeContext final : public DrawContext {
public:
    // Both contexts are held by reference and not owned, so they must outlive this one. In each
    // method below a gets the call before b.
    TeeContext(DrawContext& a, DrawContext& b)
        : a_(a)
        , b_(b)
    {
    }

    void DrawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Color color) override
    {
        a_.DrawLine(x1, y1, x2, y2, style, width, color);
        b_.DrawLine(x1, y1, x2, y2, style, width, color);
    }
    void FillFrame(int left, int top, int right, int bottom, int width, Color color) override
    {
        a_.FillFrame(left, top, right, bottom, width, color);
        b_.FillFrame(left, top, right, bottom, width, color);
    }
    void DrawFrame(int left, int top, int right, int bottom, int width, Color color) override
    {
        a_.DrawFrame(left, top, right, bottom, width, color);
        b_.DrawFrame(left, top, right, bottom, width, color);
    }
    // Has to reach both, as each context may keep the color for its later texts; a
    // RecordingContext left out would go on writing the old one.
    void SetTextColor(Color color) override
    {
        a_.SetTextColor(color);
        b_.SetTextColor(color);
    }
    // Passed on although a RecordingContext ignores it, since the other context may use it.
    void SetTextBackground(Color color) override
    {
        a_.SetTextBackground(color);
        b_.SetTextBackground(color);
    }
    void DrawText(int x, int y, std::string_view chars) override
    {
        a_.DrawText(x, y, chars);
        b_.DrawText(x, y, chars);
    }
    void DrawBitmap(std::string_view name, int x, int y) override
    {
        a_.DrawBitmap(name, x, y);
        b_.DrawBitmap(name, x, y);
    }

private:
    DrawContext& a_;
    DrawContext& b_;
};

} // namespace lumostake
