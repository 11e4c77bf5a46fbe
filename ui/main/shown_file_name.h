#pragma once

#include <QString>

class QFont;

// A file's name or path as the main window shows it: whole where there is
// room, within bounds where there is not, and never with a control
// character that would take the text apart.
namespace main_window {

// For a menu item's text: control characters as spaces (a tab would start
// the key column), cut short in the middle with an ellipsis, so that the
// extension stays, to at most the width of 40 average characters of `font`,
// and with "&&" for each ampersand, which would otherwise underline the
// letter after it.
QString menuItemFileName(const QString& name, const QFont& font);

// For a tooltip: control characters as spaces, in lines (broken by "\n")
// of at most the width of 60 average characters of `font`, broken between
// words where they fit and anywhere else where not, as a long path has no
// spaces. Joined again, the lines give the whole text.
QString toolTipLines(const QString& text, const QFont& font);

}  // namespace main_window
