// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace lumostake {

// The texts of the items of one menu, or of the pop-ups of one menu bar, as
// widget texts with a mnemonic each: an ampersand before the letter or digit
// that Alt (in a bar) or the key alone (in an open menu) chooses it by, no
// character twice in one menu, case aside. The first character of the text
// is taken when it is free, else the first free one that begins a word, else
// any free letter or digit; an item whose characters are all taken gets
// none. Ampersands of the texts themselves are doubled, so the visible texts
// are the texts as they were.
QStringList WithMnemonics(const QStringList& texts);

} // namespace lumostake
