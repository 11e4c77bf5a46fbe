#include "ui/main/busy_look.h"

#include "ui/main/window_note.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointerEvent>
#include <QWidget>

namespace main_window {
namespace {

// What the user does that could start something, or change the party that
// is being written.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// Whether `event`, on its way to `receiver`, is meant for the Cancel button
// of `note`: sent to the button itself, or a click that the window would
// pass on to it.
bool isForCancelButton(const WindowNote& note, const QObject* receiver, const QEvent* event) {
    if (note.isCancelButton(receiver)) {
        return true;
    }
    if (!receiver->isWindowType() || !event->isPointerEvent()) {
        return false;
    }
    const auto* pointer = static_cast<const QPointerEvent*>(event);
    return pointer->pointCount() == 1 &&
           note.isCancelButton(
               QApplication::widgetAt(pointer->points().constFirst().globalPosition().toPoint()));
}

}  // namespace

BusyLook::BusyLook(QWidget& window) : window_(window) {}

// The window's own events run, so that it paints and moves; what the user
// does is held back by the filter.
QEventLoop::ProcessEventsFlags BusyLook::events() const {
    return QEventLoop::AllEvents;
}

void BusyLook::begins(const std::function<void()>& giveUp) {
    giveUp_ = giveUp;
    qApp->installEventFilter(this);
}

void BusyLook::showBusy(const QString& note) {
    if (busyShown_) {
        return;
    }
    busyShown_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!note.isEmpty()) {
        WindowNote::of(window_).showBusy(note, giveUp_);
    }
}

void BusyLook::ends() {
    qApp->removeEventFilter(this);
    giveUp_ = nullptr;
    for (auto& [receiver, event] : std::exchange(held_, {})) {
        if (receiver) {
            QCoreApplication::postEvent(receiver, event.release());
        }
    }
    if (std::exchange(busyShown_, false)) {
        QApplication::restoreOverrideCursor();
        if (WindowNote* note = WindowNote::find(window_)) {
            note->clear();
        }
    }
}

bool BusyLook::eventFilter(QObject* watched, QEvent* event) {
    if (!isInput(event->type())) {
        return QObject::eventFilter(watched, event);
    }
    if (const WindowNote* note = WindowNote::find(window_);
        note != nullptr && isForCancelButton(*note, watched, event)) {
        return false;
    }
    const bool escape =
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (!escape) {
        held_.emplace_back(watched, event->clone());
    } else if (event->type() == QEvent::KeyPress && giveUp_) {
        giveUp_();
    }
    return true;
}

}  // namespace main_window
