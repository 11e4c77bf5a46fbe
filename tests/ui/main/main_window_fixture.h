#pragma once

#include "tests/support/test_services.h"
#include "ui/main/control_name.h"
#include "ui/main/form1.h"

#include <QString>
#include <QStringView>
#include <QTemporaryDir>
#include <QWidget>
#include <QtGlobal>

namespace testing {

// A control of the main window by its name, as in control<QPushButton>(window, "save").
template <typename Control>
Control& control(const QWidget& window, const QString& name) {
    auto* found = window.findChild<Control*>(name, Qt::FindDirectChildrenOnly);
    if (found == nullptr) {
        qFatal("the window has no %s named %s", Control::staticMetaObject.className(),
               qPrintable(name));
    }
    return *found;
}

// A member of a control array, as in control<QLineEdit>(window, u"coord", 3).
template <typename Control>
Control& control(const QWidget& window, QStringView name, int index) {
    return control<Control>(window, main_window::controlName(name, index));
}

// The main window on a machine of its own: an empty temporary folder is both
// the program's folder and the only drive, and no modal box is expected.
struct TestForm1 {
    QTemporaryDir machine;
    TestServices services{machine.path(), {machine.path()}};
    main_window::Form1 window{services.services};
};

}  // namespace testing
