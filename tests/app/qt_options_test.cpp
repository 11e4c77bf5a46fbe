#include "tests/support/test_main.h"

#include <QtGui/qtguiglobal.h>
#include <QProcess>
#include <QTest>

// The options QApplication takes, past the program's reading of its command
// line: each reaches Qt, which takes it (and its value) and leaves the file.
class QtOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void reachQt_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("says");     // a line the probe prints
        QTest::addColumn<QString>("notHere");  // why this Qt takes it not, if so
        const QString everywhere;
        const QString x11 = qgetenv("QT_QPA_PLATFORM") == "xcb"
                                ? QString()
                                : QStringLiteral("Qt takes it on X11 alone");
        // The style every build of Qt has, and none starts with.
        for (const QStringList& style : QList<QStringList>{{"-style=windows"},
                                                           {"--style=windows"},
                                                           {"-style", "windows"},
                                                           {"--style", "windows"}}) {
            QTest::addRow("%s", qPrintable(style.join(u' ')))
                << style << QStringLiteral("style: windows") << everywhere;
        }
        const QString styleSheet = QStringLiteral("style sheet: file:///party.qss");
        QTest::newRow("-stylesheet=")
            << QStringList{"-stylesheet=party.qss"} << styleSheet << everywhere;
        QTest::newRow("--stylesheet")
            << QStringList{"--stylesheet", "party.qss"} << styleSheet << everywhere;
        QTest::newRow("-reverse") << QStringList{"-reverse"}
                                  << QStringLiteral("direction: right to left") << everywhere;
        QTest::newRow("-qwindowtitle") << QStringList{"-qwindowtitle", "Keldrath"}
                                       << QStringLiteral("title: Keldrath") << everywhere;
        QTest::newRow("-title") << QStringList{"-title", "Keldrath"}
                                << QStringLiteral("title: Keldrath") << x11;

        // The rest of Qt's list, each taken with its value or without one.
        const QString taken = QStringLiteral("left: a.pty");
        const QString platform = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
        for (const QStringList& option : QList<QStringList>{{"-platform", platform},
                                                            {"-platformpluginpath", "plugins"},
                                                            {"-platformtheme", "none"},
                                                            {"-plugin", "none"},
                                                            {"-qwindowgeometry", "640x480"},
                                                            {"-qwindowicon", "none"},
                                                            {"-qmljsdebugger", "port:1"},
                                                            {"-testability"},
                                                            {"-widgetcount"},
                                                            {"-qdevel"},
                                                            {"-qdebug"}}) {
            QTest::addRow("%s", qPrintable(option.join(u' '))) << option << taken << everywhere;
        }
        QTest::newRow("-session") << QStringList{"-session", "none"} << taken
#if QT_CONFIG(sessionmanager)
                                  << everywhere;
#else
                                  << QStringLiteral("this Qt is built without a session manager");
#endif
        for (const QStringList& option :
             QList<QStringList>{{"--geometry", "640x480+0+0"},
                                {"-name", "keldrath"},
                                {"-icon", "none"},
                                {"-display", QString::fromLocal8Bit(qgetenv("DISPLAY"))},
                                {"-visual", "none"},
                                {"-nograb"},
                                {"-dograb"}}) {
            QTest::addRow("%s", qPrintable(option.join(u' '))) << option << taken << x11;
        }
    }

    void reachQt() {
        QFETCH(QStringList, options);
        QFETCH(QString, says);
        QFETCH(QString, notHere);
        if (!notHere.isEmpty()) {
            QSKIP(qPrintable(notHere));
        }
        QProcess probe;

        // As text: on Windows its lines end in "\r\n".
        probe.start(QStringLiteral(PROBE), options + QStringList{QStringLiteral("a.pty")},
                    QIODevice::ReadOnly | QIODevice::Text);

        QVERIFY(probe.waitForFinished(-1));
        QCOMPARE(probe.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.contains(QStringLiteral("file: a.pty")), qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains(QStringLiteral("left: a.pty")), qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains(says), qPrintable(lines.join(u'\n')));
    }
};

ISOLATED_TEST_APPLESS_MAIN(QtOptionsTest)
#include "qt_options_test.moc"
