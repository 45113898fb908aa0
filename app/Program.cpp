#include "app/Program.h"

#include "data/RandomSet.h"
#include "resources/Resources.h"

#include <algorithm>

namespace lumostake {

namespace {

constexpr Rect kPlotArea{3, 3, 637, 394};
constexpr int kAboutItem = 12;
constexpr int kFirstMainHelpItem = 109;
constexpr int kLastMainHelpItem = 118;

// Every command number of a menu, its pop-ups and sub-pop-ups.
void CollectItems(const std::vector<MenuEntry>& entries, std::map<int, bool>& items)
{
    for (const MenuEntry& entry : entries) {
        if (entry.IsPopup()) {
            CollectItems(entry.items, items);
        } else {
            items[entry.id] = true;
        }
    }
}

bool IsHelpCommand(int id)
{
    return id == kAboutItem || (id >= kFirstMainHelpItem && id <= kLastMainHelpItem) || id == 1131 || id == 1132
        || id == 1151 || id == 1152 || id == 1161 || id == 1162;
}

} // namespace

Program::Program(Host& host, ViewFactory makeView, DrawHistory history)
    : host_(host)
    , makeView_(makeView)
{
    state_.history = std::move(history);
}

Program::~Program() = default;

void Program::Start()
{
    // The main window: caption, buttons, style, menu, place and size.
    auto main = std::make_unique<Window>();
    main->kindSpec = &WindowKindSpec(0);
    if (const MenuResource* menu = FindMenu(main->kindSpec->menu)) {
        CollectItems(menu->bar, main->menuEnabled);
    }
    windows_[0] = std::move(main);
    state_.activeKind = 0;
    BuildRecentDraws(state_.history, state_.recentDraws);
    GenerateRandomSet(state_.randomSeed, host_.clock(), state_.randomSet);
    state_.recentDraws.Row(RecentDraws::kEntryRow) = DrawRecord{};
    state_.testedNumber = 1;
    host_.CreateWindow(*windows_[0]->kindSpec);
}

bool Program::PressButton(WindowKind kind, int id)
{
    if (!HasButton(kind, id)) {
        return false;
    }
    Command(kind, id);
    return true;
}

bool Program::ChooseMenuItem(WindowKind kind, int id)
{
    if (!MenuItemEnabled(kind, id)) {
        return false;
    }
    Command(kind, id);
    return true;
}

bool Program::Click(WindowKind kind, int x, int y)
{
    Window* window = Find(kind);
    if (window == nullptr) {
        return false;
    }
    // Only the conjunction analyzer, the patterns and the data entry take clicks.
    if (window->view && (kind == 3 || kind == 6 || kind == 13)) {
        window->view->Click(x, y);
    }
    return true;
}

void Program::Paint(WindowKind kind, DrawContext& dc)
{
    Window* window = Find(kind);
    if (window == nullptr) {
        return;
    }
    if (kind == 0) {
        dc.DrawBitmap("BITMAP_1", 215, 40);
        return;
    }
    window->view->Paint(dc);
    if (int n = window->view->PaintEndsWith()) {
        host_.RunInternal(kind, n);
    }
}

void Program::RunInternal(WindowKind kind, int n, DrawContext& dc)
{
    if (Window* window = Find(kind); window != nullptr && window->view) {
        window->view->Internal(n, dc);
    }
}

bool Program::CloseMain()
{
    if (ended_) {
        return false;
    }
    for (WindowKind kind = 13; kind >= 11; --kind) {
        DestroyWindow(kind);
    }
    for (WindowKind kind = 10; kind >= 1; --kind) {
        DestroyWindow(kind);
    }
    EndProgram();
    return true;
}

bool Program::WindowExists(WindowKind kind) const
{
    return Find(kind) != nullptr;
}

bool Program::HasButton(WindowKind kind, int id) const
{
    const Window* window = Find(kind);
    if (window == nullptr) {
        return false;
    }
    const auto& buttons = window->kindSpec->buttons;
    return std::any_of(buttons.begin(), buttons.end(), [id](const ButtonSpec& b) { return b.id == id; });
}

bool Program::HasMenuItem(WindowKind kind, int id) const
{
    const Window* window = Find(kind);
    return window != nullptr && window->menuEnabled.count(id) != 0;
}

bool Program::MenuItemEnabled(WindowKind kind, int id) const
{
    const Window* window = Find(kind);
    if (window == nullptr) {
        return false;
    }
    auto item = window->menuEnabled.find(id);
    return item != window->menuEnabled.end() && item->second;
}

// The command table shared by every window: each routine decides by
// activeKind what applies.
void Program::Command(WindowKind kind, int id)
{
    if (IsHelpCommand(id)) {
        OpenDialog(kind, id);
    } else if (id >= 101 && id <= 106) {
        ChoosePeriod(kind, id - 100);
    } else if (id >= 601 && id <= 636) {
        ChooseTestedNumber(kind, id - 600);
    } else if (id == 1000 && kind == 13) {
        // Only the data entry window's own button 1000 saves; the main
        // window's is its launcher, which does nothing while a window is open.
        if (Window* entry = Find(13)) {
            entry->view->Command(id);
        }
    } else if (id >= 1000 && id <= 1009) {
        OpenAnalysisWindow(static_cast<WindowKind>(id - 999));
    } else if (id == 1010) {
        ExitProgram();
    } else if (id == 1012) {
        CloseSecondLevelWindow(kind);
    } else if (id == 1013) {
        ExitToMain(kind);
    } else if (id == 1015 || id == 1016) {
        StepTestedNumber(kind, id == 1015 ? -1 : 1);
    } else if (id >= 1017 && id <= 1021) {
        ChoosePeriod(kind, id - 1016);
    } else if (id == 1023) {
        OpenSecondLevel();
    } else if (Window* window = Find(kind); window != nullptr && window->view) {
        // 1022 and the date navigation belong to the kind of window.
        window->view->Command(id);
    }
}

void Program::OpenAnalysisWindow(WindowKind kind)
{
    if (state_.activeKind != 0) {
        return;
    }
    SetMenuItem(0, kAboutItem, false);
    for (int id = kFirstMainHelpItem; id <= kLastMainHelpItem; ++id) {
        SetMenuItem(0, id, false);
    }
    OpenWindow(kind);
}

void Program::OpenWindow(WindowKind kind)
{
    auto window = std::make_unique<Window>();
    window->kindSpec = &WindowKindSpec(kind);
    state_.activeKind = kind;
    if (const MenuResource* menu = FindMenu(window->kindSpec->menu)) {
        CollectItems(menu->bar, window->menuEnabled);
    }
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
        state_.periodChoice = 1;
        break;
    case 6:
        state_.periodChoice = 1;
        state_.clickY = -1;
        break;
    case 13:
        state_.clickX = 0;
        state_.clickY = 0;
        break;
    default:
        break;
    }
    window->view = makeView_(ViewEnv{state_, *this, kind});
    windows_[static_cast<std::size_t>(kind)] = std::move(window);
    host_.CreateWindow(*windows_[static_cast<std::size_t>(kind)]->kindSpec);
}

