#pragma once

#include <QString>
#include <QStringView>

namespace main_window {

// The members of a control array share one name and differ by their 0-based
// index; each widget's object name carries both, as in "coord(3)".
inline QString controlName(QStringView name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

}  // namespace main_window
