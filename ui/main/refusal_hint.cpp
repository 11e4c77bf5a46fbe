#include "ui/main/refusal_hint.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>
#include <chrono>

namespace main_window {

RefusalHint::RefusalHint(QWidget& window) : QLabel(&window) {
    setObjectName(QStringLiteral("refusalHint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    hide();
    // As long as a tooltip of a line stays.
    expiry_.setSingleShot(true);
    expiry_.setInterval(std::chrono::seconds(10));
    connect(&expiry_, &QTimer::timeout, this, &QWidget::hide);
}

void RefusalHint::showBelow(const QWidget& control, const QString& text) {
    QWidget& window = *parentWidget();
    setText(text);
    // One line where the window is wide enough, else as many as it takes.
    setWordWrap(false);
    adjustSize();
    if (width() > window.width()) {
        setWordWrap(true);
        resize(window.width(), heightForWidth(window.width()));
    }
    const QRect at(control.mapTo(&window, QPoint(0, 0)), control.size());
    const int below = at.bottom() + 1;
    const int top = below + height() <= window.height() ? below : at.top() - height();
    move(std::clamp(at.left(), 0, std::max(0, window.width() - width())), std::max(0, top));
    raise();
    show();
    expiry_.start();
}

void RefusalHint::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter, this);
    painter.end();
    QLabel::paintEvent(event);
}

}  // namespace main_window
