#include "bench/Scene.h"

#include "platform/PainterContext.h"
#include "resources/Commands.h"
#include "resources/WindowKinds.h"
#include "trace/RecordingContext.h"
#include "views/ViewCatalog.h"

#include <QPainter>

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
    , program_(*this, &MakeStandardView, history)
    , kind_(kind)
{
    program_.Start();
    Settle();
    if (LevelOf(kind) == WindowLevel::Second) {
        const WindowKind below = *KindEntry(kind).parent;
        Press(WindowKind::Main, KindEntry(below).launcher);
        Press(below, command::kOpenSecondLevel);
    } else if (LevelOf(kind) == WindowLevel::First) {
        Press(WindowKind::Main, KindEntry(kind).launcher);
    }
    if (program_.state().activeKind != kind) {
        throw std::logic_error("window kind " + KindText(kind) + " did not open");
    }
}

void Scene::Press(WindowKind kind, int id)
{
    if (!program_.PressButton(kind, id)) {
        throw std::logic_error("window kind " + KindText(kind) + " has no button " + std::to_string(id));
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

void Scene::CreateWindow(const WindowKindEntry& entry)
{
    pending_.push_back(entry.kind);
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
