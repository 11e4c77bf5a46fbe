#pragma once

#include "platform/system/awaiting.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace main_window {

// How the main window waits for the disk (see platform::await): it stays
// drawn and can be moved; the keys, clicks and drops that would start
// something are held back until the wait ends, and then delivered in their
// order, as the window's own input would wait for a modal window; Esc gives
// the wait up. After a moment the wait cursor and the window's note say what
// is waited for ("Saving heroes.pty…"); the note's Cancel button, the one
// control that takes input meanwhile, gives the wait up as Esc does.
class BusyLook final : public QObject, public platform::WaitLook {
public:
    explicit BusyLook(QWidget& window);

    QEventLoop::ProcessEventsFlags events() const override;
    void begins(const std::function<void()>& giveUp) override;
    void showBusy(const QString& note) override;
    void ends() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void()> giveUp_;
    bool busyShown_ = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace main_window
