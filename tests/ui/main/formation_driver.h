#pragma once

#include "tests/ui/main/main_window_fixture.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <map>
#include <utility>

// Drives the main window's formation as a user does, and reads what it shows.
namespace test_support {

enum class Look { Default, Selected, Normal };

inline QLineEdit& cell(const main_window::Form1& window, int i) {
    return control<QLineEdit>(window, u"coord", i);
}

inline QStringList shownLabels(const main_window::Form1& window) {
    QStringList labels;
    for (int i = 0; i < party::kCellCount; ++i) {
        labels << cell(window, i).text();
    }
    return labels;
}

// The colour that covers most of the inside of a painted cell: its ground,
// whatever the font and the frame.
inline QColor paintedGround(QWidget& box) {
    const QImage painted = box.grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 3; y < painted.height() - 3; ++y) {
        for (int x = 3; x < painted.width() - 3; ++x) {
            ++counts[painted.pixel(x, y)];
        }
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QColor() : QColor(most->first);
}

// Checks both the colours the cell is given and what is actually painted.
inline void verifyLook(const main_window::Form1& window, int i, Look look) {
    QLineEdit& box = cell(window, i);
    const QPalette standard = QApplication::palette(&box);
    const auto [ground, text] = [&]() -> std::pair<QColor, QColor> {
        switch (look) {
        case Look::Selected:
            return {QColor(0, 0, 127), QColor(255, 255, 255)};
        case Look::Normal:
            return {QColor(255, 255, 255), QColor(0, 0, 0)};
        case Look::Default:
            break;
        }
        return {standard.color(QPalette::Base), standard.color(QPalette::Text)};
    }();
    const QString which = QStringLiteral("cell %1").arg(i);
    QVERIFY2(box.palette().color(QPalette::Base) == ground, qPrintable(which));
    QVERIFY2(box.palette().color(QPalette::Text) == text, qPrintable(which));
    QVERIFY2(paintedGround(box) == ground, qPrintable(which));
}

// Presses and releases through the window system, as a user's mouse would.
inline void click(main_window::Form1& window, int i, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {}, QPoint at = {8, 9}) {
    QTest::mouseClick(window.windowHandle(), button, modifiers, cell(window, i).mapTo(&window, at));
}

inline void showActive(main_window::Form1& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Keys as the window system delivers them, so that shortcuts take theirs.
inline void keys(main_window::Form1& window, const QList<QKeyCombination>& combinations) {
    for (const QKeyCombination key : combinations) {
        QTest::keyClick(window.windowHandle(), key.key(), key.keyboardModifiers());
    }
}

inline QString focused() {
    return QApplication::focusWidget() == nullptr ? QString()
                                                  : QApplication::focusWidget()->objectName();
}

}  // namespace test_support
