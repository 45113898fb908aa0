// SPDX-License-Identifier: GPL-3.0-or-later
// The layout audit: scripts of user events run through the whole program, and
// every text every view draws is checked against the real font metrics (inside
// the client area, clear of the window's buttons, of the lines and frames
// around it and of the other texts) and on the pixels, at every device pixel
// ratio the desktop offers, that repainting leaves no fragment of an old text.

#include "app/Host.h"
#include "app/Program.h"
#include "desktop/ClientPixels.h"
#include "desktop/ScreenFont.h"
#include "raster/ImageSurface.h"
#include "raster/ViewFont.h"
#include "resources/Resources.h"
#include "views/Catalogue.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace lumostake {
namespace {

// Logical pixels [left, right) x [top, bottom).
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    bool Meets(const Area& other) const
    {
        return !Empty() && !other.Empty() && left < other.right && other.left < right && top < other.bottom
            && other.top < bottom;
    }
    bool Holds(const Area& other) const
    {
        return other.Empty()
            || (left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom);
    }
    Area Joined(const Area& other) const
    {
        if (Empty()) {
            return other;
        }
        if (other.Empty()) {
            return *this;
        }
        return Area{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
    }
};

std::string Describe(const Area& a)
{
    return "(" + std::to_string(a.left) + "," + std::to_string(a.top) + ")-(" + std::to_string(a.right) + ","
        + std::to_string(a.bottom) + ")";
}

// A text as the font lays it out: its opaque box, the ink of each glyph and
// the ink as a whole, from the glyphs at 100 %.
struct LaidText {
    int x = 0;
    int y = 0;
    std::string chars;
    // The drawing context, and the paint (with the routines it runs) or
    // routine that drew it.
    int context = 0;
    int paint = 0;
    Area box;
    std::vector<Area> glyphs;
    Area ink;

    std::string Name() const { return "\"" + chars + "\" at " + std::to_string(x) + "," + std::to_string(y); }
    bool InkMeets(const Area& area) const
    {
        if (!ink.Meets(area)) {
            return false;
        }
        for (const Area& glyph : glyphs) {
            if (glyph.Meets(area)) {
                return true;
            }
        }
        return false;
    }
    bool InkMeets(const LaidText& other) const
    {
        for (const Area& glyph : other.glyphs) {
            if (InkMeets(glyph)) {
                return true;
            }
        }
        return false;
    }
};

LaidText Lay(int x, int y, std::string_view chars, int context, int paint)
{
    LaidText text{
        x, y, std::string(chars), context, paint, Area{x, y, x + TextAdvance(chars), y + kTextLineHeight}, {}, {}};
    ViewGlyphs& glyphs = PreparedFont().GlyphsAt(1.0);
    int pen = x;
    for (char c : chars) {
        const auto code = static_cast<unsigned char>(c);
        const GlyphMask& mask = glyphs.Mask(code, 0);
        if (!mask.coverage.empty()) {
            const Area glyph{std::max(pen + mask.left, text.box.left),
                std::max(y + kTextBaseline + mask.top, text.box.top),
                std::min(pen + mask.left + mask.width, text.box.right),
                std::min(y + kTextBaseline + mask.top + mask.height, text.box.bottom)};
            if (!glyph.Empty()) {
                text.glyphs.push_back(glyph);
                text.ink = text.ink.Joined(glyph);
            }
        }
        pen += CharAdvance(code);
    }
    return text;
}

// Every random set the program draws is another one.
class TickingClock final : public Clock {
public:
    TimeOfDay Now() override
    {
        ticks_ += 4733;
        return TimeOfDay{(ticks_ / 360000) % 24, (ticks_ / 6000) % 60, (ticks_ / 100) % 60, ticks_ % 100};
    }

private:
    int ticks_ = 0;
};

// Saves change nothing that the audit looks at.
class AuditStore final : public Store {
public:
    Opened Open() override { return {}; }
    std::optional<std::string> Write(const DrawHistory&) override { return std::nullopt; }
};

class AuditHost;

// What a paint or internal routine draws goes to the window's image; the
// texts to the audit, the straight lines and frames also to an image of them
// alone.
class AuditContext final : public DrawContext {
public:
    AuditContext(AuditHost& host, WindowKind kind, DrawContext& screen, DrawContext& strokes, int context)
        : host_(host)
        , kind_(kind)
        , screen_(screen)
        , strokes_(strokes)
        , context_(context)
    {
    }

