// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' menus and the mnemonics of their entries.

#include "tests/desktop/DesktopTestSupport.h"

#include "desktop/Mnemonics.h"
#include "resources/Resources.h"
#include "support/Kinds.h"
#include "views/Catalogue.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSet>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace lumostake {
namespace {

// Every menu of every window, from the bar down: each entry shows its
// resource text, and no two entries of one menu share a mnemonic.
TEST_F(DesktopTest, EveryMenuHasOneMnemonicAnEntryNoTwoAlike)
{
    std::function<void(const QList<QAction*>&, const std::vector<MenuEntry>&, const std::string&)> check
        = [&](const QList<QAction*>& actions, const std::vector<MenuEntry>& entries, const std::string& where) {
              QList<QAction*> shown = actions;
              shown.removeIf([](const QAction* action) { return action->isSeparator(); });
              ASSERT_EQ(shown.size(), static_cast<qsizetype>(entries.size())) << where;
              QSet<int> keys;
              for (std::size_t i = 0; i < entries.size(); ++i) {
                  const QAction* action = shown[static_cast<qsizetype>(i)];
                  const std::string item = where + " / " + std::string(entries[i].text);
                  SCOPED_TRACE(item);
                  EXPECT_EQ(Visible(action->text()), Q(entries[i].text));
                  const QKeySequence key = QKeySequence::mnemonic(action->text());
                  if (!key.isEmpty()) {
                      EXPECT_FALSE(keys.contains(key[0].toCombined())) << key.toString().toStdString();
                      keys.insert(key[0].toCombined());
                  }
                  if (entries[i].IsPopup()) {
                      ASSERT_NE(action->menu(), nullptr);
                      check(action->menu()->actions(), entries[i].items, item);
                  }
              }
          };
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.kind);
        Open(way);
        const WindowDescription& entry = AllWindows().Of(Kind(way.kind));
        check(Window(way.kind).menuBar()->actions(), entry.menu, std::string(entry.menuName));
        BackToMain();
    }
    check(Window(0).menuBar()->actions(), AllWindows().Of(WindowKind::Main).menu, "menum");
    // Help keeps its letter in every bar; History takes the next free one.
    EXPECT_EQ(PopupTexts(*Window(0).menuBar()).size(), 4);
    QStringList bar;
    for (const QAction* action : Window(0).menuBar()->actions()) {
        if (!action->isSeparator()) {
            bar << action->text();
        }
    }
    EXPECT_EQ(bar, QStringList({"H&istory", "&Tools", "&About", "&Help"}));
    // A few as they read: a word's first letter where the first is taken.
    EXPECT_EQ(Item(0, 112)->text(), QStringLiteral("'&OVERDUE' Chart Help"));
    EXPECT_EQ(Item(0, 113)->text(), QStringLiteral("Frequency Chart &Help"));
    EXPECT_EQ(Item(0, 118)->text(), QStringLiteral("Random &Generator Help"));
}

TEST(MnemonicsTest, OneFreeCharacterAnItem)
{
    struct Case {
        QStringList texts;
        QStringList marked;
    };
    const Case cases[] = {
        // The first character, else a word's first, else any free one.
        {{"About", "Help"}, {"&About", "&Help"}},
        {{"Go Back", "Go Forward", "Help"}, {"&Go Back", "Go &Forward", "&Help"}},
        {{"Past 6 Months", "Past 3 Months", "Past 6 Weeks", "Past 3 Weeks", "Past Week", "Since February 4, 1991"},
            {"&Past 6 Months", "Past &3 Months", "Past &6 Weeks", "Past 3 &Weeks", "P&ast Week",
                "&Since February 4, 1991"}},
        // A quote opens a word; the apostrophe inside one does not.
        {{"'OVERDUE' Chart Help", "Don't"}, {"'&OVERDUE' Chart Help", "&Don't"}},
        {{"Can", "Can't", "Cant"}, {"&Can", "C&an't", "Ca&nt"}},
        // Blanks before the first character; nothing left for "11".
        {{"  7", "  8", "  9", "10", "11", "12"}, {"  &7", "  &8", "  &9", "&10", "11", "1&2"}},
        {{"  100 Draws", "  200 Draws", "  500 Draws", "1000 Draws"},
            {"  &100 Draws", "  &200 Draws", "  &500 Draws", "1000 &Draws"}},
        // Case aside; an ampersand of the text stays one.
        {{"a", "A", "R&D"}, {"&a", "A", "&R&&D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(WithMnemonics(c.texts), c.marked);
    }
}

} // namespace
} // namespace lumostake