void Program::DestroyWindow(WindowKind kind)
{
    auto& slot = windows_[static_cast<std::size_t>(kind)];
    if (!slot) {
        return;
    }
    slot.reset();
    host_.DestroyWindow(kind);
}

void Program::EndProgram()
{
    DestroyWindow(0);
    ended_ = true;
    host_.Quit(0);
}

void Program::ExitProgram()
{
    if (state_.activeKind == 0) {
        EndProgram();
    }
}

void Program::ExitToMain(WindowKind kind)
{
    if (state_.activeKind >= 11) {
        return;
    }
    SetMenuItem(0, kAboutItem, true);
    for (int id = kFirstMainHelpItem; id <= kLastMainHelpItem; ++id) {
        SetMenuItem(0, id, true);
    }
    state_.activeKind = 0;
    DestroyWindow(kind);
}

void Program::CloseSecondLevelWindow(WindowKind kind)
{
    const Window* window = Find(kind);
    if (window == nullptr) {
        return;
    }
    const auto parent = static_cast<WindowKind>(window->kindSpec->parentKind);
    for (int n = 1; n <= 4; ++n) {
        SetMenuItem(parent, 300 + n, true);
    }
    for (int n = 1; n <= 4; ++n) {
        SetMenuItem(parent, 400 + n, true);
    }
    switch (state_.activeKind) {
    case 11:
        state_.activeKind = 5;
        SetMenuItem(parent, 1131, true);
        break;
    case 12:
        state_.activeKind = 8;
        SetMenuItem(parent, 1161, true);
        break;
    case 13:
        state_.activeKind = 7;
        SetMenuItem(parent, 1151, true);
        break;
    default:
        break;
    }
    DestroyWindow(kind);
}

