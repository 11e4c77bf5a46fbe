#pragma once

#include "ui/main/form1.h"

#include <QLabel>
#include <QString>

namespace test_support {

// What the window's note says; empty while it shows none.
inline QString shownNote(const main_window::Form1& window) {
    const auto* note = window.findChild<QLabel*>(QStringLiteral("windowNote"));
    return note != nullptr && note->isVisible() ? note->text() : QString();
}

}  // namespace test_support
