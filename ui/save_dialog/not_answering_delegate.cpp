#include "ui/save_dialog/not_answering_delegate.h"

#include "ui/save_dialog/not_answering_label.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace save_dialog {

QString shownWithWholeMark(const QFontMetricsF& metrics, const QString& label, qreal room) {
    const QString mark = notAnsweringMark();
    if (!label.endsWith(mark) || metrics.horizontalAdvance(label) <= room) {
        return label;
    }
    const QString name = label.chopped(mark.size());
    qreal nameRoom = room - metrics.horizontalAdvance(mark);
    QString shown = metrics.elidedText(name, Qt::ElideRight, nameRoom) + mark;
    // The two parts measured apart may come out a fraction narrower than
    // together, and a list cuts a text short at its end, the mark's.
    while (metrics.horizontalAdvance(shown) > room && nameRoom > 0) {
        nameRoom -= 1;
        shown = metrics.elidedText(name, Qt::ElideRight, nameRoom) + mark;
    }
    return shown;
}

NotAnsweringDelegate::NotAnsweringDelegate(QAbstractItemView& list) : QStyledItemDelegate(&list) {
    list.setItemDelegate(this);
    // Where an entry's mark goes depends on how far the list is scrolled
    // sideways: what scrolls into view is drawn anew, not moved.
    connect(list.horizontalScrollBar(), &QScrollBar::valueChanged, list.viewport(),
            qOverload<>(&QWidget::update));
}

void NotAnsweringDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem entry = option;
    initStyleOption(&entry, index);
    const QWidget* list = option.widget;
    QStyle* style = list != nullptr ? list->style() : QApplication::style();
    // Only as far as the list shows it: a long name may reach beyond.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(list)) {
        entry.rect.setRight(std::min(entry.rect.right(), view->viewport()->rect().right()));
    }
    // The style keeps this much of the text's room free at either end.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int room =
        style->subElementRect(QStyle::SE_ItemViewItemText, &entry, list).width() - 2 * margin;
    entry.text = shownWithWholeMark(QFontMetricsF(entry.font), entry.text, room);
    style->drawControl(QStyle::CE_ItemViewItem, &entry, painter, list);
}

}  // namespace save_dialog
