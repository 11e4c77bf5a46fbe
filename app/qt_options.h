#pragma once

#include <QCommandLineOption>
#include <QList>

namespace qt_options {

// The options QApplication takes from the command line itself, hidden from
// the program's help. Each takes a value or not exactly as Qt does, so that
// reading the command line before the application object exists never
// mistakes a value of Qt's for a file or an option of the program's.
QList<QCommandLineOption> ownOptions();

}  // namespace qt_options
