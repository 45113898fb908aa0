// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of the resources: built from their resources at every zoom,
// and shown over the windows.

#include "tests/desktop/DesktopTestSupport.h"

#include "desktop/DialogBuilder.h"
#include "desktop/Pictures.h"
#include "resources/Resources.h"
#include "support/Kinds.h"
#include "views/Catalogue.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace lumostake {
namespace {

// The dialog resource of the name.
const DialogResource* FindDialog(std::string_view name)
{
    // The first dialog with the name wins, in the order of the windows and then of their dialogs.
    // The pointer returned leads to the catalogue's own entry, not to a copy.
    for (const WindowDescription& window : AllWindows().Windows()) {
        for (const CommandDialog& dialog : window.dialogs) {
            if (dialog.dialog.name == name) {
                return &dialog.dialog;
            }
        }
    }
    return nullptr;
}

TEST_F(DesktopTest, HelpDialogClosesWithEscape)
{
    // The choice is handed over as an action because the dialog it opens is modal: the helper runs
    // it, notes what the dialog shows and closes it with Escape.
    const ModalSeen seen = CloseModalWithEscape([this] { Choose(0, 110); });
    EXPECT_EQ(seen.name, QStringLiteral("dialog-DIALOG_2"));
    EXPECT_EQ(seen.title, QStringLiteral("Regression Analyses Help"));
    // An ASSERT, not an EXPECT: texts[2] is read next, and a shorter list must end the test first.
    ASSERT_EQ(seen.texts.size(), 7);
    EXPECT_EQ(seen.texts[2], QStringLiteral("Each Color is attributed to a Particular Time-Period."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The program goes on as before.
    EXPECT_TRUE(MainAboutAndHelpEnabled(true));
    // A button press that opens another kind of window proves that the main window takes input
    // again after the modal dialog.
    Press(0, 1009);
    EXPECT_EQ(state().activeKind, Kind(10));
}

TEST_F(DesktopTest, AboutBoxShowsTheIconFrameAndVersion)
{
    const ModalSeen seen = CloseModalWithEscape([this] { Choose(0, 12); });
    EXPECT_EQ(seen.name, QStringLiteral("dialog-About"));
    EXPECT_EQ(seen.title, QStringLiteral("About "));
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("Tarvellia 'Lumostake!' Lottery Analyzer")));
    EXPECT_TRUE(seen.texts.contains(Q(kVersionLine)));
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("for MS-Windows 3.0 and Up")));
}

// Every dialog resource at every zoom, built with the dialog font: its
// caption, its place in dialog units, at least its size, every static text in
// its order, wrapped whole inside a box as wide as the resource's and at least
// as high, inside the dialog and above the "OK" button, which is inside too.
TEST(DialogBuilderTest, EveryTextAndTheButtonShowWholeInsideTheDialog)
{
    // There is no fixture here, and Qt needs its application object before the first widget is
    // made.
    EnsureApplication();
    for (qreal zoom : {1.0, 1.5, 2.0, 3.0}) {
        for (int id : {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 1131, 1132, 1151, 1152, 1161, 1162, 1213,
                 1214, 1218, 1219, 1220}) {
            const DialogResource* resource = AllWindows().DialogFor(id);
            ASSERT_NE(resource, nullptr) << id;
            // Many resources and four zooms share these checks, so each failure has to name the
            // pair it came from.
            SCOPED_TRACE(std::string(resource->name) + " at " + std::to_string(zoom));
            const std::unique_ptr<QDialog> dialog = BuildDialog(*resource, nullptr, QPoint(0, 0), zoom);
            // Measured from the same zoomed font that the dialog is built with, so the expected
            // places grow with the zoom as the dialog does.
            const DialogUnits units = DialogUnitsOf(DialogFont(*resource, zoom));
            EXPECT_EQ(dialog->windowTitle(), Q(resource->caption));
            // Only a lower bound: the dialog may be larger than its resource so that the wrapped
            // texts, the button and the caption fit.
            EXPECT_GE(dialog->width(), units.X(resource->width));
            EXPECT_GE(dialog->height(), units.Y(resource->height));
            EXPECT_GE(dialog->width(), CaptionWidth(dialog->windowTitle()));
            // The origin passed in is (0, 0), so the position is the resource's own place alone;
            // the About box test below adds an origin to it.
            EXPECT_EQ(dialog->pos(), QPoint(units.X(resource->x), units.Y(resource->y)));
            // Equal limits fix the size, so the user cannot shrink the dialog until it cuts a
            // text.
            EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
            EXPECT_TRUE(dialog->isModal());
            const Qt::WindowFlags flags = dialog->windowFlags();
            EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
            const auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("dialog-ok"));
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->text(), QStringLiteral("OK"));
            EXPECT_TRUE(ok->isDefault());
            EXPECT_EQ(ok->size(), QSize(units.X(40), units.Y(18)));
            EXPECT_TRUE(dialog->rect().contains(ok->geometry()));
            // The static texts in their order.
            QList<QLabel*> labels = dialog->findChildren<QLabel*>();
            // A label without text, such as the one that holds the About box's icon, has no text
            // control to match. Left in, it would shift every pair after it.
            labels.removeIf([](const QLabel* label) { return label->text().isEmpty(); });
            qsizetype next = 0;
            for (const DialogControl& control : resource->controls) {
                if (control.type != DialogControlType::Text && control.type != DialogControlType::CenteredText) {
                    continue;
                }
                // Checked before the index is used: a missing label ends the test here instead of
                // being read past the end of the list.
                ASSERT_LT(next, labels.size());
                const QLabel* label = labels[next++];
                SCOPED_TRACE(label->text().toStdString());
                EXPECT_EQ(label->text(), Q(control.text));
                EXPECT_EQ(label->x(), units.X(control.x));
                // The x and the width must match exactly, but a text may start lower and be higher
                // than in the resource, which leaves room for wrapping into more lines.
                EXPECT_GE(label->y(), units.Y(control.y));
                EXPECT_EQ(label->width(), units.X(control.width));
                EXPECT_GE(label->height(), units.Y(control.height));
                EXPECT_TRUE(label->wordWrap());
                // Compared as two booleans, so a plain text that is centred fails as well as a
                // centred one that is not.
                EXPECT_EQ(
                    label->alignment().testFlag(Qt::AlignHCenter), control.type == DialogControlType::CenteredText);
                // heightForWidth gives the height that the wrapped text needs at this width; a
                // label lower than that would cut its last line.
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
                EXPECT_TRUE(dialog->rect().contains(label->geometry()));
                // Only the About box's texts from 100 units down are free of this check: there a
                // text at y 99 must still end above the button, one at y 100 need not.
                if (control.y < 100 || resource->name != "About") {
                    EXPECT_LE(label->geometry().bottom(), ok->geometry().top());
                }
            }
            // All labels must be used up: one left over would be a text that the resource does not
            // have.
            EXPECT_EQ(next, labels.size());
        }
    }
}

