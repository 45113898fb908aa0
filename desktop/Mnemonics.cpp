// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Mnemonics.h"

#include <QSet>

namespace lumostake {

namespace {

// The position of the character to mark in the text, or -1.
qsizetype MnemonicOf(const QString& text, const QSet<QChar>& taken)
{
    const auto free = [&](qsizetype i) { return text[i].isLetterOrNumber() && !taken.contains(text[i].toLower()); };
    if (!text.isEmpty() && free(0)) {
        return 0;
    }
    // A word begins after a blank or another mark, or after a quote that
    // opens it ('OVERDUE'), not after the apostrophe inside a word.
    const auto beginsWord = [&](qsizetype i) {
        const QChar before = text[i - 1];
        if (before == QLatin1Char('\'')) {
            return i == 1 || !text[i - 2].isLetterOrNumber();
        }
        return !before.isLetterOrNumber();
    };
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (beginsWord(i) && free(i)) {
            return i;
        }
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (free(i)) {
            return i;
        }
    }
    return -1;
}

} // namespace

QStringList WithMnemonics(const QStringList& texts)
{
    QSet<QChar> taken;
    QStringList marked;
    for (const QString& text : texts) {
        const qsizetype at = MnemonicOf(text, taken);
        QString result;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (i == at) {
                result += QLatin1Char('&');
                taken.insert(text[i].toLower());
            }
            result += text[i];
            if (text[i] == QLatin1Char('&')) {
                result += QLatin1Char('&');
            }
        }
        marked << result;
    }
    return marked;
}

} // namespace lumostake
