#include "bench/Scene.h"

#include "app/RecordingContext.h"
#include "platform/PainterContext.h"
#include "resources/Resources.h"
#include "views/ViewCatalog.h"

#include <QPainter>

#include <stdexcept>

namespace lumostake::bench {

namespace {

// The launcher of window kind k (1..10) is button 999 + k of the main window;
// 1023 opens the second-level window above a date window.
constexpr int kFirstLauncher = 999;
constexpr int kOpenSecondLevel = 1023;

// The date window below each second-level window.
WindowKind DateWindowBelow(WindowKind kind)
{
    return kind == 11 ? 5 : kind == 12 ? 8 : 7;
}

} // namespace

Scene::Scene(const DrawHistory& history, WindowKind kind)
    : clock_(TimeOfDay{12, 34, 56, 78})
    , program_(*this, &MakeStandardView, history)
    , kind_(kind)
{
    program_.Start();
    Settle();
    if (kind >= 11) {
        const WindowKind below = DateWindowBelow(kind);
        Press(0, kFirstLauncher + below);
        Press(below, kOpenSecondLevel);
    } else if (kind >= 1) {
        Press(0, kFirstLauncher + kind);
    }
    if (program_.state().activeKind != kind) {
        throw std::logic_error("window kind " + std::to_string(kind) + " did not open");
    }
}

void Scene::Press(WindowKind kind, int id)
{
    if (!program_.PressButton(kind, id)) {
        throw std::logic_error("window kind " + std::to_string(kind) + " has no button " + std::to_string(id));
    }
    Settle();
}

void Scene::Settle()
{
    while (!pending_.empty()) {
        const WindowKind kind = pending_.front();
        pending_.erase(pending_.begin());
        scratch_.clear();
        PaintTrace(kind, scratch_);
    }
}

void Scene::CreateWindow(const KindSpec& kindSpec)
{
    pending_.push_back(static_cast<WindowKind>(kindSpec.kind));
}

void Scene::DestroyWindow(WindowKind kind)
{
    std::erase(pending_, kind);
}

void Scene::PaintRecording(std::string& out)
{
    PaintTrace(kind_, out);
}

void Scene::PaintTrace(WindowKind kind, std::string& out)
{
    RecordingContext dc(out);
    paintTrace_ = &out;
    program_.Paint(kind, dc);
    paintTrace_ = nullptr;
}

void Scene::PaintImage(QImage& image)
{
    EraseClientImage(image);
    QPainter painter(&image);
    PainterContext dc(painter);
    paintPainter_ = &painter;
    program_.Paint(kind_, dc);
    paintPainter_ = nullptr;
}

void Scene::RunRecording(int n, std::string& out)
{
    RecordingContext dc(out);
    program_.RunInternal(kind_, n, dc);
}

void Scene::RunImage(int n, QImage& image)
{
    QPainter painter(&image);
    PainterContext dc(painter);
    program_.RunInternal(kind_, n, dc);
}

void Scene::RunInternal(WindowKind kind, int n)
{
    if (paintPainter_ != nullptr) {
        paintPainter_->save();
        paintPainter_->setClipping(false);
        {
            PainterContext dc(*paintPainter_);
            program_.RunInternal(kind, n, dc);
        }
        paintPainter_->restore();
    } else if (paintTrace_ != nullptr) {
        RecordingContext dc(*paintTrace_);
        program_.RunInternal(kind, n, dc);
    } else {
        scratch_.clear();
        RecordingContext dc(scratch_);
        program_.RunInternal(kind, n, dc);
    }
}

} // namespace lumostake::bench
