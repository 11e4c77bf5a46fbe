#include "tests/support/test_main.h"

#include <QProcess>
#include <QTest>

// The program started from a terminal without a display: everything that
// needs none is answered there, the rest is refused in one line.
class StartWithoutDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void answersOnTheTerminal_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // the start of standard output
        QTest::addColumn<QString>("err");  // the start of standard error
        const QString usage = QStringLiteral("Usage: party-generator");
        QTest::newRow("help") << QStringList{"-?"} << 0 << usage << QString();
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << QStringLiteral("party-generator 1.") << QString();
        QTest::newRow("an unknown option")
            << QStringList{"--bogus"} << 2 << QString()
            << QStringLiteral("party-generator: unknown option \"--bogus\"\n\n") + usage;
        QTest::newRow("two party files")
            << QStringList{"a.pty", "b.pty"} << 2 << QString()
            << QStringLiteral("party-generator: one party file at most, not 2\n\n") + usage;
        QTest::newRow("help past Qt's options")
            << QStringList{"-style", "fusion", "-title", "Keldrath", "--help"} << 0 << usage
            << QString();
        QTest::newRow("version past Qt's options")
            << QStringList{"-stylesheet=party.qss", "-v"} << 0
            << QStringLiteral("party-generator 1.") << QString();
        QTest::newRow("Qt's option without its value")
            << QStringList{"a.pty", "-geometry"} << 2 << QString()
            << QStringLiteral("party-generator: option \"-geometry\" needs a value\n\n") + usage;
        QTest::newRow("two party files beside Qt's options")
            << QStringList{"-name", "keldrath", "a.pty", "b.pty"} << 2 << QString()
            << QStringLiteral("party-generator: one party file at most, not 2\n\n") + usage;
        QTest::newRow("a start") << QStringList{"a.pty"} << 1 << QString()
                                 << QStringLiteral(
                                        "party-generator: no display to show the window on "
                                        "(DISPLAY and WAYLAND_DISPLAY are not set)\n");
    }

    void answersOnTheTerminal() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(display));
        }
        QProcess program;
        program.setProcessEnvironment(environment);

        program.start(QStringLiteral(PROGRAM), arguments);

        QVERIFY(program.waitForFinished(-1));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QString shownOut = QString::fromUtf8(program.readAllStandardOutput());
        const QString shownErr = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(out.isEmpty() ? shownOut.isEmpty() : shownOut.startsWith(out),
                 qPrintable(shownOut));
        QVERIFY2(err.isEmpty() ? shownErr.isEmpty() : shownErr.startsWith(err),
                 qPrintable(shownErr));
        if (exitCode == 1) {  // one line, the program's own
            QCOMPARE(shownErr, err);
        }
    }
};

ISOLATED_TEST_GUILESS_MAIN(StartWithoutDisplayTest)
#include "start_without_display_test.moc"