    void DrawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Color color) override
    {
        screen_.DrawLine(x1, y1, x2, y2, style, width, color);
        // Sloped lines are the data (trend and regression lines), drawn where
        // they fall, over texts too.
        if (x1 == x2 || y1 == y2) {
            strokes_.DrawLine(x1, y1, x2, y2, style, width, color);
        }
    }
    void FillFrame(int left, int top, int right, int bottom, int width, Color color) override;
    void DrawFrame(int left, int top, int right, int bottom, int width, Color color) override
    {
        screen_.DrawFrame(left, top, right, bottom, width, color);
        strokes_.DrawFrame(left, top, right, bottom, width, color);
    }
    void SetTextColor(Color color) override { screen_.SetTextColor(color); }
    void SetTextBackground(Color color) override { screen_.SetTextBackground(color); }
    void DrawText(int x, int y, std::string_view chars) override;
    void DrawBitmap(std::string_view name, int x, int y) override { screen_.DrawBitmap(name, x, y); }

private:
    AuditHost& host_;
    WindowKind kind_;
    DrawContext& screen_;
    DrawContext& strokes_;
    int context_;
};

// A host whose windows are backing images at a device pixel ratio, and which
// checks every text it is given.
class AuditHost final : public Host {
public:
    explicit AuditHost(double ratio)
        : ratio_(ratio)
        , metrics_(ratio == 1.0)
    {
    }

    const std::vector<std::string>& problems() const { return problems_; }
    void SetEvent(std::string event) { event_ = std::move(event); }
    Clock& clock() { return clock_; }

    WindowSurface& CreateWindow(const WindowDescription& entry) override
    {
        Window& window = windows_[entry.kind];
        window.exists = true;
        window.entry = &entry;
        window.image = NewClientImage(ratio_);
        window.strokes = NewClientImage(1.0);
        window.surface = std::make_unique<Surface>(*this, entry.kind, window);
        return *window.surface;
    }
    void DestroyWindow(WindowKind kind) override
    {
        Window& window = windows_[kind];
        window.exists = false;
        window.surface.reset();
    }
    void SetMenuItemEnabled(WindowKind, int, bool) override { }
    void RunDialog(WindowKind, const DialogResource&) override { }
    void Quit(int) override { }

