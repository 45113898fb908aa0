// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace lumostake {

// The client area every view draws on, 638 x 440.
inline constexpr int kClientWidth = 638;
inline constexpr int kClientHeight = 440;

// RGB written 0xBBGGRR (blue in the high byte).
using Color = std::uint32_t;

namespace colors {
inline constexpr Color kLightGrey = 0xC0C0C0;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kRed = 0x0000FF;
inline constexpr Color kDarkRed = 0x00007F;
inline constexpr Color kDarkGreen = 0x007F00;
inline constexpr Color kYellow = 0x00FFFF;
inline constexpr Color kBlue = 0xFF0000;
inline constexpr Color kDarkBlue = 0x7F0000;
inline constexpr Color kMagenta = 0xFF00FF;
inline constexpr Color kPurple = 0x7F007F;
inline constexpr Color kViolet = 0xFF007F;
inline constexpr Color kDarkGrey = 0x7F7F7F;
inline constexpr Color kGreen = 0x00FF00;
inline constexpr Color kCyan = 0xFFFF00;
inline constexpr Color kOrange = 0x007FFF;
} // namespace colors

enum class PenStyle { Solid, Dot };

// The few calls every view draws with, on a 638 x 440 client area. Each paint
// or internal routine gets one, draws and lets it go; a fresh one has black
// text on a light grey text background.
class DrawContext {
public:
    virtual ~DrawContext() = default;

    // A straight line from (x1, y1) to (x2, y2); the end point itself is not drawn.
    virtual void DrawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Color color) = 0;
    // A rectangle outlined with a solid pen of the width and colour, filled
    // with light grey.
    virtual void FillFrame(int left, int top, int right, int bottom, int width, Color color) = 0;
    // The outline only: (left, top) to (right, top), to (right, bottom), to
    // (left, bottom) and back, with a solid pen.
    virtual void DrawFrame(int left, int top, int right, int bottom, int width, Color color) = 0;
    virtual void SetTextColor(Color color) = 0;
    virtual void SetTextBackground(Color color) = 0;
    // Exactly these characters, opaque, with the top-left corner at (x, y).
    virtual void DrawText(int x, int y, std::string_view chars) = 0;
    // A picture of the resources copied at its natural size.
    virtual void DrawBitmap(std::string_view name, int x, int y) = 0;
};

// Text with an explicit character count: a count shorter than the text draws
// only its beginning.
inline void TextOut(DrawContext& dc, int x, int y, std::string_view text, int count)
{
    if (count < static_cast<int>(text.size())) {
        text = text.substr(0, static_cast<std::size_t>(count < 0 ? 0 : count));
    }
    dc.DrawText(x, y, text);
}

// Text drawn with all its characters.
inline void TextOut(DrawContext& dc, int x, int y, std::string_view text)
{
    dc.DrawText(x, y, text);
}

} // namespace lumostake
