#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

#include <source_location>

namespace test_support {

// A control of a window by its name, as in control<QPushButton>(dialog, "cmdSave").
// When the window has none of that kind and name, the running test fails
// there, naming it, and goes on with a stand-in that belongs to no window,
// so that a missing control ends in a failed test rather than a crash.
template <typename Control>
Control& control(const QWidget& window, const QString& name,
                 std::source_location caller = std::source_location::current()) {
    if (auto* found = window.findChild<Control*>(name, Qt::FindDirectChildrenOnly)) {
        return *found;
    }
    const QString missing =
        QStringLiteral("%1 has no %2 named \"%3\"")
            .arg(QString::fromLatin1(window.metaObject()->className()),
                 QString::fromLatin1(Control::staticMetaObject.className()), name);
    QTest::qFail(qPrintable(missing), caller.file_name(), static_cast<int>(caller.line()));
    // Never freed: only a failing test gets here, once per kind of control.
    static auto* standIn = new Control;
    return *standIn;
}

}  // namespace test_support