    // After an event: the texts of the window against the lines and frames
    // around them, and its image against the same window erased and painted
    // anew, wherever a text has stood since it was last erased.
    void CheckWindow(Program& program, WindowKind kind)
    {
        Window& surface = windows_[kind];
        if (!surface.exists) {
            return;
        }
        if (metrics_) {
            for (const LaidText& text : surface.shown) {
                std::optional<QPoint> crossed;
                for (int y = std::max(text.box.top, 0); y < std::min(text.box.bottom, kClientHeight) && !crossed; ++y) {
                    const auto* row = reinterpret_cast<const QRgb*>(surface.strokes.constScanLine(y));
                    for (int x = std::max(text.box.left, 0); x < std::min(text.box.right, kClientWidth); ++x) {
                        if ((row[x] & 0xFFFFFF) != 0xC0C0C0) {
                            crossed = QPoint(x, y);
                            break;
                        }
                    }
                }
                if (crossed) {
                    Problem(kind,
                        text.Name() + ": a line or frame runs through its box at " + std::to_string(crossed->x()) + ","
                            + std::to_string(crossed->y()));
                }
            }
        }
        QImage fresh = NewClientImage(ratio_);
        fresh_ = &fresh;
        program.Uncover(kind);
        fresh_ = nullptr;
        const auto device = [this](int v) { return static_cast<int>(std::floor(v * ratio_ + 0.5)); };
        for (const auto& [left, top, right, bottom] : surface.everBoxes) {
            const int deviceTop = std::max(device(top), 0);
            const int deviceBottom = std::min(device(bottom), fresh.height());
            const int deviceLeft = std::max(device(left), 0);
            const int deviceRight = std::min(device(right), fresh.width());
            for (int y = deviceTop; y < deviceBottom; ++y) {
                const auto* drawn = reinterpret_cast<const QRgb*>(surface.image.constScanLine(y));
                const auto* anew = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
                for (int x = deviceLeft; x < deviceRight; ++x) {
                    if (drawn[x] != anew[x]) {
                        Problem(kind,
                            "the image differs from a fresh paint at device pixel " + std::to_string(x) + ","
                                + std::to_string(y) + " in the box " + Describe(Area{left, top, right, bottom})
                                + " of an earlier text: a fragment survives");
                        return;
                    }
                }
            }
        }
    }

    // Called by the audit context.
    void Text(WindowKind kind, int x, int y, std::string_view chars, int context)
    {
        Window& surface = windows_[kind];
        LaidText text = Lay(x, y, chars, context, paints_);
        surface.everBoxes.insert({text.box.left, text.box.top, text.box.right, text.box.bottom});
        if (!metrics_) {
            return;
        }
        if (!Area{0, 0, kClientWidth, kClientHeight}.Holds(text.box)) {
            Problem(kind, text.Name() + ": its box " + Describe(text.box) + " leaves the client area");
        }
        for (const ButtonEntry& button : surface.entry->buttons) {
            const Area area{button.x, button.y, button.x + button.width, button.y + button.height};
            if (area.Meets(text.box)) {
                Problem(kind, text.Name() + ": under the button \"" + std::string(button.caption) + "\"");
            }
        }
        // The other texts of the same paint: inks apart; a box drawn by another
        // drawing context than an earlier text's may not cover that ink.
        for (const LaidText& earlier : surface.paintTexts) {
            if (earlier.x == x && earlier.y == y) {
                continue;
            }
            if (text.InkMeets(earlier)) {
                // The one place the views' coordinates bring two texts closer
                // than their digits are high: a chart's lowest value on the
                // base line and the first value labelled above it, in the
                // column of the axis labels. There the lower text gives way
                // where its ink would fall on the upper one's.
                const bool axisLabels = earlier.x == x && earlier.y < y && y - earlier.y < kCapitalHeight;
                if (!axisLabels) {
                    Problem(kind, text.Name() + ": its ink meets the ink of " + earlier.Name());
                }
            } else if (earlier.context != context && earlier.InkMeets(text.box)) {
                Problem(kind, text.Name() + ": its box wipes ink of " + earlier.Name());
            }
        }
        // What stands in the window from earlier paints: a text whose ink the
        // box meets (always the one at the same point) is replaced and must be
        // covered whole.
        std::vector<LaidText> kept;
        for (LaidText& shown : surface.shown) {
            const bool samePoint = shown.x == x && shown.y == y;
            if (samePoint || (shown.paint != paints_ && shown.InkMeets(text.box))) {
                if (!text.box.Holds(shown.ink)) {
                    Problem(kind,
                        text.Name() + " does not cover the ink " + Describe(shown.ink) + " of " + shown.Name()
                            + " it replaces");
                }
            } else {
                kept.push_back(std::move(shown));
            }
        }
        surface.shown = std::move(kept);
        surface.paintTexts.push_back(text);
        surface.shown.push_back(std::move(text));
    }

    void Wiped(WindowKind kind, const Area& area)
    {
        std::erase_if(windows_[kind].shown, [&](const LaidText& text) { return area.Holds(text.ink); });
    }

private:
    struct Window;

