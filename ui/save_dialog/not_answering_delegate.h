#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace save_dialog {

// The text a list shows for `label` in `room` pixels: the label whole where
// it fits; else, for an entry marked " (not answering)", the name cut short
// and the mark whole, so that an entry that does not answer always says so.
QString shownWithWholeMark(const QFontMetricsF& metrics, const QString& label, qreal room);

// Draws the entries of a folder or file list, those marked " (not answering)"
// with their mark whole within what the list shows of them (see
// shownWithWholeMark). The entries' texts stay as they are, for screen
// readers as for the rest of the dialog.
class NotAnsweringDelegate final : public QStyledItemDelegate {
public:
    // Draws the entries of `list` from now on, for as long as it lives.
    explicit NotAnsweringDelegate(QAbstractItemView& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace save_dialog
