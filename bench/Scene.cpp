#include "bench/Scene.h"

#include "app/WindowDescription.h"
#include "raster/ImageSurface.h"
#include "resources/Commands.h"
#include "trace/TraceSurface.h"
#include "views/Catalogue.h"

#include <stdexcept>

namespace lumostake::bench {

namespace {

std::string KindText(WindowKind kind)
{
    return std::to_string(KindNumber(kind));
}

} // namespace

Scene::Scene(const DrawHistory& history, WindowKind kind)
    : clock_(TimeOfDay{12, 34, 56, 78})
    , program_(*this, *this, clock_, AllWindows(), history)
    , kind_(kind)
{
    program_.Start();
    const Catalogue& windows = AllWindows();
    if (windows.LevelOf(kind) == WindowLevel::Second) {
        const WindowKind below = *windows.Of(kind).parent;
        Press(WindowKind::Main, windows.Of(below).launcher->command);
        Press(below, command::kOpenSecondLevel);
    } else if (windows.LevelOf(kind) == WindowLevel::First) {
        Press(WindowKind::Main, windows.Of(kind).launcher->command);
    }
    if (program_.state().activeKind != kind) {
        throw std::logic_error("window kind " + KindText(kind) + " did not open");
    }
    scratch_.clear();
}

Scene::~Scene() = default;

// A button, or an item of the window's menu (the main window's "Tools"
// items open windows as its launcher buttons do).
void Scene::Press(WindowKind kind, int id)
{
    if (!program_.PressButton(kind, id) && !program_.ChooseMenuItem(kind, id)) {
        throw std::logic_error("window kind " + KindText(kind) + " has no button or item " + std::to_string(id));
    }
}

WindowSurface& Scene::CreateWindow(const WindowDescription& entry)
{
    auto& scratch = scratchSurfaces_[entry.kind];
    if (!scratch) {
        scratch = std::make_unique<TraceSurface>(scratch_, entry.kind);
    }
    Pointed& surface = surfaces_[entry.kind];
    surface.to = scratch.get();
    return surface;
}

template <class Draw> void Scene::DrawOnce(WindowSurface& surface, Draw draw)
{
    Pointed& pointed = surfaces_[kind_];
    pointed.to = &surface;
    draw();
    pointed.to = scratchSurfaces_[kind_].get();
}

void Scene::PaintRecording(std::string& out)
{
    TraceSurface surface(out, kind_);
    DrawOnce(surface, [this] { program_.Uncover(kind_); });
}

void Scene::PaintImage(const ClientImage& image)
{
    ImageSurface surface(image);
    DrawOnce(surface, [this] { program_.Uncover(kind_); });
}

void Scene::RunRecording(int n, std::string& out)
{
    TraceSurface surface(out, kind_);
    DrawOnce(surface, [this, n] { program_.RunInternal(kind_, n); });
}

void Scene::RunImage(int n, const ClientImage& image)
{
    ImageSurface surface(image);
    DrawOnce(surface, [this, n] { program_.RunInternal(kind_, n); });
}

} // namespace lumostake::bench