    // What a window's paints and routines draw goes to its image and its
    // image of lines and frames, the texts also to the audit; while the
    // window is painted anew for comparison, to that fresh image alone.
    class Surface final : public WindowSurface {
    public:
        Surface(AuditHost& host, WindowKind kind, Window& window)
            : host_(host)
            , kind_(kind)
            , window_(window)
            , screen_(OnImage(window.image))
            , strokes_(OnImage(window.strokes))
        {
        }

        DrawContext& BeginPaint(const std::optional<Rect>& clip) override
        {
            if (host_.fresh_ != nullptr) {
                QImage& fresh = *host_.fresh_;
                fresh_ = std::make_unique<ImageSurface>([&fresh] { return PixelsOf(fresh); }, ScreenFont());
                return fresh_->BeginPaint(clip);
            }
            if (!clip) {
                window_.shown.clear();
                window_.everBoxes.clear();
            }
            window_.paintTexts.clear();
            ++host_.paints_;
            DrawContext& screen = screen_.BeginPaint(clip);
            return Audit(screen, strokes_.BeginPaint(clip));
        }
        DrawContext& BeginRoutine(int n) override
        {
            window_.paintTexts.clear();
            ++host_.paints_;
            DrawContext& screen = screen_.BeginRoutine(n);
            return Audit(screen, strokes_.BeginRoutine(n));
        }
        // During a paint the routine shares the paint's painters without
        // their clip, as the hosts do.
        DrawContext& BeginRoutineInPaint(int n) override
        {
            if (fresh_) {
                ++freshRoutines_;
                return fresh_->BeginRoutineInPaint(n);
            }
            DrawContext& screen = screen_.BeginRoutineInPaint(n);
            return Audit(screen, strokes_.BeginRoutineInPaint(n));
        }
        void End() override
        {
            if (fresh_) {
                fresh_->End();
                if (freshRoutines_ == 0) {
                    fresh_.reset();
                } else {
                    --freshRoutines_;
                }
                return;
            }
            audits_.pop_back();
            strokes_.End();
            screen_.End();
        }

    private:
        // The window's image as it is when a paint begins.
        static ImageSurface OnImage(QImage& image)
        {
            return ImageSurface([&image] { return PixelsOf(image); }, ScreenFont());
        }
        DrawContext& Audit(DrawContext& screen, DrawContext& strokes)
        {
            audits_.push_back(std::make_unique<AuditContext>(host_, kind_, screen, strokes, ++host_.contexts_));
            return *audits_.back();
        }

        AuditHost& host_;
        WindowKind kind_;
        Window& window_;
        ImageSurface screen_;
        ImageSurface strokes_;
        std::vector<std::unique_ptr<AuditContext>> audits_;
        std::unique_ptr<ImageSurface> fresh_;
        int freshRoutines_ = 0;
    };

    struct Window {
        bool exists = false;
        const WindowDescription* entry = nullptr;
        QImage image;
        QImage strokes;
        std::unique_ptr<Surface> surface;
        // The texts standing in the window, those of the paint going on, and
        // the boxes of every text since the window was last erased.
        std::vector<LaidText> shown;
        std::vector<LaidText> paintTexts;
        std::set<std::tuple<int, int, int, int>> everBoxes;
    };

    void Problem(WindowKind kind, const std::string& what)
    {
        if (problems_.size() < 40) {
            problems_.push_back("ratio " + std::to_string(ratio_) + ", after \"" + event_ + "\", window "
                + std::to_string(KindNumber(kind)) + ": " + what);
        }
    }

    double ratio_;
    // The checks from the font metrics, made once, at 100 %.
    bool metrics_;
    TickingClock clock_;
    std::map<WindowKind, Window> windows_;
    // The image a window is painted anew into, to compare with.
    QImage* fresh_ = nullptr;
    int contexts_ = 0;
    int paints_ = 0;
    std::string event_;
    std::vector<std::string> problems_;
};

