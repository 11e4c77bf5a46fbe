#pragma once

#include "tests/support/find_control.h"
#include "tests/support/test_services.h"
#include "ui/main/control_name.h"
#include "ui/main/form1.h"

#include <QStringView>
#include <QTemporaryDir>
#include <QWidget>

#include <source_location>

namespace test_support {

// A member of a control array, as in control<QLineEdit>(window, u"coord", 3).
template <typename Control>
Control& control(const QWidget& window, QStringView name, int index,
                 std::source_location caller = std::source_location::current()) {
    return control<Control>(window, main_window::controlName(name, index), caller);
}

// The main window on a machine of its own: an empty temporary folder is both
// the program's folder and the only drive, and no modal box is expected.
struct TestForm1 {
    QTemporaryDir folder;
    TestServices machine{folder.path(), {folder.path()}};
    main_window::Form1 window{machine.services};
};

}  // namespace test_support
