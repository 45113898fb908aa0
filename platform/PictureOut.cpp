#include "platform/PictureOut.h"

#include "app/WindowDescription.h"
#include "views/DrawDateSelector.h"

#include <QImageWriter>
#include <QSaveFile>

namespace lumostake {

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
    return name.simplified() + QStringLiteral(".png");
}

std::optional<QString> WritePicture(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    QImageWriter writer(&file, "PNG");
    if (!writer.write(image)) {
        file.cancelWriting();
        return writer.errorString();
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

} // namespace lumostake
