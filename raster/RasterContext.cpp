// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/RasterContext.h"

#include "resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace lumostake {

namespace {

// Draws lines, frames, text and pictures, given in logical pixels, into a 32-bit image at its
// device pixel ratio. Lines and frames turn their edges into device pixels and end in FillDevice,
// which cuts them to clip_; glyphs and pictures are cut to clip_ on their own and blended by
// coverage or alpha. The text background also fills the gaps of dotted lines. DrawText remembers
// the ink of its texts in inked_, so the order in which texts are drawn decides which one stays
// where they meet.
constexpr std::uint32_t kLightGreyPixel = PixelOf(colors::kLightGrey);

// Each channel times alpha / 255, rounded; two channels at a time.
std::uint32_t Scale(std::uint32_t pixel, unsigned alpha)
{
    // Red and blue stand 16 bits apart, so a product of at most 255 * 255 = 65025 stays in its own
    // half. Adding the product's high byte and 0x80 before the shift divides by 255 with rounding:
    // 200 at alpha 128 is 25600, plus 100 and 128 is 25828, and shifted right by 8 that is 100.
    unsigned redBlue = (pixel & 0xFF00FF) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
    // Alpha and green are moved down first to get the same room. Their results already stand in
    // the high bytes, so they are masked there and not shifted.
    unsigned alphaGreen = ((pixel >> 8) & 0xFF00FF) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
    return alphaGreen | redBlue;
}

// The colour laid with the coverage over the pixel under it, each part
// rounded on its own as the toolkit's raster engine blends a glyph.
std::uint32_t Blend(std::uint32_t color, unsigned coverage, std::uint32_t under)
{
    // The two weights add up to 255, so no channel's sum passes 255 and carries into its
    // neighbour.
    return Scale(color, coverage) + Scale(under, 255 - coverage);
}

// The nearest whole number, halves away from zero.
int Round(double v)
{
    // The cast cuts towards zero, so 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
}

} // namespace

// Takes the pixels by their view and starts with black text on light grey. scale_ is the ratio
// when that is a whole number, and 0 when it has a fraction.
RasterContext::RasterContext(const PixelView& pixels, const std::optional<Rect>& clip, ViewFont& font)
    : pixels_(pixels)
    , font_(font)
    , ratio_(pixels.ratio)
    , scale_(pixels.ratio == std::floor(pixels.ratio) ? static_cast<int>(pixels.ratio) : 0)
    , textColor_(PixelOf(colors::kBlack))
    , textBackground_(kLightGreyPixel)
{
    clip_ = Box{0, 0, pixels.width, pixels.height};
    if (clip) {
        // The clip is rounded to device pixels and cut to the image, because the drawing code
        // checks its writes against clip_ alone.
        clip_ = Box{std::max(Device(clip->left), clip_.left), std::max(Device(clip->top), clip_.top),
            std::min(Device(clip->right), clip_.right), std::min(Device(clip->bottom), clip_.bottom)};
        if (clip_.left >= clip_.right || clip_.top >= clip_.bottom) {
            clip_ = Box{};
        }
    }
}

void RasterContext::SetTextColor(Color color)
{
    textColor_ = PixelOf(color);
}

void RasterContext::SetTextBackground(Color color)
{
    textBackground_ = PixelOf(color);
}

int RasterContext::FloorOf(double v)
{
    // The clamp has to come before the cast: converting a double outside the range of int is
    // undefined.
    const double near = std::clamp(v, -static_cast<double>(kFar), static_cast<double>(kFar));
    const int whole = static_cast<int>(near);
    // The cast cuts towards zero, so only negative fractions need a step down: -1.5 is cut to -1
    // and becomes -2.
    return near < whole ? whole - 1 : whole;
}

int RasterContext::CeilOf(double v)
{
    return -FloorOf(-v);
}

int RasterContext::Device(double logical) const
{
    // Halves go up, below zero too: at 1.5, logical 1 lies at 1.5 and gives 2, and logical -1 lies
    // at -1.5 and gives -1. Neighbouring shapes round their shared edge alike, so they meet
    // without a gap or an overlap.
    return FloorOf(logical * ratio_ + 0.5);
}

