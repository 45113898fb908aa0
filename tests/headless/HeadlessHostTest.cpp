// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless/HeadlessHost.h"

#include "app/Program.h"
#include "data/Clock.h"
#include "headless/EventRunner.h"
#include "headless/Script.h"
#include "resources/Commands.h"
#include "support/FakeHost.h"
#include "support/Histories.h"
#include "views/Catalogue.h"
#include "views/FrequencyAnalyzer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumostake {
namespace {

// The colour of pixel (x, y) of a window's image as 0xBBGGRR.
Color At(const ClientImage& image, int x, int y)
{
    const std::uint32_t pixel = image.view().Row(y)[x];
    return (pixel & 0xFFU) << 16 | (pixel & 0xFF00U) | (pixel >> 16 & 0xFFU);
}

std::vector<std::uint32_t> Pixels(const ClientImage& image)
{
    const PixelView pixels = image.view();
    std::vector<std::uint32_t> all;
    for (int y = 0; y < pixels.height; ++y) {
        all.insert(all.end(), pixels.Row(y), pixels.Row(y) + pixels.width);
    }
    return all;
}

class HeadlessHostTest : public ::testing::Test {
protected:
    void Run(const char* lines)
    {
        const Script script = ReadScriptText(lines);
        ASSERT_FALSE(script.error);
        for (const ScriptEvent& event : script.events) {
            ASSERT_TRUE(RunEvent(event, program_, host_.trace()));
        }
    }

    HeadlessHost host_{true};
    FixedClock clock_{TimeOfDay{}};
    testing::FakeStore store_;
    Program program_{host_, store_, clock_, AllWindows(), testing::BuiltinHistory()};
};

// Only the window the user works in keeps an image: a covered window's is
// freed when the window above it is made and made anew when it is uncovered
// and painted whole; a closed window's is freed at once, but for the window
// the program ended with, which the picture still shows.
TEST_F(HeadlessHostTest, OnlyTheWindowTheUserWorksInKeepsItsImage)
{
    host_.Attach(program_);
    program_.Start();
    ASSERT_NE(host_.Image(WindowKind::Main), nullptr);
    EXPECT_EQ(host_.Image(kFrequencyAnalyzerKind), nullptr);
    const std::vector<std::uint32_t> first = Pixels(*host_.Image(WindowKind::Main));

    Run("press 1000\n");
    const ClientImage* analyzer = host_.Image(kFrequencyAnalyzerKind);
    ASSERT_NE(analyzer, nullptr);
    // Painted whole when it opened: its frame's corner is erased light grey.
    EXPECT_EQ(At(*analyzer, 4, 4), colors::kLightGrey);
    EXPECT_EQ(host_.Image(WindowKind::Main), nullptr);

    // Closed: the main window is uncovered and drawn as it was at first.
    Run("press 1013\n");
    EXPECT_EQ(host_.Image(kFrequencyAnalyzerKind), nullptr);
    ASSERT_NE(host_.Image(WindowKind::Main), nullptr);
    EXPECT_EQ(Pixels(*host_.Image(WindowKind::Main)), first);

    Run("press 1000\n");

    Run("close-main\n");
    EXPECT_NE(host_.trace().find("close 1\n"), std::string::npos);
    EXPECT_NE(host_.trace().find("close 0\n"), std::string::npos);
    const WindowKind shown = program_.state().activeKind;
    for (const WindowDescription& window : AllWindows().Windows()) {
        EXPECT_EQ(host_.Image(window.kind) != nullptr, window.kind == shown) << KindNumber(window.kind);
    }
}

// Without pictures no window has an image at all.
TEST(HeadlessHost, ATraceOnlyReplayDrawsNoImage)
{
    HeadlessHost host(false);
    FixedClock clock(TimeOfDay{});
    testing::FakeStore store;
    Program program(host, store, clock, AllWindows(), testing::BuiltinHistory());
    host.Attach(program);
    program.Start();
    EXPECT_EQ(host.Image(WindowKind::Main), nullptr);
    EXPECT_NE(host.trace().find("open 0 "), std::string::npos);
}

} // namespace
} // namespace lumostake
