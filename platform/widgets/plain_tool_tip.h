#pragma once

#include <QString>
#include <QTextDocument>

namespace platform {

// Qt shows a tooltip that looks like rich text as rich text, in which a name
// such as "<b>Bo" (a character's, a file's or a folder's) would vanish into
// markup.
inline QString plainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

}  // namespace platform