void RasterContext::FillDevice(const Box& box, std::uint32_t pixel)
{
    const int left = std::max(box.left, clip_.left);
    const int right = std::min(box.right, clip_.right);
    const int top = std::max(box.top, clip_.top);
    const int bottom = std::min(box.bottom, clip_.bottom);
    // A box beside the clip would hand std::fill a reversed range. Crossed rows need no test, as
    // the loop then does not run.
    if (left >= right) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = Row(y);
        std::fill(row + left, row + right, pixel);
    }
}

void RasterContext::FillLogical(int left, int top, int right, int bottom, std::uint32_t pixel)
{
    // The edges are rounded, not the size, so equal logical widths can differ: at 1.5, logical
    // pixel 0 covers device columns 0 and 1, and pixel 1 only column 2.
    FillDevice(Box{Device(left), Device(top), Device(right), Device(bottom)}, pixel);
}

void RasterContext::DrawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Color color)
{
    // Only one-pixel pens have a style; wider ones are always solid.
    if (width <= 1) {
        // The width is not passed on, so 0 or less also draws a line one logical pixel thick.
        ThinLine(x1, y1, x2, y2, style == PenStyle::Dot, PixelOf(color));
    } else {
        WideLine(x1, y1, x2, y2, width, PixelOf(color));
    }
}

// Steps along the longer axis one logical pixel at a time and leaves out the end point: a line
// from 0 to 3 covers pixels 0, 1 and 2, and one whose ends coincide draws nothing.
void RasterContext::ThinLine(int x1, int y1, int x2, int y2, bool dotted, std::uint32_t pixel)
{
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int stepX = x2 >= x1 ? 1 : -1;
    const int stepY = y2 >= y1 ? 1 : -1;
    const bool alongX = dx >= dy;
    const int steps = alongX ? dx : dy;
    const int minor = alongX ? dy : dx;
    if (!dotted && minor == 0) {
        // A horizontal or vertical line is one run of pixels.
        if (steps > 0) {
            if (alongX) {
                // A run drawn backwards must still hold its start and not its end: from 5 to 2 it
                // covers 5, 4 and 3, which is the box from 3 up to 6.
                FillLogical(stepX > 0 ? x1 : x2 + 1, y1, stepX > 0 ? x2 : x1 + 1, y1 + 1, pixel);
            } else {
                FillLogical(x1, stepY > 0 ? y1 : y2 + 1, x1 + 1, stepY > 0 ? y2 : y1 + 1, pixel);
            }
        }
        return;
    }
    int x = x1;
    int y = y1;
    // The sign of error tells when to step sideways, and an exact half waits one pixel. From (0,0)
    // to (4,2) it starts at 0 and the pixels are (0,0), (1,0), (2,1) and (3,1).
    int error = 2 * minor - steps;
    for (int i = 0; i < steps; ++i) {
        // Dots alternate by single logical pixels from the start. The gaps are painted, so what
        // stood under them is lost.
        FillLogical(x, y, x + 1, y + 1, !dotted || i % 2 == 0 ? pixel : textBackground_);
        if (error > 0) {
            if (alongX) {
                y += stepY;
            } else {
                x += stepX;
            }
            error -= 2 * steps;
        }
        error += 2 * minor;
        if (alongX) {
            x += stepX;
        } else {
            y += stepY;
        }
    }
}

void RasterContext::WideLine(int x1, int y1, int x2, int y2, int width, std::uint32_t pixel)
{
    if (x1 == x2 && y1 == y2) {
        // A pen without a direction draws nothing.
        return;
    }
    if (y1 == y2) {
        const Span along = Along(x1, x2, width);
        const Span across = Across(y1, width);
        FillDevice(Box{along.from, across.from, along.to, across.to}, pixel);
    } else if (x1 == x2) {
        const Span along = Along(y1, y2, width);
        const Span across = Across(x1, width);
        FillDevice(Box{across.from, along.from, across.to, along.to}, pixel);
    } else {
        SlopedWideLine(x1, y1, x2, y2, width, pixel);
    }
}

