#include "ui/main/window_note.h"

#include "ui/main/accessible_factory.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <chrono>
#include <utility>

namespace main_window {
namespace {

// As long as a tooltip of a line stays.
constexpr std::chrono::seconds kRefusalTime{10};
// Long enough to read a file's name, short enough not to linger.
constexpr std::chrono::seconds kConfirmationTime{5};

}  // namespace

WindowNote::WindowNote(QWidget& window) : QLabel(&window), cancelButton_(new QToolButton(this)) {
    installAccessible<WindowNote, WindowNoteAccessible>();
    setObjectName(QStringLiteral("windowNote"));
    // Notes carry file names, which may look like markup.
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    hide();
    expiry_.setSingleShot(true);
    connect(&expiry_, &QTimer::timeout, this, &WindowNote::clear);

    cancelButton_->setObjectName(QStringLiteral("windowNoteCancel"));
    cancelButton_->setText(QStringLiteral("&Cancel"));
    cancelButton_->setToolTip(QStringLiteral("Stop waiting (Esc)"));
    cancelButton_->setAccessibleDescription(cancelButton_->toolTip());
    // The keys wait while the note shows, so Tab would never reach it; Esc
    // does what it does, and Alt+C presses it.
    cancelButton_->setFocusPolicy(Qt::NoFocus);
    cancelButton_->hide();
    // A copy: cancelling puts the note, and with it `cancel_`, away.
    connect(cancelButton_, &QToolButton::clicked, this, [this] {
        if (const std::function<void()> cancel = cancel_) {
            cancel();
        }
    });
}

WindowNote& WindowNote::of(QWidget& window) {
    WindowNote* note = find(window);
    return note != nullptr ? *note : *new WindowNote(window);
}

WindowNote* WindowNote::find(const QWidget& window) {
    return window.findChild<WindowNote*>(QString(), Qt::FindDirectChildrenOnly);
}

void WindowNote::setNote(Kind kind, const QString& text) {
    const QWidget& window = *parentWidget();
    kind_ = kind;
    cancel_ = nullptr;
    const bool busy = kind == Kind::Busy;
    setAttribute(Qt::WA_TransparentForMouseEvents, !busy);
    cancelButton_->setVisible(busy);
    // The button at the right, the text beside it, both of one height.
    const QSize button = busy ? cancelButton_->sizeHint() : QSize(0, 0);
    const int besideText = busy ? button.width() + fontMetrics().averageCharWidth() : 0;
    const int aboveAndBelow = std::max(0, (button.height() - fontMetrics().height() + 1) / 2);
    setContentsMargins(0, aboveAndBelow, besideText, aboveAndBelow);
    setText(text);
    setWordWrap(false);
    adjustSize();
    if (width() > window.width()) {
        setWordWrap(true);
        resize(window.width(), heightForWidth(window.width()));
    }
    cancelButton_->setGeometry(width() - margin() - button.width(),
                               (height() - button.height()) / 2, button.width(), button.height());
}

void WindowNote::appear() {
    hide();
    raise();
    show();
}

void WindowNote::showRefusal(const QWidget& control, const QString& text) {
    const QWidget& window = *parentWidget();
    setNote(Kind::Refusal, text);
    const QRect at(control.mapTo(&window, QPoint(0, 0)), control.size());
    const int below = at.bottom() + 1;
    const int top = below + height() <= window.height() ? below : at.top() - height();
    move(std::clamp(at.left(), 0, std::max(0, window.width() - width())), std::max(0, top));
    appear();
    expiry_.start(kRefusalTime);
}

void WindowNote::hideRefusal() {
    if (kind_ == Kind::Refusal) {
        clear();
    }
}

void WindowNote::showConfirmation(const QString& text) {
    showInCorner(Kind::Confirmation, text);
    expiry_.start(kConfirmationTime);
}

void WindowNote::showBusy(const QString& text, std::function<void()> cancel) {
    showInCorner(Kind::Busy, text);
    cancel_ = std::move(cancel);
}

void WindowNote::showInCorner(Kind kind, const QString& text) {
    const QWidget& window = *parentWidget();
    setNote(kind, text);
    const int left = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &window);
    const int bottom = style()->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, &window);
    move(std::clamp(left, 0, std::max(0, window.width() - width())),
         std::max(0, window.height() - bottom - height()));
    appear();
    expiry_.stop();
}

void WindowNote::clear() {
    expiry_.stop();
    cancel_ = nullptr;
    hide();
}

bool WindowNote::isCancelButton(const QObject* receiver) const {
    return receiver == cancelButton_ && cancelButton_->isVisibleTo(this) && isVisible();
}

void WindowNote::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter, this);
    painter.end();
    QLabel::paintEvent(event);
}

WindowNoteAccessible::WindowNoteAccessible(WindowNote* note)
    : QAccessibleWidget(note, QAccessible::Notification) {}

QString WindowNoteAccessible::text(QAccessible::Text which) const {
    if (which == QAccessible::Name) {
        return static_cast<const QLabel*>(widget())->text();
    }
    return QAccessibleWidget::text(which);
}

}  // namespace main_window
