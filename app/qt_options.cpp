#include "app/qt_options.h"

#include <QString>

#include <initializer_list>

namespace qt_options {

// From Qt 6.4.2's own readers of argv, which each remove what they take:
// QCoreApplicationPrivate::processCommandLineArguments,
// QGuiApplicationPrivate::createPlatformIntegration and ::init,
// QApplicationPrivate::process_cmdline, and the X11 plugin's QXcbIntegration
// constructor. Each spells its options with one dash or two and takes the
// value from the next argument; "style", "stylesheet" and "qmljsdebugger"
// also after "=". The X11 plugin's options, and the X11 spellings
// "geometry", "title" and "icon", are taken on X11 alone; elsewhere Qt
// leaves them, and they change nothing.
QList<QCommandLineOption> ownOptions() {
    QList<QCommandLineOption> options;
    const auto add = [&options](std::initializer_list<const char*> names,
                                const QString& valueName) {
        for (const char* name : names) {
            QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            options.append(option);
        }
    };
    const QString value = QStringLiteral("value");
    add({"qmljsdebugger"}, value);  // QCoreApplication
    add({"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
         "qwindowicon", "icon", "qwindowtitle", "title", "session", "style"},
        value);                                           // QGuiApplication
    add({"reverse", "testability"}, QString());           // QGuiApplication
    add({"stylesheet"}, value);                           // QApplication
    add({"widgetcount", "qdevel", "qdebug"}, QString());  // QApplication; the last two do nothing
    add({"display", "name", "visual"}, value);            // X11
    add({"nograb", "dograb"}, QString());                 // X11
    return options;
}

}  // namespace qt_options