RasterContext::Span RasterContext::Across(int p, int width) const
{
    // A device pixel belongs to the stroke when its centre lies past the near edge and up to or on
    // the far edge. Counting only one of the two edges keeps the thickness right: at ratio 1 and
    // width 2, p = 10 covers 9.5 to 11.5 and gives pixels 10 and 11, not three.
    const double centre = (p + 0.5) * ratio_;
    const double half = width * ratio_ / 2;
    return Span{FloorOf(centre - half - 0.5) + 1, FloorOf(centre + half - 0.5) + 1};
}

RasterContext::Span RasterContext::Along(int p, int q, int width) const
{
    // The stroke reaches half its width past the centres of both end pixels, and here a pixel
    // centre exactly on either limit is out. At ratio 1 and width 3, a line from 10 to 20 covers
    // pixels 9 to 21. The order of p and q does not matter.
    const double half = width * ratio_ / 2;
    return Span{FloorOf((std::min(p, q) + 0.5) * ratio_ - half - 0.5) + 1,
        CeilOf((std::max(p, q) + 0.5) * ratio_ + half - 0.5)};
}

void RasterContext::SlopedWideLine(int x1, int y1, int x2, int y2, int width, std::uint32_t pixel)
{
    // In device pixels: every pixel whose centre is within half the width of
    // the segment between the two pixel centres, round ends included, one
    // scan line at a time (the shape is convex, so one run a line).
    const double ax = (x1 + 0.5) * ratio_;
    const double ay = (y1 + 0.5) * ratio_;
    const double bx = (x2 + 0.5) * ratio_;
    const double by = (y2 + 0.5) * ratio_;
    const double radius = width * ratio_ / 2;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double lengthSquared = dx * dx + dy * dy;
    // Half the run a scan line cuts across the band along the segment; where
    // the centre line and the perpendiculars through the two ends move along
    // x from one scan line to the next.
    const double halfBand = std::abs(radius * std::sqrt(lengthSquared) / dy);
    // The steps divide by both dx and dy; WideLine keeps horizontal and vertical lines away from
    // here, so neither is zero.
    const double centreStep = dx / dy;
    const double perpendicularStep = -dy / dx;
    // The distance along x between the two perpendiculars is the same on every scan line. For a
    // segment of 3 across and 4 down it is 25 / 3, about 8.33: level with the far end, the first
    // perpendicular is at -5.33 and the second at 3, the end itself.
    const double endShift = lengthSquared / dx;
    const int top = std::max(CeilOf(std::min(ay, by) - radius - 0.5), clip_.top);
    const int bottom = std::min(FloorOf(std::max(ay, by) + radius - 0.5) + 1, clip_.bottom);
    // Runs are held to one pixel outside the clip, enough for FillDevice to cut them exactly.
    const double leftmost = clip_.left - 1.0;
    const double rightmost = clip_.right + 1.0;
    for (int y = top; y < bottom; ++y) {
        const double down = y + 0.5 - ay;
        // The band between the perpendiculars through the two ends.
        const double centre = ax + down * centreStep;
        const double atStart = ax + down * perpendicularStep;
        const double atEnd = atStart + endShift;
        double low = std::max(centre - halfBand, std::min(atStart, atEnd));
        double high = std::min(centre + halfBand, std::max(atStart, atEnd));
        // The scan line misses the band. The crossed run lets the round ends below set both limits
        // by min and max; if they miss the line too, it stays crossed and nothing is filled.
        if (low > high) {
            low = rightmost;
            high = leftmost;
        }
        // The round ends.
        for (const auto& [ex, ey] : {std::pair{ax, ay}, std::pair{bx, by}}) {
            const double offset = y + 0.5 - ey;
            if (std::abs(offset) <= radius) {
                const double half = std::sqrt(radius * radius - offset * offset);
                low = std::min(low, ex - half);
                high = std::max(high, ex + half);
            }
        }
        if (low <= high) {
            // Pixels are chosen by their centres, limits included: a run from 2.5 to 4.4 takes
            // pixels 2 and 3, whose centres are 2.5 and 3.5.
            const int left = CeilOf(std::max(low, leftmost) - 0.5);
            const int right = FloorOf(std::min(high, rightmost) - 0.5) + 1;
            FillDevice(Box{left, y, right, y + 1}, pixel);
        }
    }
}