void Program::OpenSecondLevel()
{
    const WindowKind dateKind = state_.activeKind;
    if (dateKind >= 11) {
        return;
    }
    auto greyJumps = [this, dateKind] {
        for (int n = 1; n <= 4; ++n) {
            SetMenuItem(dateKind, 300 + n, false);
        }
        for (int n = 1; n <= 4; ++n) {
            SetMenuItem(dateKind, 400 + n, false);
        }
    };
    switch (dateKind) {
    case 5:
        SetMenuItem(dateKind, 1131, false);
        greyJumps();
        OpenWindow(11);
        break;
    case 7:
        SetMenuItem(dateKind, 1151, false);
        OpenWindow(13);
        break;
    case 8:
        SetMenuItem(dateKind, 1161, false);
        greyJumps();
        OpenWindow(12);
        break;
    default:
        break;
    }
}

void Program::StepTestedNumber(WindowKind kind, int step)
{
    if (step < 0) {
        state_.testedNumber = static_cast<std::int16_t>(state_.testedNumber <= 1 ? 36 : state_.testedNumber - 1);
    } else {
        state_.testedNumber = static_cast<std::int16_t>(state_.testedNumber >= 36 ? 1 : state_.testedNumber + 1);
    }
    ShowSelection(kind);
}

void Program::ChooseTestedNumber(WindowKind kind, int number)
{
    state_.testedNumber = static_cast<std::int16_t>(number);
    ShowSelection(kind);
}

void Program::ChoosePeriod(WindowKind kind, int period)
{
    state_.periodChoice = static_cast<std::int16_t>(period);
    ShowSelection(kind);
}

// A changed selection is shown by the patterns' and the skipping table's
// internal routines, elsewhere by a repaint of the window's plot area. (The
// patterns have no number menu or period command, so only the number steps
// reach them.)
void Program::ShowSelection(WindowKind kind)
{
    if (state_.activeKind == 6) {
        SendInternalCommand(kShowIndicatedNumber);
    } else if (state_.activeKind == 9) {
        SendInternalCommand(kShowSkippingTable);
    } else {
        RepaintPlotArea(kind);
    }
}

void Program::OpenDialog(WindowKind kind, int id)
{
    if (const DialogResource* dialog = DialogForCommand(id)) {
        host_.RunDialog(kind, *dialog);
    }
}

void Program::SetMenuItem(WindowKind kind, int id, bool enabled)
{
    Window* window = Find(kind);
    if (window == nullptr) {
        return;
    }
    auto item = window->menuEnabled.find(id);
    if (item == window->menuEnabled.end()) {
        return;
    }
    item->second = enabled;
    host_.SetMenuItemEnabled(kind, id, enabled);
}

void Program::RepaintPlotArea(WindowKind kind)
{
    if (WindowExists(kind)) {
        host_.Invalidate(kind, kPlotArea);
    }
}

void Program::SendInternalCommand(int n)
{
    if (WindowExists(state_.activeKind)) {
        host_.RunInternal(state_.activeKind, n);
    }
}

Clock& Program::clock()
{
    return host_.clock();
}

bool Program::StoreDraw(int row, const DrawRecord& record)
{
    DrawHistory updated = state_.history;
    const int newDraw = state_.drawCount();
    const int index = row == RecentDraws::kEntryRow ? newDraw : newDraw - RecentDraws::kEntryRow + row;
    if (row == RecentDraws::kEntryRow) {
        if (auto refused = updated.AppendDraw(record)) {
            host_.NoteSaveFailed(index, *refused);
            return false;
        }
    } else {
        updated.CorrectDraw(index, record);
    }
    if (auto failed = host_.WriteStore(updated)) {
        host_.NoteSaveFailed(index, *failed);
        return false;
    }
    state_.history = std::move(updated);
    BuildRecentDraws(state_.history, state_.recentDraws);
    // The data-entry date selector shows the saved draw: the same row after a
    // correction, row 182 after a new draw.
    state_.newDrawIndex = state_.drawCount();
    if (row == RecentDraws::kEntryRow) {
        state_.selectionBound = 182;
    }
    state_.selectedDraw
        = static_cast<std::int16_t>(state_.newDrawIndex - RecentDraws::kEntryRow + state_.selectionBound);
    host_.NoteSaved(index, record);
    return true;
}

void Program::CloseSecondLevel()
{
    if (state_.activeKind >= 11) {
        CloseSecondLevelWindow(state_.activeKind);
    }
}

Program::Window* Program::Find(WindowKind kind)
{
    if (kind < 0 || kind > 13) {
        return nullptr;
    }
    return windows_[static_cast<std::size_t>(kind)].get();
}

const Program::Window* Program::Find(WindowKind kind) const
{
    if (kind < 0 || kind > 13) {
        return nullptr;
    }
    return windows_[static_cast<std::size_t>(kind)].get();
}

} // namespace lumostake
