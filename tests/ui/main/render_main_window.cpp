// Renders the main window to a PNG for a look by eye; not a test.
//
//   render-main-window <output.png> [cell...]
//
// The cells given are pressed in order before the picture is taken, so that
// selection and exchanges can be seen too.

#include "tests/support/isolated_run.h"
#include "tests/ui/main/main_window_fixture.h"
#include "ui/main/control_name.h"

#include <QApplication>
#include <QTest>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // The picture needs no screen (one given explicitly still wins) and
    // touches none of the user's files.
    const test_support::IsolatedRun isolation;
    if (!isolation.ready()) {
        return 1;
    }
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        QTextStream(stderr) << "usage: render-main-window <output.png> [cell...]\n";
        return 2;
    }

    test_support::TestForm1 form;
    main_window::Form1& window = form.window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        QTextStream(stderr) << "the window was never shown\n";
        return 1;
    }
    for (const QString& cell : arguments.mid(1)) {
        auto* coord = window.findChild<QWidget*>(main_window::controlName(u"coord", cell.toInt()));
        if (coord == nullptr) {
            QTextStream(stderr) << "no cell " << cell << '\n';
            return 2;
        }
        QTest::mouseClick(coord, Qt::LeftButton);
    }

    if (!window.grab().save(arguments.first())) {
        QTextStream(stderr) << "cannot write " << arguments.first() << '\n';
        return 1;
    }
    return 0;
}