void RasterContext::FillFrame(int left, int top, int right, int bottom, int width, Color color)
{
    if (right <= left || bottom <= top) {
        return;
    }
    // The outline is the pen's stroke through the outer pixels, left..right-1
    // and top..bottom-1; what it leaves of the rectangle inside is light grey.
    const int pen = std::max(width, 1);
    // The right and bottom strokes are centred on the last pixels inside the rectangle. From 0 to
    // 10 at ratio 1 with a pen of 1, the outline takes pixels 0 and 9 and leaves 1 to 8 for the
    // inside.
    const Span across[] = {Across(left, pen), Across(top, pen), Across(right - 1, pen), Across(bottom - 1, pen)};
    const Box outer{across[0].from, across[1].from, across[2].to, across[3].to};
    const Box inner{across[0].to, across[1].to, across[2].from, across[3].from};
    const std::uint32_t pixel = PixelOf(color);
    if (inner.left < inner.right && inner.top < inner.bottom) {
        FillDevice(inner, kLightGreyPixel);
        // The top and bottom strips take the corners and the side strips only the rows between, so
        // the outline has no pixel filled twice.
        FillDevice(Box{outer.left, outer.top, outer.right, inner.top}, pixel);
        FillDevice(Box{outer.left, inner.bottom, outer.right, outer.bottom}, pixel);
        FillDevice(Box{outer.left, inner.top, inner.left, inner.bottom}, pixel);
        FillDevice(Box{inner.right, inner.top, outer.right, inner.bottom}, pixel);
    } else {
        // All outline.
        FillDevice(outer, pixel);
    }
}

// Leaves the inside as it is, and runs through right and bottom themselves, where FillFrame stops
// one pixel short. The sides go round in one direction because a thin line omits its end point:
// each corner is drawn by the side that starts there.
void RasterContext::DrawFrame(int left, int top, int right, int bottom, int width, Color color)
{
    DrawLine(left, top, right, top, PenStyle::Solid, width, color);
    DrawLine(right, top, right, bottom, PenStyle::Solid, width, color);
    DrawLine(right, bottom, left, bottom, PenStyle::Solid, width, color);
    DrawLine(left, bottom, left, top, PenStyle::Solid, width, color);
}

void RasterContext::DrawText(int x, int y, std::string_view chars)
{
    if (chars.empty()) {
        return;
    }
    if (glyphs_ == nullptr) {
        glyphs_ = &font_.GlyphsAt(ratio_);
    }
    // Opaque: the whole text line first, then the glyphs, none of which
    // reaches out of it.
    const Box box{Device(x), Device(y), Device(x + TextAdvance(chars)), Device(y + kTextLineHeight)};
    // The background and the glyphs must go round the same boxes, so these are found once, before
    // this text adds its own ink.
    const std::vector<Box> kept = KeptInk(box, x, y);
    FillBackground(box, kept);
    const int baseline = Device(y + kTextBaseline);
    const int phases = glyphs_->phases();
    // The box starts inside out, so that the first glyph sets all four edges; a text of spaces
    // leaves it crossed and is not remembered.
    Box ink{box.right, box.bottom, box.left, box.top};
    int pen = x;
    for (char c : chars) {
        const auto code = static_cast<unsigned char>(c);
        // The pen counts whole logical pixels and is scaled afresh for every character, so
        // rounding does not add up along the text.
        const double at = pen * ratio_;
        int whole = FloorOf(at);
        // The fraction goes to the nearest phase. With four phases, pen 3 at ratio 1.25 is at 3.75
        // and takes phase 3; pen 9 at 1.1 is at 9.9 and rounds to phase 4, which is phase 0 of the
        // next pixel.
        int phase = FloorOf((at - whole) * phases + 0.5);
        if (phase == phases) {
            ++whole;
            phase = 0;
        }
        const GlyphMask& mask = glyphs_->Mask(code, phase);
        if (!mask.coverage.empty()) {
            // Cut to the text line but not to the clip, so the ink remembered does not depend on
            // the clip. BlendGlyph applies the clip itself.
            const Box glyph{std::max(whole + mask.left, box.left), std::max(baseline + mask.top, box.top),
                std::min(whole + mask.left + mask.width, box.right),
                std::min(baseline + mask.top + mask.height, box.bottom)};
            BlendGlyph(mask, whole, baseline, glyph, kept);
            ink = Box{std::min(ink.left, glyph.left), std::min(ink.top, glyph.top), std::max(ink.right, glyph.right),
                std::max(ink.bottom, glyph.bottom)};
        }
        pen += CharAdvance(code);
    }
    if (ink.left < ink.right && ink.top < ink.bottom) {
        // Drawing again at the same point adds an entry and removes none, so the ink of the
        // replaced text still holds against texts at other points.
        inked_.push_back(Inked{x, y, ink});
    }
}

