// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ImportDialog.h"

#include "app/ImportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace lumostake {

namespace {

// The forms of the dates, as the list offers them.
constexpr std::array<std::pair<DateForm, const char*>, 4> kDateForms = {{
    {DateForm::Automatic, "by their shape: YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY"},
    {DateForm::YearMonthDay, "ymd: year, month, day"},
    {DateForm::DayMonthYear, "dmy: day, month, year"},
    {DateForm::MonthDayYear, "mdy: month, day, year"},
}};

// The length is passed along, so a null byte inside the text does not end it early; bytes that are
// not valid UTF-8 come out as replacement characters.
QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Plain text format keeps a file name or message that holds something like "<b>" from being read
// as markup: it shows letter for letter.
QLabel* PlainLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// Keeps a reference to the preview, which must therefore outlive the dialog. The widgets get the
// dialog as their parent, so Qt deletes them with it.
ImportDialog::ImportDialog(ImportPreview& preview, QWidget* owner)
    : QDialog(owner)
    , preview_(preview)
    , summary_(PlainLabel({}, QStringLiteral("import-summary"), this))
    , verdict_(PlainLabel({}, QStringLiteral("import-verdict"), this))
    , problems_(new QPlainTextEdit(this))
    , dates_(new QComboBox(this))
    , corrections_(new QCheckBox(
          QStringLiteral("&Replace draws the history holds with other numbers (the last 182 draws only)"), this))
    , import_(new QPushButton(QStringLiteral("&Import"), this))
{
    setObjectName(QStringLiteral("dialog-ImportPreview"));
    setWindowTitle(QStringLiteral("Import Draws"));
    setModal(true);

    problems_->setObjectName(QStringLiteral("import-problems"));
    problems_->setReadOnly(true);
    problems_->setLineWrapMode(QPlainTextEdit::NoWrap);
    FitProblemsFont();

    dates_->setObjectName(QStringLiteral("import-dates"));
    // Items go in by table order, because the handler below uses the list's index as an index into
    // kDateForms. Filling the list before that handler is connected keeps the first item, which
    // becomes current at once, from setting it off.
    for (const auto& [form, text] : kDateForms) {
        dates_->addItem(QString::fromLatin1(text));
    }
    auto* datesLabel = new QLabel(QStringLiteral("&Dates:"), this);
    datesLabel->setBuddy(dates_);
    auto* datesRow = new QHBoxLayout;
    datesRow->addWidget(datesLabel);
    datesRow->addWidget(dates_, 1);

    corrections_->setObjectName(QStringLiteral("import-corrections"));
    import_->setObjectName(QStringLiteral("import-ok"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(import_, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("import-cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        PlainLabel(QStringLiteral("From: ") + FromUtf8(preview.fileName()), QStringLiteral("import-file"), this));
    layout->addWidget(summary_);
    layout->addWidget(verdict_);
    layout->addWidget(problems_, 1);
    layout->addLayout(datesRow);
    layout->addWidget(corrections_);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The preview must take the new choice first: ShowPreview only reads what the preview then
    // reports.
    connect(corrections_, &QCheckBox::toggled, this, [this](bool allowed) {
        preview_.AllowCorrections(allowed);
        ShowPreview();
    });
    connect(dates_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when nothing is selected, so the sign is checked before the cast to an
        // unsigned type.
        if (index >= 0 && static_cast<std::size_t>(index) < kDateForms.size()) {
            preview_.ReadDatesAs(kDateForms[static_cast<std::size_t>(index)].first);
            ShowPreview();
        }
    });
    ShowPreview();
}

void ImportDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // FitProblemsFont sets the font of the child only, so it does not bring this event back to the
    // dialog.
    if (event->type() == QEvent::FontChange) {
        FitProblemsFont();
    }
}

void ImportDialog::FitProblemsFont()
{
    // Starts from the system font each time, so repeated zooms do not multiply up. With a fixed
    // font of 9 points, an application font of 10 and a dialog font of 15, the list gets 9 * 15 /
    // 10 = 13.5 points. A font sized in pixels reports -1 points; the fixed font then keeps its
    // own size.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const qreal base = QApplication::font().pointSizeF();
    if (fixed.pointSizeF() > 0 && base > 0 && font().pointSizeF() > 0) {
        fixed.setPointSizeF(fixed.pointSizeF() * font().pointSizeF() / base);
    }
    problems_->setFont(fixed);
    // Room for ten lines, measured in the dialog's font rather than the list's.
    problems_->setMinimumHeight(fontMetrics().height() * 10);
}

void ImportDialog::ShowPreview()
{
    summary_->setText(FromUtf8(preview_.Summary()));
    verdict_->setText(FromUtf8(preview_.Verdict()));
    QStringList lines;
    for (const std::string& line : preview_.ListedProblems()) {
        lines << FromUtf8(line);
    }
    problems_->setPlainText(lines.join(QLatin1Char('\n')));
    // Hidden when there are no problems, so the layout gives its space away.
    problems_->setVisible(!lines.isEmpty());
    import_->setEnabled(preview_.CanImport());
    // The default follows the enabled state, so Return is not aimed at a disabled button.
    import_->setDefault(preview_.CanImport());
}

} // namespace lumostake
