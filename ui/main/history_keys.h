#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QKeyEvent;

// The keys of the main window's commands. They belong to the window, so they
// work wherever the focus is in it, a name box included.
namespace main_window {

// Ctrl+Z, and whatever else the platform uses for undo.
QList<QKeySequence> undoKeys();
// Ctrl+Shift+Z and Ctrl+Y, the system's own first (menus show the first),
// and whatever else the platform uses for redo.
QList<QKeySequence> redoKeys();

// Ctrl+O, and whatever else the platform uses to open: a party file.
QList<QKeySequence> openKeys();

// Ctrl+R: a random party, one step of the history.
QList<QKeySequence> randomPartyKeys();

// Ctrl+S and Ctrl+Shift+S, and whatever else the platform uses for Save and
// Save As; they save without leaving.
QList<QKeySequence> saveKeys();
QList<QKeySequence> saveAsKeys();

bool isHistoryKey(const QKeyEvent& event);

// The lines that tell the user about the window's keys: these and the
// window menu's.
QString windowKeysHelp();

}  // namespace main_window
