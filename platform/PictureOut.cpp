/*
 * Names the picture of a window and writes its image out as PNG. The two switches over the window
 * kind decide which state values join the caption in the name; a kind in neither gets its caption
 * alone. The image is encoded in memory first and only then handed to WriteOutput with the
 * caller's rules, so a failed encoding returns before any output is started.
 */
#include "platform/PictureOut.h"

#include "dateviews/DrawDateSelector.h"
#include "resources/WindowKinds.h"

#include <QBuffer>
#include <QImageWriter>

namespace lumostake {

namespace {

// The windows that stand on a date, and those that test a number.
bool ShowsDate(WindowKind kind)
{
    switch (kind) {
    case WindowKind::SelectChartDate:
    case WindowKind::SelectEntryDate:
    case WindowKind::SelectGraphDate:
    case WindowKind::FrequencyChart:
    case WindowKind::TrendGraph:
    case WindowKind::DataEntry:
        return true;
    default:
        return false;
    }
}

bool TestsNumber(WindowKind kind)
{
    switch (kind) {
    case WindowKind::RegressionAnalyzer:
    case WindowKind::ConjunctionAnalyzer:
    case WindowKind::Patterns:
    case WindowKind::SkippingHabitTable:
    // Also listed in ShowsDate, so its name carries the date first and then the number.
    case WindowKind::TrendGraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString PictureFileName(WindowKind kind, const ProgramState& state)
{
    const std::string_view caption = KindEntry(kind).caption;
    QStringList parts{QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()))};
    if (ShowsDate(kind)) {
        parts << QString::fromStdString(TextsOfSelectedDraw(state.selectedDraw).dateText).simplified();
    }
    if (TestsNumber(kind)) {
        parts << QString::number(state.testedNumber);
    }
    QString name = parts.join(QStringLiteral(" - "));
    // Separators and control characters would break a file name; simplified() below then folds the
    // blanks they leave. A caption A/B with the tested number 7 goes from "A/B - 7" to "A B -
    // 7.png".
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    return name.simplified() + QStringLiteral(".png");
}

std::optional<std::string> WritePicture(const QImage& image, const std::string& path, const OutputRules& rules)
{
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