void AuditContext::FillFrame(int left, int top, int right, int bottom, int width, Color color)
{
    screen_.FillFrame(left, top, right, bottom, width, color);
    strokes_.FillFrame(left, top, right, bottom, width, color);
    host_.Wiped(kind_, Area{left, top, right, bottom});
}

void AuditContext::DrawText(int x, int y, std::string_view chars)
{
    host_.Text(kind_, x, y, chars, context_);
    screen_.DrawText(x, y, chars);
}

// The events of a script, as the headless tool reads them (press ID, menu
// ID, click X Y, uncover), on the window the user works in; after each, the
// problems the window shows.
std::vector<std::string> Problems(const DrawHistory& history, const std::vector<std::string>& events, double ratio)
{
    AuditHost host(ratio);
    AuditStore store;
    Program program(host, store, host.clock(), AllWindows(), history);
    host.SetEvent("start");
    program.Start();
    for (const std::string& event : events) {
        host.SetEvent(event);
        std::istringstream in(event);
        std::string word;
        int a = 0;
        int b = 0;
        in >> word >> a >> b;
        const WindowKind active = program.state().activeKind;
        if (word == "press") {
            program.PressButton(active, a);
        } else if (word == "menu") {
            program.ChooseMenuItem(active, a);
        } else if (word == "click") {
            program.Click(active, a, b);
        } else if (word == "uncover") {
            program.Uncover(active);
        } else {
            ADD_FAILURE() << "unknown event " << event;
        }
        host.CheckWindow(program, program.state().activeKind);
    }
    return host.problems();
}

