/*
 * Paints just a red frame and relies on View's own handling for clicks, commands and internal
 * routines.
 */
#include "app/PlaceholderView.h"

namespace lumostake {

namespace {

class PlaceholderView final : public View {
public:
    void Paint(DrawContext& dc) override { dc.FillFrame(1, 1, 637, 439, 3, colors::kRed); }
};

} // namespace

std::unique_ptr<View> MakePlaceholderView(ViewEnv /*env*/)
{
    return std::make_unique<PlaceholderView>();
}

} // namespace lumostake
