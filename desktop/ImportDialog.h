// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lumostake {

class ImportPreview;

// The preview of an import in the desktop program: the file, what the
// import does, whether it can be done, the first problems with their line
// numbers, the form of the dates and the choice of corrections (each change
// checks the file again), and "Import", enabled only when the file has no
// problem and changes the history. Accepted means import.
class ImportDialog final : public QDialog {
public:
    ImportDialog(ImportPreview& preview, QWidget* owner);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Shows the preview as it stands now.
    void ShowPreview();
    // The problems in the fixed font, as large against the application's
    // font as the dialog's font is (which grows with the zoom).
    void FitProblemsFont();

    ImportPreview& preview_;
    QLabel* summary_;
    QLabel* verdict_;
    QPlainTextEdit* problems_;
    QComboBox* dates_;
    QCheckBox* corrections_;
    QPushButton* import_;
};

} // namespace lumostake
