#include "headless/HeadlessHost.h"

#include "app/Program.h"
#include "data/Clock.h"
#include "headless/EventRunner.h"
#include "headless/Script.h"
#include "resources/Commands.h"
#include "support/FakeHost.h"
#include "support/Histories.h"
#include "views/ViewCatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace lumostake {
namespace {

// The colour of pixel (x, y) of a window's image as 0xBBGGRR.
Color At(const ClientImage& image, int x, int y)
{
    const std::uint32_t pixel = image.view().Row(y)[x];
    return (pixel & 0xFFU) << 16 | (pixel & 0xFF00U) | (pixel >> 16 & 0xFFU);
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
    Program program_{host_, store_, clock_, &MakeStandardView, testing::BuiltinHistory()};
};

// A window's image lives as long as the window; a closed window's image is
// freed at once, but for the window the program ended with, which the
// picture still shows.
TEST_F(HeadlessHostTest, AClosedWindowsImageIsFreedUnlessThePictureShowsIt)
{
    host_.Attach(program_);
    program_.Start();
    ASSERT_NE(host_.Image(WindowKind::Main), nullptr);
    EXPECT_EQ(host_.Image(WindowKind::FrequencyAnalyzer), nullptr);

    Run("press 1000\n");
    const ClientImage* analyzer = host_.Image(WindowKind::FrequencyAnalyzer);
    ASSERT_NE(analyzer, nullptr);
    // Painted whole when it opened: its frame's corner is erased light grey.
    EXPECT_EQ(At(*analyzer, 4, 4), colors::kLightGrey);

    Run("close-main\n");
    EXPECT_NE(host_.trace().find("close 1\n"), std::string::npos);
    EXPECT_NE(host_.trace().find("close 0\n"), std::string::npos);
    const WindowKind shown = program_.state().activeKind;
    for (std::size_t k = 0; k < kWindowKindCount; ++k) {
        const auto kind = static_cast<WindowKind>(k);
        EXPECT_EQ(host_.Image(kind) != nullptr, kind == shown) << k;
    }
}

// Without pictures no window has an image at all.
TEST(HeadlessHost, ATraceOnlyReplayDrawsNoImage)
{
    HeadlessHost host(false);
    FixedClock clock(TimeOfDay{});
    testing::FakeStore store;
    Program program(host, store, clock, &MakeStandardView, testing::BuiltinHistory());
    host.Attach(program);
    program.Start();
    EXPECT_EQ(host.Image(WindowKind::Main), nullptr);
    EXPECT_NE(host.trace().find("open 0 "), std::string::npos);
}

} // namespace
} // namespace lumostake
