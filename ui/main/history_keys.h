#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QKeyEvent;

// The keys of the main window's undo and redo. They belong to the window, so
// they work wherever the focus is in it, a name box included.
namespace main_window {

// Ctrl+Z, and whatever else the platform uses for undo.
QList<QKeySequence> undoKeys();
// Ctrl+Shift+Z and Ctrl+Y, the system's own first (menus show the first),
// and whatever else the platform uses for redo.
QList<QKeySequence> redoKeys();

// Ctrl+R: a random party, one step of the history.
QList<QKeySequence> randomPartyKeys();

// Ctrl+S and Ctrl+Shift+S, and whatever else the platform uses for Save and
// Save As; they save without leaving.
QList<QKeySequence> saveKeys();
QList<QKeySequence> saveAsKeys();

bool isHistoryKey(const QKeyEvent& event);

// The lines that tell the user about these keys.
QString historyKeysHelp();

}  // namespace main_window