std::vector<RasterContext::Box> RasterContext::KeptInk(const Box& box, int x, int y) const
{
    // The ink of an earlier text of this drawing at another point stays:
    // texts whose lines overlap (labels closer than a line, rows 15 pixels
    // apart) keep each other's descenders and digits, and where two inks
    // would meet the earlier one stays whole. A text at the same point
    // replaces what stands there.
    std::vector<Box> kept;
    for (const Inked& earlier : inked_) {
        // Right and bottom edges are exclusive, so boxes that only touch do not count: ink that
        // ends at 20 does not hold against a line that begins at 20.
        if ((earlier.x != x || earlier.y != y) && earlier.ink.left < box.right && box.left < earlier.ink.right
            && earlier.ink.top < box.bottom && box.top < earlier.ink.bottom) {
            kept.push_back(earlier.ink);
        }
    }
    return kept;
}

void RasterContext::FillBackground(const Box& box, const std::vector<Box>& kept)
{
    if (kept.empty()) {
        FillDevice(box, textBackground_);
        return;
    }
    std::vector<Span> gaps;
    for (int row = box.top; row < box.bottom; ++row) {
        gaps.clear();
        for (const Box& k : kept) {
            if (k.top <= row && row < k.bottom) {
                gaps.push_back(Span{k.left, k.right});
            }
        }
        // The sweep below goes from left to right and fills up to the next gap, so it needs the
        // gaps in order of their left edges.
        std::sort(gaps.begin(), gaps.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
        int from = box.left;
        for (const Span& gap : gaps) {
            if (gap.from > from) {
                FillDevice(Box{from, row, std::min(gap.from, box.right), row + 1}, textBackground_);
            }
            // Gaps may overlap or lie inside one another, so the sweep must not move back. In a
            // row from 0 to 50 with gaps 10 to 30 and 15 to 20, it fills 0 to 10 and 30 to 50.
            from = std::max(from, gap.to);
        }
        if (from < box.right) {
            FillDevice(Box{from, row, box.right, row + 1}, textBackground_);
        }
    }
}

void RasterContext::BlendGlyph(
    const GlyphMask& mask, int x, int baseline, const Box& within, const std::vector<Box>& kept)
{
    const int maskLeft = x + mask.left;
    const int maskTop = baseline + mask.top;
    const int left = std::max(within.left, clip_.left);
    const int right = std::min(within.right, clip_.right);
    const int top = std::max(within.top, clip_.top);
    const int bottom = std::min(within.bottom, clip_.bottom);
    for (int y = top; y < bottom; ++y) {
        // The row is counted from the mask's own top, not from the cut one: a mask that begins at
        // 20 under a clip that begins at 23 starts with its row 3. The columns below work the same
        // way.
        const std::uint8_t* coverage = mask.coverage.data() + static_cast<std::ptrdiff_t>(y - maskTop) * mask.width;
        std::uint32_t* row = Row(y);
        for (int column = left; column < right; ++column) {
            if (!kept.empty() && std::any_of(kept.begin(), kept.end(), [&](const Box& k) {
                    return k.left <= column && column < k.right && k.top <= y && y < k.bottom;
                })) {
                continue;
            }
            const unsigned alpha = coverage[column - maskLeft];
            // Full coverage would blend to the text colour itself, so it is written straight away.
            if (alpha == 255) {
                row[column] = textColor_;
            } else if (alpha != 0) {
                row[column] = Blend(textColor_, alpha, row[column]);
            }
        }
    }
}

void RasterContext::DrawBitmap(std::string_view name, int x, int y)
{
    const PicturePixels picture = PictureOf(name);
    if (picture.pixels.empty()) {
        return;
    }
    // The picture's logical pixels laid over the device pixels as the
    // toolkit's painter scales a picture into a denser image: the device
    // pixels of the rounded target rectangle, each taking the picture's pixel
    // under its centre, stepped in 16.16 fixed point.
    const double left = x * ratio_;
    const double top = y * ratio_;
    const double width = picture.width * ratio_;
    const double height = picture.height * ratio_;
    const int targetLeft = Round(left);
    const int targetTop = Round(top);
    // Half of what rounding moved the corner goes into the size. At 1.5 with x = 1 and a picture
    // 11 wide, left is 1.5 and becomes 2, the width of 16.5 becomes 16.25 and then 16, and the
    // right edge is 18, exactly where 1.5 + 16.5 lies.
    const Box target{targetLeft, targetTop, targetLeft + Round(width + (left - targetLeft) / 2),
        targetTop + Round(height + (top - targetTop) / 2)};
    const int fromX = std::max(target.left, clip_.left);
    const int fromY = std::max(target.top, clip_.top);
    int columns = std::min(target.right, clip_.right) - fromX;
    int rows = std::min(target.bottom, clip_.bottom) - fromY;
    if (columns <= 0 || rows <= 0) {
        return;
    }
    const double step = 1 / ratio_;
    const auto stepX = static_cast<std::uint32_t>(static_cast<int>(65536 * step));
    const auto stepY = stepX;
    // Measured from the picture's left edge to the first pixel drawn, so a clipped picture keeps
    // its place. Taking one off the rounded-up value gives a centre on the border of two source
    // pixels to the earlier one: at 1.5 from x = 0 the positions are 21845, 65535 and 109225,
    // which read source columns 0, 0 and 1.
    std::uint32_t sourceX
        = static_cast<std::uint32_t>(static_cast<int>(std::ceil((fromX + 0.5 - left) * step * 65536)) - 1);
    std::uint32_t sourceY
        = static_cast<std::uint32_t>(static_cast<int>(std::ceil((fromY + 0.5 - top) * step * 65536)) - 1);
    // Rounding can reach one pixel past the picture's last row or column.
    const auto last = [](std::uint32_t start, std::uint32_t stepBy, int count) {
        return static_cast<int>((start + stepBy * static_cast<std::uint32_t>(count - 1)) >> 16);
    };
    // The last row is worked out as the loop will reach it, start plus steps, because the loop
    // does not test its position against the picture.
    if (const int end = last(sourceY, stepY, rows); end < 0 || end >= picture.height) {
        --rows;
    }
    if (const int end = last(sourceX, stepX, columns); end < 0 || end >= picture.width) {
        --columns;
    }
    for (int row = 0; row < rows; ++row, sourceY += stepY) {
        const std::uint32_t* from = picture.pixels.data() + static_cast<std::ptrdiff_t>(sourceY >> 16) * picture.width;
        std::uint32_t* to = Row(fromY + row) + fromX;
        std::uint32_t at = sourceX;
        for (int column = 0; column < columns; ++column, at += stepX) {
            const std::uint32_t pixel = from[at >> 16];
            const unsigned alpha = pixel >> 24;
            if (alpha == 255) {
                to[column] = pixel;
            } else if (alpha != 0) {
                // The top byte is filled first so that alpha weighs the colour only once, as the
                // coverage; the result is stored opaque, as the image's words are.
                to[column] = Blend(pixel | 0xFF000000U, alpha, to[column]) | 0xFF000000U;
            }
        }
    }
}

} // namespace lumostake
