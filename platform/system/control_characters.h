#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

namespace platform {

// Tabs, line breaks and the other control characters: they slip into names
// with a paste, and a name holding one can be neither typed nor seen.
inline bool isControlCharacter(QChar c) {
    return c.category() == QChar::Other_Control;
}

inline bool containsControlCharacter(QStringView text) {
    return std::any_of(text.cbegin(), text.cend(), isControlCharacter);
}

// The text with a space for each control character, for showing it: a tab
// or line break would take a menu item's text or a line apart.
inline QString withControlCharactersAsSpaces(QString text) {
    std::replace_if(text.begin(), text.end(), isControlCharacter, QChar(u' '));
    return text;
}

}  // namespace platform
