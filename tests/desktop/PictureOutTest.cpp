// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a window as a file: its name and its pixels.

#include "tests/desktop/DesktopTestSupport.h"

#include "desktop/ClientPixels.h"
#include "desktop/PictureOut.h"
#include "support/Kinds.h"
#include "views/Catalogue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace lumostake {
namespace {

// Checks the file name proposed for a window's picture, then writes a client image as a PNG and
// reads it back. The names come from one program state shared by all the cases, so each kind shows
// which parts of that state go into its name. The write is checked for its result and its pixels,
// and once more for a path that cannot be created.
TEST(PictureOutTest, NamesAndWrites)
{
    ProgramState state;
    state.testedNumber = 7;
    state.selectedDraw = 0; // Monday February  4, 1991
    struct Case {
        int kind = 0;
        const char* name = "";
    };
    // The tested number 7 shows up for kinds 2 and 12 only, and the date's padded day is written
    // with a single space.
    for (const Case& c : {Case{0, "Tarvellia 'Lumostake!' Lottery Analyzer.png"}, Case{1, "Frequency Analyzer.png"},
             Case{2, "Regression Analyzer - 7.png"},
             Case{5, "Frequency Chart - Select Date - Monday February 4, 1991.png"},
             Case{7, "Enter New or Change Old Data - Select Date - Monday February 4, 1991.png"},
             Case{12, "Trend Graph - Monday February 4, 1991 - 7.png"},
             Case{13, "Enter New Data - Monday February 4, 1991.png"}}) {
        EXPECT_EQ(PictureFileName(AllWindows().Of(Kind(c.kind)), state), QString::fromLatin1(c.name)) << c.kind;
    }

    EnsureApplication();
    QTemporaryDir dir;
    const QImage image = NewClientImage(2.0);
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    const OutputRules rules{{}, OtherOutputs::Refused};
    EXPECT_EQ(WritePicture(image, path.toStdString(), rules), std::nullopt);
    // Both sides are converted, since images of different formats do not compare equal.
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
    // Twice 638 x 440, counted in real pixels.
    EXPECT_EQ(QImage(path).size(), QSize(1276, 880));
    // Into a folder that is not there: the reason, and no file.
    const QString nowhere = dir.filePath(QStringLiteral("none/picture.png"));
    EXPECT_NE(WritePicture(image, nowhere.toStdString(), rules), std::nullopt);
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
} // namespace lumostake
