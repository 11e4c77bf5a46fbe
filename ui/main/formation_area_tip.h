#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QEvent;
class QWidget;

namespace main_window {

// The formation's own tooltip: shown over the window's background where the
// formation lies, between and around its cells, which have tooltips of their
// own. It needs no widget of its own, so the laid-out window stays as it is.
class FormationAreaTip final : public QObject {
    Q_OBJECT

public:
    explicit FormationAreaTip(QWidget& window);

    const QString& text() const { return text_; }
    void setText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QRect area_;
    QString text_;
};

}  // namespace main_window
