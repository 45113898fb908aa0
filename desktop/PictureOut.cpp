// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/PictureOut.h"

#include "app/WindowDescription.h"
#include "views/DrawDateSelector.h"

#include <QBuffer>
#include <QImageWriter>

namespace lumostake {

// Builds a file name from a window's caption and state, and turns an image into PNG bytes that
// reach the disk through WriteOutput. The two functions share no state, and the path written is
// whatever the caller passes.
QString PictureFileName(const WindowDescription& window, const ProgramState& state)
{
    const std::string_view caption = window.caption;
    QStringList parts{QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()))};
    if (window.picture.date) {
        parts << QString::fromStdString(TextsOfSelectedDraw(state.selectedDraw).dateText).simplified();
    }
    if (window.picture.number) {
        parts << QString::number(state.testedNumber);
    }
    QString name = parts.join(QStringLiteral(" - "));
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    // Blanks put in for slashes can double up or stand at an end, so the name is simplified after
    // the loop: "A / B" ends as "A B.png".
    return name.simplified() + QStringLiteral(".png");
}

std::optional<std::string> WritePicture(const QImage& image, const std::string& path, const OutputRules& rules)
{
    // Encoding goes to memory first, so a failure here returns before the path is touched.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image)) {
        return "the picture could not be made: " + writer.errorString().toStdString();
    }
    return WriteOutput(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), rules);
}

} // namespace lumostake
