#pragma once

#include <QString>
#include <QTextDocument>

namespace test_support {

// The words a tooltip shows: Qt takes a text that looks like markup as markup.
inline QString shownToolTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

}  // namespace test_support
