#pragma once

#include <QStringView>

#include <algorithm>

namespace platform {

// Tabs, line breaks and the other control characters: they slip into names
// with a paste, and a name holding one can be neither typed nor seen.
inline bool containsControlCharacter(QStringView text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

}  // namespace platform
