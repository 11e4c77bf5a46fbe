#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// On Windows the program's font is the dialog font, "MS Shell Dlg 2", which
// the system maps to Tahoma. A Wine prefix that does not find Wine's own
// fonts (a fresh one on Debian) has no Tahoma: the name then stands for the
// first font Wine lists, often a math or serif font that leaves typed text
// unseen and labels pale. This names a sans-serif font that is there instead;
// none when the dialog font came out as itself, as it always does on Windows.
std::optional<QString> replacementForDialogFont(const QString& resolvedFamily,
                                                const QStringList& installedFamilies);

// On Windows, puts the replacement, if any, in as the application's font,
// drawn with the glyph margin that keeps Wine's unsmoothed small glyphs
// whole; elsewhere the desktop's font is left as it is. Call once, after the
// application object is made.
void useReadableApplicationFont();

}  // namespace platform