// The texts that the resources' own boxes cut: the first help's button
// reaches past its dialog, the random generator's last line into its
// button, and the regression help's longest text past the right edge.
TEST(DialogBuilderTest, TheResourcesCutsAreMended)
{
    EnsureApplication();
    // The units come from the same font and default zoom as the dialog, so the two can be
    // compared. Each block below owns its dialog, which is destroyed at the block's end.
    const auto build = [](const char* name) {
        const DialogResource* resource = FindDialog(name);
        return std::pair{BuildDialog(*resource, nullptr, QPoint(0, 0)), DialogUnitsOf(DialogFont(*resource))};
    };
    {
        const auto [dialog, units] = build("DIALOG_1");
        const auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("dialog-ok"));
        // The button still ends below 39 units, so it is the dialog that has to reach further
        // down, with at least 4 units left under the button.
        EXPECT_GT(ok->geometry().bottom(), units.Y(39));
        EXPECT_LE(ok->geometry().bottom() + units.Y(4), dialog->height());
    }
    {
        const auto [dialog, units] = build("DIALOG_0");
        const auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("dialog-ok"));
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        EXPECT_LT(labels.last()->geometry().bottom(), ok->geometry().top());
        EXPECT_GT(dialog->width(), units.X(150));
    }
    {
        const auto [dialog, units] = build("DIALOG_2");
        // The text starts 6 units in and is 269 wide, so it ends at 275; 4 more units must remain
        // to its right.
        EXPECT_GE(dialog->width(), units.X(6 + 269) + units.X(4));
    }
}

TEST(DialogBuilderTest, AboutBoxHasItsIconAndBlackFrame)
{
    EnsureApplication();
    const DialogResource* about = FindDialog("About");
    ASSERT_NE(about, nullptr);
    // An origin other than (0, 0) shows that the resource's place is added to it and does not
    // replace it.
    const std::unique_ptr<QDialog> dialog = BuildDialog(*about, nullptr, QPoint(100, 50));
    EXPECT_EQ(DialogFont(*about).pointSize(), 10);
    const DialogUnits units = DialogUnitsOf(DialogFont(*about));
    EXPECT_EQ(dialog->pos(), QPoint(100 + units.X(82), 50 + units.Y(14)));
    const auto* icon = dialog->findChild<QLabel*>(QStringLiteral("dialog-icon"));
    ASSERT_NE(icon, nullptr);
    // The place is in dialog units and follows the font, but the size stays 32 by 32 pixels, so 31
    // is the last index in the corner checks below.
    EXPECT_EQ(icon->geometry(), QRect(units.X(69), units.Y(40), 32, 32));
    // (Compared premultiplied: what a see-through pixel's colour was is lost.)
    const QImage shown = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, Picture("TL").convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Its corners are see-through, its middle is not.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(31, 31)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(16, 16)), 255);
    const auto* frame = dialog->findChild<QFrame*>(QStringLiteral("dialog-frame"));
    ASSERT_NE(frame, nullptr);
    // The corner is fixed, while the width and height may grow along with the dialog.
    EXPECT_EQ(frame->geometry().topLeft(), QPoint(units.X(5), units.Y(8)));
    EXPECT_GE(frame->width(), units.X(143));
    EXPECT_GE(frame->height(), units.Y(106));
    EXPECT_EQ(frame->frameShape(), QFrame::Box);
    // A plain QFrame draws its line in the palette's WindowText colour, so this role decides
    // whether the box is black.
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST(DialogBuilderTest, DialogUnitsFollowTheFont)
{
    // A horizontal unit is a quarter of the first number and a vertical one an eighth of the
    // second, rounded to the nearest pixel: X(4) is 4 * 7.5 / 4 = 7.5, so 8, and Y(145) is 145 *
    // 16 / 8 = 290.
    const DialogUnits units{7.5, 16};
    EXPECT_EQ(units.X(4), 8); // 7.5 rounds up
    EXPECT_EQ(units.X(154), 289); // 288.75
    EXPECT_EQ(units.Y(8), 16);
    EXPECT_EQ(units.Y(145), 290);
    EXPECT_EQ((DialogUnits{6.6, 13}).Y(9), 15); // 14.625
    EXPECT_EQ((DialogUnits{6.6, 13}).X(10), 17); // 16.5
}

} // namespace
} // namespace lumostake