DrawHistory BuiltIn()
{
    const auto bytes = BuiltinHistoryBytes();
    return DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// 32,763 draws, the most the calendar serves, with blank records.
DrawHistory Longest()
{
    std::ifstream in(LUMOSTAKE_GOLDEN "/long.bin", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DrawHistory history(std::move(bytes));
    EXPECT_EQ(history.drawCount(), 32763);
    return history;
}

// 400 draws far from chance: 1, 2 and 3 in every draw (z near +45), 31..36 in
// none (near -9), the other numbers in turns (near -3), so that bars are cut
// on both sides, next to each other, and most numbers stand out.
DrawHistory FarFromChance()
{
    constexpr int kDraws = 400;
    const int ring = (kDraws - 1) % 182 + 1;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(183 + kDraws) * 6);
    bytes[0] = static_cast<std::uint8_t>(ring);
    bytes[1] = static_cast<std::uint8_t>((kDraws - ring) / 182);
    for (int i = 0; i < kDraws; ++i) {
        const std::array<int, 6> draw = {1, 2, 3, 4 + i % 9, 13 + i % 9, 22 + i * 7 % 9};
        for (int record : {183 + i, i >= kDraws - 182 ? i % 182 + 1 : -1}) {
            if (record >= 0) {
                std::copy(draw.begin(), draw.end(), bytes.begin() + std::ptrdiff_t{6} * record);
            }
        }
    }
    DrawHistory history(std::move(bytes));
    EXPECT_EQ(history.drawCount(), kDraws);
    return history;
}

std::string Press(int id)
{
    return "press " + std::to_string(id);
}
std::string Menu(int id)
{
    return "menu " + std::to_string(id);
}
std::string Click(int x, int y)
{
    return "click " + std::to_string(x) + " " + std::to_string(y);
}
void Repeat(std::vector<std::string>& events, const std::string& event, int times)
{
    events.insert(events.end(), static_cast<std::size_t>(times), event);
}

struct Script {
    const char* name;
    std::vector<std::string> (*events)();
};

const Script kScripts[] = {
    {"FrequencyAnalyzerEveryPeriod",
        [] {
            std::vector<std::string> e{Press(1000)};
            for (int id = 1017; id <= 1021; ++id) {
                e.push_back(Press(id));
            }
            e.push_back(Press(1017));
            return e;
        }},
    {"RegressionEveryNumber",
        [] {
            std::vector<std::string> e{Press(1001)};
            Repeat(e, Press(1016), 36);
            Repeat(e, Press(1015), 2);
            e.push_back(Menu(622));
            e.push_back("uncover");
            return e;
        }},
    {"ConjunctionEveryPeriodAndNumber",
        [] {
            std::vector<std::string> e{Press(1002)};
            for (int id = 1017; id <= 1021; ++id) {
                e.push_back(Press(id));
                for (int n = 1; n <= 36; ++n) {
                    e.push_back(Click(16 * n + 34 + (n % 16), 200));
                }
            }
            e.push_back(Click(20, 200));
            return e;
        }},
    {"OverdueChart",
        [] {
            return std::vector<std::string>{Press(1003), "uncover"};
        }},
    {"FrequencyChartDatesAtTheEdges",
        [] {
            std::vector<std::string> e{
                Press(1004), Press(1023), Press(1012), Press(1025), Press(1028), Press(1024), Press(1023), Press(1012)};
            Repeat(e, Press(1025), 40);
            Repeat(e, Menu(402), 3);
            Repeat(e, Press(1027), 3);
            e.insert(e.end(),
                {Press(1023), Press(1012), Menu(404), Menu(404), Press(1026), Press(1023), Press(1012), Menu(304),
                    Menu(303), Menu(302), Menu(301), Press(1029), Press(1027), Press(1024), Press(1023), Press(1012)});
            return e;
        }},
    {"PatternsEveryRow",
        [] {
            std::vector<std::string> e{Press(1005)};
            for (int v = 1; v <= 36; ++v) {
                e.push_back(Click(100 + 13 * v, 9 * v + 25));
            }
            e.push_back(Click(300, 20));
            e.push_back(Click(300, 36));
            return e;
        }},
    {"DataEntryNoneToSixNumbers",
        [] {
            const auto number = [](int n) { return Click(41 * ((n - 1) / 7) + 80, 39 * ((n - 1) % 7) + 158); };
            std::vector<std::string> e{Press(1006), Press(1025), Press(1025), Press(1023)};
            for (int n : {17, 3, 36, 24, 1, 35, 8}) {
                e.push_back(number(n));
            }
            e.insert(e.end(), {number(24), number(29), Press(1000), Press(1026)});
            Repeat(e, Press(1026), 25);
            e.insert(e.end(), {Press(1024), Press(1023)});
            for (int n = 1; n <= 36; ++n) {
                e.push_back(number(n));
            }
            e.insert(e.end(), {"uncover", Press(1012), Press(1029), Press(1023)});
            return e;
        }},
    {"TrendGraphEveryNumberAndRange",
        [] {
            std::vector<std::string> e{Press(1007), Press(1024), Press(1023)};
            Repeat(e, Press(1016), 36);
            e.insert(e.end(),
                {Press(1012), Press(1029), Press(1025), Press(1023), Press(1015), Press(1012), Press(1028), Menu(404),
                    Menu(404), Press(1023), Press(1012), Menu(403), Menu(402), Press(1023), Menu(633), Menu(635),
                    Press(1012)});
            return e;
        }},
    {"SkippingTableEveryPeriodAndNumber",
        [] {
            std::vector<std::string> e{Press(1008), Menu(106), Menu(105)};
            for (int period = 101; period <= 106; ++period) {
                e.push_back(Menu(period));
                for (int n = 601; n <= 636; ++n) {
                    e.push_back(Menu(n));
                }
                e.push_back(Press(1016));
                e.push_back(Press(1015));
            }
            e.insert(e.end(), {Menu(106), Menu(620), Menu(105), Menu(101), Menu(106), Menu(104), "uncover"});
            return e;
        }},
    {"RandomGenerator",
        [] {
            std::vector<std::string> e{Press(1009)};
            Repeat(e, Press(1022), 8);
            return e;
        }},
    {"TicketCheckEveryNumberAndTicket",
        [] {
            const auto number = [](int n) { return Click(44 * ((n - 1) % 6) + 30, 36 * ((n - 1) / 6) + 108); };
            std::vector<std::string> e{Menu(1211)};
            for (int n = 1; n <= 36; ++n) {
                e.push_back(number(n));
            }
            e.insert(e.end(), {number(3), number(5), Press(1030)});
            // The newest draw of the built-in history, drawn as a whole.
            for (int n : {34, 29, 25, 24, 8, 3}) {
                e.push_back(number(n));
            }
            Repeat(e, Press(1031), 6);
            e.insert(e.end(), {number(36), Click(400, 200), "uncover", Press(1030)});
            return e;
        }},
    {"ChanceCheckEveryPeriod",
        [] {
            std::vector<std::string> e{Menu(1212)};
            for (int id = 1017; id <= 1021; ++id) {
                e.push_back(Press(id));
            }
            e.insert(e.end(), {Menu(106), Press(1019), Menu(106), "uncover", Press(1017)});
            return e;
        }},
    {"StrategyCheckWithAndWithoutATicket",
        [] {
            const auto number = [](int n) { return Click(44 * ((n - 1) % 6) + 30, 36 * ((n - 1) / 6) + 108); };
            std::vector<std::string> e{Menu(1215), "uncover", Press(1013), Menu(1211)};
            // The newest draw of the built-in history as the ticket.
            for (int n : {3, 8, 24, 25, 29, 34}) {
                e.push_back(number(n));
            }
            e.insert(e.end(),
                {Press(1013), Menu(1215), "uncover", Press(1013), Menu(1211), number(3), Press(1013), Menu(1215)});
            return e;
        }},
    {"ShapeCheckEveryPeriod",
        [] {
            std::vector<std::string> e{Menu(1216)};
            for (int id = 1017; id <= 1021; ++id) {
                e.push_back(Press(id));
            }
            e.insert(e.end(), {Menu(106), Press(1020), Menu(106), "uncover", Press(1017)});
            return e;
        }},
    {"PairCheck",
        [] {
            return std::vector<std::string>{Menu(1217), "uncover"};
        }},
};

enum class AuditHistory { BuiltIn, Longest, FarFromChance };

struct Case {
    const Script* script;
    AuditHistory history;
};

std::string HistoryName(AuditHistory history)
{
    switch (history) {
    case AuditHistory::Longest:
        return "On32763Draws";
    case AuditHistory::FarFromChance:
        return "OnAHistoryFarFromChance";
    default:
        return "OnTheBuiltInHistory";
    }
}

class LayoutAudit : public ::testing::TestWithParam<Case> { };

TEST_P(LayoutAudit, TextsFitAndRepaintsLeaveNoFragment)
{
    const Case& c = GetParam();
    const DrawHistory history = c.history == AuditHistory::Longest ? Longest()
        : c.history == AuditHistory::FarFromChance                 ? FarFromChance()
                                                                   : BuiltIn();
    const std::vector<std::string> events = c.script->events();
    for (double ratio : {1.0, 1.5, 2.0, 3.0}) {
        for (const std::string& problem : Problems(history, events, ratio)) {
            ADD_FAILURE() << problem;
        }
    }
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Script& script : kScripts) {
        cases.push_back(Case{&script, AuditHistory::BuiltIn});
        cases.push_back(Case{&script, AuditHistory::Longest});
        // The checks' figures and marks far beyond what chance gives.
        if (script.name == std::string_view("TicketCheckEveryNumberAndTicket")
            || script.name == std::string_view("ChanceCheckEveryPeriod")) {
            cases.push_back(Case{&script, AuditHistory::FarFromChance});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LayoutAudit, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<Case>& row) {
        return std::string(row.param.script->name) + HistoryName(row.param.history);
    });

} // namespace
} // namespace lumostake
