// Renders the main window to a PNG for a look by eye; not a test.
//
//   render-main-window <output.png> [cell...]
//
// The cells given are pressed in order before the picture is taken, so that
// selection and exchanges can be seen too.

#include "tests/support/test_services.h"
#include "ui/main/control_name.h"
#include "ui/main/form1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // The picture needs no screen; one given explicitly still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        QTextStream(stderr) << "usage: render-main-window <output.png> [cell...]\n";
        return 2;
    }

    const QTemporaryDir machine;
    testing::TestServices services(machine.path(), {machine.path()});
    main_window::Form1 window(services.services);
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
