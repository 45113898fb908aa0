// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Scene.h"

#include "app/WindowDescription.h"
#include "raster/ImageSurface.h"
#include "trace/TraceSurface.h"
#include "views/Catalogue.h"

namespace lumostake::bench {

// The program is handed this scene as its host, and CreateWindow uses only scratch_ and the two
// maps; these are declared before program_, so they exist before it and outlive it.
Scene::Scene(const DrawHistory& history, WindowKind kind)
    : clock_(TimeOfDay{12, 34, 56, 78})
    , program_(*this, store_, clock_, AllWindows(), history)
    , kind_(kind)
{
    program_.Start();
    OpenAsUser(program_, kind);
    // Drops what was traced while the windows opened.
    scratch_.clear();
}

Scene::~Scene() = default;

WindowSurface& Scene::CreateWindow(const WindowDescription& entry)
{
    auto& scratch = scratchSurfaces_[entry.kind];
    if (!scratch) {
        scratch = std::make_unique<TraceSurface>(scratch_, entry.kind);
    }
    // Map entries stay at their address as others are added, so the reference returned remains
    // good while the scene lives.
    Pointed& surface = surfaces_[entry.kind];
    surface.to = scratch.get();
    return surface;
}

template <class Draw> void Scene::DrawOnce(WindowSurface& surface, Draw draw)
{
    Pointed& pointed = surfaces_[kind_];
    pointed.to = &surface;
    draw();
    // The surface is a local of the caller, so the window must point back at its scratch trace
    // before that local goes.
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
