#include "ui/main/window_note.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>
#include <chrono>

namespace main_window {
namespace {

// As long as a tooltip of a line stays.
constexpr std::chrono::seconds kRefusalTime{10};
// Long enough to read a file's name, short enough not to linger.
constexpr std::chrono::seconds kConfirmationTime{5};

QAccessibleInterface* noteFactory(const QString& className, QObject* object) {
    if (className != QLatin1StringView(WindowNote::staticMetaObject.className())) {
        return nullptr;
    }
    auto* note = qobject_cast<WindowNote*>(object);
    return note == nullptr ? nullptr : new WindowNoteAccessible(note);
}

void installNoteAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(&noteFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

}  // namespace

WindowNote::WindowNote(QWidget& window) : QLabel(&window) {
    installNoteAccessible();
    setObjectName(QStringLiteral("windowNote"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    hide();
    expiry_.setSingleShot(true);
    connect(&expiry_, &QTimer::timeout, this, &WindowNote::clear);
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
    setText(text);
    setWordWrap(false);
    adjustSize();
    if (width() > window.width()) {
        setWordWrap(true);
        resize(window.width(), heightForWidth(window.width()));
    }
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
    showBusy(text);
    kind_ = Kind::Confirmation;
    expiry_.start(kConfirmationTime);
}

void WindowNote::showBusy(const QString& text) {
    const QWidget& window = *parentWidget();
    setNote(Kind::Busy, text);
    const int left = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &window);
    const int bottom = style()->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, &window);
    move(std::clamp(left, 0, std::max(0, window.width() - width())),
         std::max(0, window.height() - bottom - height()));
    appear();
    expiry_.stop();
}

void WindowNote::clear() {
    expiry_.stop();
    hide();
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
