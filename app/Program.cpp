// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "app/ImportPreview.h"
#include "data/Game.h"
#include "data/HistoryCsv.h"
#include "data/ImportText.h"
#include "data/RandomSet.h"
#include "resources/Commands.h"
#include "resources/Resources.h"

#include <algorithm>
#include <new>

namespace lumostake {

namespace {

// Turns the host's events into commands, changes to the shared state and paints. Start must come
// first, since until then no window can be found. A press or menu choice is checked against the
// window, then offered in turn to the dialogs, the launchers, the route table and the window's
// view. Handlers mostly queue paints, which run before the event returns, while internal routines
// draw at once. Which window the user works in is kept in state_.activeKind, and many routines do
// nothing when it does not suit them. New draws reach the program's history only after the store
// has written them.
constexpr Rect kPlotArea{3, 3, 637, 394};

// The "Go Back" and "Go Forward" items of a date window, grey while the
// window above it is open (the entry's date window has none).
constexpr std::array<command::Range, 2> kJumpItems = {command::kGoBackItems, command::kGoForwardItems};

// Every command number of a menu, its pop-ups and sub-pop-ups.
void CollectItems(const std::vector<MenuEntry>& entries, std::map<int, bool>& items)
{
    // Items start out enabled. A pop-up contributes its contents but not itself, so its own entry
    // can be neither chosen nor greyed through the map.
    for (const MenuEntry& entry : entries) {
        if (entry.IsPopup()) {
            CollectItems(entry.items, items);
        } else {
            items[entry.id] = true;
        }
    }
}

} // namespace

// The window table gets one slot for each number from 0 to the highest kind, so a highest number
// of 12 gives 13 slots. It is not resized afterwards, and opening or destroying a window indexes
// it directly.
Program::Program(Host& host, Store& store, Clock& clock, const Catalogue& catalogue, DrawHistory history)
    : host_(host)
    , store_(store)
    , clock_(clock)
    , catalogue_(catalogue)
    , windows_(static_cast<std::size_t>(catalogue.HighestKindNumber()) + 1)
{
    state_.history = std::move(history);
}

Program::~Program() = default;

void Program::Start()
{
    // The main window: caption, buttons, style, menu, place and size.
    auto main = std::make_unique<Window>();
    main->entry = &catalogue_.Of(WindowKind::Main);
    CollectItems(main->entry->menu, main->menuEnabled);
    windows_[KindIndex(WindowKind::Main)] = std::move(main);
    state_.activeKind = WindowKind::Main;
    BuildRecentDraws(state_.history, state_.recentDraws);
    GenerateRandomSet(state_.randomSeed, clock_, state_.randomSet);
    // Blanked after BuildRecentDraws, so the entry row starts as an empty record whatever the
    // building left there.
    state_.recentDraws.Row(RecentDraws::kEntryRow) = DrawRecord{};
    state_.testedNumber = 1;
    Window& opened = *windows_[KindIndex(WindowKind::Main)];
    // The view is made once the shared state is filled, since it is handed that state. The first
    // paint is queued only when both view and surface exist, as PaintWindow uses both.
    opened.view = opened.entry->makeView(ViewEnv{state_, *this, WindowKind::Main});
    opened.surface = &host_.CreateWindow(*opened.entry);
    PaintWholeLater(WindowKind::Main);
    PaintPending();
}

bool Program::PressButton(WindowKind kind, int id)
{
    if (!HasButton(kind, id)) {
        return false;
    }
    // The command runs to its end before anything is painted, so paints queued for a window that
    // the command then destroys are dropped rather than drawn.
    Command(kind, id);
    PaintPending();
    return true;
}

bool Program::ChooseMenuItem(WindowKind kind, int id)
{
    // An item that is greyed, or that the menu lacks, is refused here, so greying an item in the
    // map is enough to block its command.
    if (!MenuItemEnabled(kind, id)) {
        return false;
    }
    Command(kind, id);
    PaintPending();
    return true;
}

bool Program::Click(WindowKind kind, int x, int y)
{
    Window* window = Find(kind);
    if (window == nullptr) {
        return false;
    }
    // A window that takes no clicks ignores the point, yet the call still returns true, because
    // the result only tells whether the window exists.
    if (window->view && window->entry->takesClicks) {
        window->view->Click(x, y);
    }
    PaintPending();
    return true;
}

bool Program::Uncover(WindowKind kind)
{
    if (Find(kind) == nullptr) {
        return false;
    }
    // The whole paint that follows covers anything queued for this window, so those entries go.
    // Paints queued for other windows stay and run after it.
    std::erase_if(pending_, [kind](const PendingPaint& p) { return p.kind == kind; });
    PaintWindow(kind, std::nullopt);
    PaintPending();
    return true;
}

void Program::RunInternal(WindowKind kind, int n)
{
    // Nothing drains the queue here: a repaint that the routine asks for waits for a later event.
    RunRoutine(kind, n);
}

void Program::PaintWholeLater(WindowKind kind)
{
    // Added without joining, so a rectangle queued earlier for the same window is still painted
    // first.
    pending_.push_back(PendingPaint{kind, true, {}});
}

void Program::RepaintLater(WindowKind kind, Rect rect)
{
    // At most one entry is widened, the first for this window. A whole paint already covers the
    // rectangle and stays as it is. Otherwise the two are joined: (3, 3, 50, 50) and (40, 10, 100,
    // 30) become (3, 3, 100, 50).
    for (PendingPaint& p : pending_) {
        if (p.kind == kind) {
            if (!p.whole) {
                p.rect = Rect{std::min(p.rect.left, rect.left), std::min(p.rect.top, rect.top),
                    std::max(p.rect.right, rect.right), std::max(p.rect.bottom, rect.bottom)};
            }
            return;
        }
    }
    pending_.push_back(PendingPaint{kind, false, rect});
}

void Program::PaintPending()
{
    while (!pending_.empty()) {
        // The entry is copied and removed before it is painted, because a paint may queue more and
        // so move the vector's elements. The loop runs those too, so a view must not ask for a
        // repaint in every paint.
        const PendingPaint next = pending_.front();
        pending_.erase(pending_.begin());
        if (Find(next.kind) != nullptr) {
            PaintWindow(next.kind, next.whole ? std::nullopt : std::optional<Rect>(next.rect));
        }
    }
}

void Program::PaintWindow(WindowKind kind, const std::optional<Rect>& clip)
{
    // The window must be open: Find's result is used unchecked, and both callers test it first.
    Window& window = *Find(kind);
    DrawContext& dc = window.surface->BeginPaint(clip);
    // From here until the reset, RunRoutine sees that this window is being painted and draws
    // inside the paint instead of beginning a separate context.
    painting_ = kind;
    window.view->Paint(dc);
    // Zero means that no routine follows. Any other number runs as the last part of this paint,
    // before End.
    if (const int n = window.view->PaintEndsWith()) {
        RunRoutine(kind, n);
    }
    painting_.reset();
    window.surface->End();
}

void Program::RunRoutine(WindowKind kind, int n)
{
    Window* window = Find(kind);
    if (window == nullptr) {
        return;
    }
    WindowSurface& surface = *window->surface;
    // An empty painting_ equals no kind, so outside a paint the routine gets its own context. So
    // does a routine of one window that runs during the paint of another.
    DrawContext& dc = painting_ == kind ? surface.BeginRoutineInPaint(n) : surface.BeginRoutine(n);
    if (window->view) {
        window->view->Internal(n, dc);
    }
    // Ends only the routine. A paint around it goes on and is ended by PaintWindow.
    surface.End();
}

bool Program::CloseMain()
{
    if (ended_) {
        return false;
    }
    // From the top of the stack down: the second level, then the first.
    for (WindowLevel level : {WindowLevel::Second, WindowLevel::First}) {
        // Every kind in the catalogue is tried, last to first. DestroyWindow returns at once for
        // those not open.
        for (auto entry = catalogue_.Windows().rbegin(); entry != catalogue_.Windows().rend(); ++entry) {
            if (catalogue_.LevelOf(entry->kind) == level) {
                DestroyWindow(entry->kind);
            }
        }
    }
    EndProgram();
    PaintPending();
    return true;
}

bool Program::HasButton(WindowKind kind, int id) const
{
    const Window* window = Find(kind);
    if (window == nullptr) {
        return false;
    }
    const auto& buttons = window->entry->buttons;
    return std::any_of(buttons.begin(), buttons.end(), [id](const ButtonEntry& b) { return b.id == id; });
}

bool Program::MenuItemEnabled(WindowKind kind, int id) const
{
    const Window* window = Find(kind);
    if (window == nullptr) {
        return false;
    }
    // The map is searched with find, since operator[] would add a missing item and cannot be used
    // on a const map.
    auto item = window->menuEnabled.find(id);
    return item != window->menuEnabled.end() && item->second;
}

std::span<const Program::Route> Program::Routes()
{
    using namespace command;
    // Static, so the returned span stays valid after the call. A single command is written as a
    // range with equal ends. Ranges should not overlap, because Command stops at the first row
    // that contains the number.
    static constexpr Route kRoutes[] = {
        {kPeriodItems, &Program::ChoosePeriodItem},
        {kNumberItems, &Program::ChooseNumberItem},
        {{kExitProgram, kExitProgram}, &Program::ExitProgram},
        {{kCloseSecondLevel, kCloseSecondLevel}, &Program::CloseSecondLevelWindow},
        {{kExitToMain, kExitToMain}, &Program::ExitToMain},
        {{kNumberDown, kNumberUp}, &Program::StepTestedNumber},
        {kPeriodButtons, &Program::ChoosePeriodButton},
        {{kOpenSecondLevel, kOpenSecondLevel}, &Program::OpenSecondLevel},
        {{kImportDraws, kImportDraws}, &Program::ImportDraws},
        {{kExportHistory, kExportHistory}, &Program::ExportHistory},
    };
    return kRoutes;
}

// The command table shared by every window: each routine decides by
// activeKind what applies.
void Program::Command(WindowKind kind, int id)
{
    // Dialogs come first, so a number with a dialog never reaches a launcher, a route or a view.
    if (catalogue_.DialogFor(id) != nullptr) {
        OpenDialog(kind, id);
        return;
    }
    // A launcher opens its window only from the main window: a window's own
    // button of the same number (the data entry's save) is the window's.
    if (const WindowDescription* launched = catalogue_.LaunchedBy(id);
        launched != nullptr && kind == WindowKind::Main) {
        OpenAnalysisWindow(launched->kind);
        return;
    }
    for (const Route& route : Routes()) {
        if (route.commands.Contains(id)) {
            (this->*route.run)(kind, id);
            return;
        }
    }
    // The rest belongs to the kind of window.
    if (Window* window = Find(kind); window != nullptr && window->view) {
        // Only numbers that no dialog, applicable launcher or route has taken arrive here.
        window->view->Command(id);
    }
}

void Program::OpenAnalysisWindow(WindowKind kind)
{
    // Only one analysis window can be opened this way at a time: once it is open, activeKind is no
    // longer Main.
    if (state_.activeKind != WindowKind::Main) {
        return;
    }
    SetMainItemsAbove(false);
    OpenWindow(kind);
}

void Program::OpenWindow(WindowKind kind)
{
    auto window = std::make_unique<Window>();
    window->entry = &catalogue_.Of(kind);
    state_.activeKind = kind;
    CollectItems(window->entry->menu, window->menuEnabled);
    // The opening values are written to the shared state before the view is made. Those the
    // catalogue leaves out keep what the previous window set.
    const OpeningValues& opening = window->entry->opening;
    if (opening.firstPeriod) {
        state_.periodChoice = 1;
    }
    if (opening.clickX) {
        state_.clickX = *opening.clickX;
    }
    if (opening.clickY) {
        state_.clickY = *opening.clickY;
    }
    window->view = window->entry->makeView(ViewEnv{state_, *this, kind});
    // The slot owns the window through a pointer, so this reference holds until the window is
    // destroyed.
    Window& opened = *(windows_[KindIndex(kind)] = std::move(window));
    opened.surface = &host_.CreateWindow(*opened.entry);
    PaintWholeLater(kind);
}

void Program::DestroyWindow(WindowKind kind)
{
    auto& slot = windows_[KindIndex(kind)];
    if (!slot) {
        return;
    }
    // Copied before the reset, because the way to the catalogue entry goes with the window.
    const std::optional<WindowKind> parent = slot->entry->parent;
    slot.reset();
    // Without this, the entries would stay queued and would paint a window of the same kind opened
    // before they ran.
    std::erase_if(pending_, [kind](const PendingPaint& p) { return p.kind == kind; });
    host_.DestroyWindow(kind);
    // The window below is uncovered.
    if (parent) {
        PaintWholeLater(*parent);
    }
}

void Program::EndProgram()
{
    DestroyWindow(WindowKind::Main);
    // Set before the host is told to quit, so a CloseMain call made from within Quit is refused.
    ended_ = true;
    host_.Quit(0);
}

void Program::ExitProgram(WindowKind /*kind*/, int /*id*/)
{
    // Ignored while another window is the active one.
    if (state_.activeKind == WindowKind::Main) {
        EndProgram();
    }
}

void Program::ExitToMain(WindowKind kind, int /*id*/)
{
    // A second-level window must be closed first, since its parent would otherwise vanish beneath
    // it.
    if (catalogue_.LevelOf(state_.activeKind) == WindowLevel::Second) {
        return;
    }
    SetMainItemsAbove(true);
    state_.activeKind = WindowKind::Main;
    DestroyWindow(kind);
}

void Program::CloseSecondLevelWindow(WindowKind kind, int /*id*/)
{
    const Window* window = Find(kind);
    if (window == nullptr) {
        return;
    }
    // Undoes what OpenSecondLevel did: the jump items and the help item come back, and activeKind
    // returns to the parent before the window goes.
    const WindowKind parent = window->entry->parent.value_or(WindowKind::Main);
    SetMenuItems(parent, kJumpItems, true);
    if (catalogue_.LevelOf(state_.activeKind) == WindowLevel::Second) {
        const WindowKind dateKind = catalogue_.Of(state_.activeKind).parent.value_or(WindowKind::Main);
        state_.activeKind = dateKind;
        if (const std::optional<SecondLevelEntry>& second = catalogue_.Of(dateKind).secondLevel) {
            SetMenuItem(parent, second->helpItem, true);
        }
    }
    DestroyWindow(kind);
}

void Program::OpenSecondLevel(WindowKind /*kind*/, int /*id*/)
{
    // Copied because OpenWindow changes activeKind, while the items to grey belong to the window
    // that is active now.
    const WindowKind dateKind = state_.activeKind;
    const std::optional<SecondLevelEntry>& second = catalogue_.Of(dateKind).secondLevel;
    if (!second) {
        return;
    }
    SetMenuItem(dateKind, second->helpItem, false);
    SetMenuItems(dateKind, kJumpItems, false);
    OpenWindow(second->kind);
}

void Program::StepTestedNumber(WindowKind kind, int id)
{
    if (id == command::kNumberDown) {
        // The number wraps round within 1 to kHighestNumber: down from 1 gives the highest, and up
        // from the highest gives 1. The cast is needed because the arithmetic is done in int.
        state_.testedNumber
            = static_cast<std::int16_t>(state_.testedNumber <= 1 ? game::kHighestNumber : state_.testedNumber - 1);
    } else {
        state_.testedNumber
            = static_cast<std::int16_t>(state_.testedNumber >= game::kHighestNumber ? 1 : state_.testedNumber + 1);
    }
    ShowSelection(kind);
}

void Program::ChooseNumberItem(WindowKind kind, int id)
{
    // Offsets count from the start of the range, so its first item selects number 1.
    state_.testedNumber = static_cast<std::int16_t>(command::kNumberItems.Offset(id) + 1);
    ShowSelection(kind);
}

void Program::ChoosePeriodItem(WindowKind kind, int id)
{
    state_.periodChoice = static_cast<std::int16_t>(command::kPeriodItems.Offset(id) + 1);
    ShowSelection(kind);
}

void Program::ChoosePeriodButton(WindowKind kind, int id)
{
    // Writes the same field as the menu items do, so button and menu item are two ways to one
    // choice.
    state_.periodChoice = static_cast<std::int16_t>(command::kPeriodButtons.Offset(id) + 1);
    ShowSelection(kind);
}

// A changed selection is shown by the routine the catalogue names for the
// window the user works in, elsewhere by a repaint of the window's plot area.
void Program::ShowSelection(WindowKind kind)
{
    // Zero means that the catalogue names no routine. A routine draws at once in the active
    // window, while the plot repaint is queued for the window that received the command.
    if (const int routine = catalogue_.Of(state_.activeKind).selectionRoutine) {
        SendInternalCommand(routine);
    } else {
        RepaintPlotArea(kind);
    }
}

void Program::OpenDialog(WindowKind kind, int id)
{
    if (const DialogResource* dialog = catalogue_.DialogFor(id)) {
        // The windows show what they should before the dialog stands over them.
        PaintPending();
        host_.RunDialog(kind, *dialog);
    }
}

void Program::SetMenuItem(WindowKind kind, int id, bool enabled)
{
    Window* window = Find(kind);
    if (window == nullptr) {
        return;
    }
    // An item that the menu lacks is skipped, which lets callers pass whole ranges and keeps the
    // host from being called for unknown items.
    auto item = window->menuEnabled.find(id);
    if (item == window->menuEnabled.end()) {
        return;
    }
    // The map decides whether a choice is accepted and the host shows the item, so both must
    // change together.
    item->second = enabled;
    host_.SetMenuItemEnabled(kind, id, enabled);
}

void Program::SetMenuItems(WindowKind kind, std::span<const command::Range> items, bool enabled)
{
    for (const command::Range& range : items) {
        // The last number is included: a range from 5 to 8 sets four items.
        for (int id = range.first; id <= range.last; ++id) {
            SetMenuItem(kind, id, enabled);
        }
    }
}

void Program::SetMainItemsAbove(bool enabled)
{
    const WindowDescription& main = catalogue_.Of(WindowKind::Main);
    for (const std::string_view popup : main.greyedAbove) {
        for (const MenuEntry& entry : main.menu) {
            // Pop-ups are matched by their exact text at the top level of the menu. A name in
            // greyedAbove that differs from the menu's text greys nothing.
            if (entry.IsPopup() && entry.text == popup) {
                std::map<int, bool> items;
                CollectItems(entry.items, items);
                // Only the numbers are used; the flags that CollectItems sets play no part.
                for (const auto& item : items) {
                    SetMenuItem(WindowKind::Main, item.first, enabled);
                }
            }
        }
    }
}

void Program::RepaintPlotArea(WindowKind kind)
{
    if (Find(kind) != nullptr) {
        RepaintLater(kind, kPlotArea);
    }
}

void Program::SendInternalCommand(int n)
{
    // Goes to the active window, whichever view asked for it.
    RunRoutine(state_.activeKind, n);
}

Clock& Program::clock()
{
    return clock_;
}

bool Program::StoreDraw(int row, const DrawRecord& record)
{
    // The change is made on a copy, so a refusal or a failed write leaves the program's history as
    // it was.
    DrawHistory updated = state_.history;
    const int newDraw = state_.drawCount();
    // The entry row stands for the draw after the last one, and the rows before it for the latest
    // stored draws. If kEntryRow were 10 and 500 draws were held, row 10 would give index 500 and
    // row 9 index 499.
    const int index = row == RecentDraws::kEntryRow ? newDraw : newDraw - RecentDraws::kEntryRow + row;
    if (row == RecentDraws::kEntryRow) {
        if (auto refused = updated.AppendDraw(record)) {
            ReportSave(index, record, refused);
            return false;
        }
    } else {
        updated.CorrectDraw(index, record);
    }
    if (auto failed = store_.Write(updated)) {
        ReportSave(index, record, failed);
        return false;
    }
    // The new history is taken before the save is reported, so the observer finds the state
    // already up to date.
    TakeSavedHistory(std::move(updated), row == RecentDraws::kEntryRow);
    ReportSave(index, record, std::nullopt);
    return true;
}

void Program::TakeSavedHistory(DrawHistory saved, bool grew)
{
    state_.history = std::move(saved);
    ++state_.historyVersion;
    BuildRecentDraws(state_.history, state_.recentDraws);
    // The data-entry date selector shows the saved draw: the same row after a
    // correction, the newest row of the ring after new draws.
    state_.newDrawIndex = state_.drawCount();
    // After a correction the bound is left alone, so the selection stays on the same row.
    if (grew) {
        state_.selectionBound = game::kRingSize;
    }
    // The same reckoning as the index in StoreDraw, with selectionBound as the row.
    state_.selectedDraw
        = static_cast<std::int16_t>(state_.newDrawIndex - RecentDraws::kEntryRow + state_.selectionBound);
}

// "Import Draws...": a file chosen, checked and previewed; with the user's
// yes, every change it makes is one save of the store, and the program then
// holds the new history as after a saved draw.
void Program::ImportDraws(WindowKind kind, int /*id*/)
{
    if (state_.activeKind != WindowKind::Main) {
        return;
    }
    PaintPending();
    const std::optional<std::string> path = host_.ChooseFileToOpen(kind, kImportDrawsDialog);
    if (!path) {
        return;
    }
    // A file whose check or save takes more memory than there is imports
    // nothing, and the user is told.
    std::optional<std::string> failed;
    try {
        // An empty result covers both a finished import and one the user declined, and neither is
        // reported as a failure.
        failed = ImportFile(kind, *path);
    } catch (const std::bad_alloc&) {
        failed = "there is not enough memory to import it";
    }
    if (failed) {
        host_.NoteImportFailed(kind, *path, *failed);
    }
}

std::optional<std::string> Program::ImportFile(WindowKind kind, const std::string& path)
{
    ImportText read = ReadImportFile(path, ImportSource::RegularFile);
    if (!read.text) {
        return read.problem;
    }
    ImportPreview preview(path, std::move(*read.text), state_.history);
    // CanImport is asked after the dialog closes, because the user may have changed options there
    // and so replaced the plan. A yes to a plan that cannot be imported does nothing.
    if (!host_.ConfirmImport(kind, preview) || !preview.CanImport()) {
        return std::nullopt;
    }
    // As in StoreDraw, the plan is applied to a copy, and the copy is written to the store before
    // the program takes it.
    DrawHistory updated = state_.history;
    if (auto refused = ApplyImport(preview.plan(), updated)) {
        return refused;
    }
    if (auto failed = store_.Write(updated)) {
        return failed;
    }
    // Built before updated is moved away on the next line.
    const std::string stored = StoredText(preview.plan(), updated, store_.KeptBackup());
    // Corrections alone do not count as growth, so the data-entry selection keeps its row.
    TakeSavedHistory(std::move(updated), !preview.plan().additions.empty());
    host_.NoteImported(kind, path, stored);
    return std::nullopt;
}

// "Export History...": the whole history as CSV, where the user chooses.
void Program::ExportHistory(WindowKind kind, int /*id*/)
{
    if (state_.activeKind == WindowKind::Main) {
        // The windows show what they should before the dialog stands over
        // them.
        PaintPending();
        // The CSV text is built in full before the host asks where to write it.
        host_.SaveTextAs(kind, kExportHistoryDialog, ExportHistoryCsv(state_.history));
    }
}

void Program::ReportSave(int index, const DrawRecord& record, std::optional<std::string> failure)
{
    // Without an observer the outcome is dropped. An empty failure means that the draw was saved.
    if (saveObserver_ != nullptr) {
        saveObserver_->SaveEnded(SaveOutcome{index, record, std::move(failure)});
    }
}

void Program::CloseSecondLevel()
{
    // Lets a view close the second-level window by the same steps as the command. With none active
    // it does nothing.
    if (catalogue_.LevelOf(state_.activeKind) == WindowLevel::Second) {
        CloseSecondLevelWindow(state_.activeKind, command::kCloseSecondLevel);
    }
}

Program::Window* Program::Find(WindowKind kind)
{
    // A kind beyond the table and a window that is not open both give null, so callers need a
    // single test.
    if (KindIndex(kind) >= windows_.size()) {
        return nullptr;
    }
    return windows_[KindIndex(kind)].get();
}

const Program::Window* Program::Find(WindowKind kind) const
{
    if (KindIndex(kind) >= windows_.size()) {
        return nullptr;
    }
    return windows_[KindIndex(kind)].get();
}

} // namespace lumostake
