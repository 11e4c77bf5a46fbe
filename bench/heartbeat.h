#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// Ticks every 10 ms from the event loop and keeps the longest gap between
// two ticks: the longest time the window could not repaint or take input.
class Heartbeat {
public:
    Heartbeat() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { worstGapMs_ = std::max(worstGapMs_, sinceTick_.restart()); });
        sinceTick_.start();
        timer_.start();
    }
    ~Heartbeat() { timer_.stop(); }
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

    qint64 worstGapMs() const { return std::max(worstGapMs_, sinceTick_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer sinceTick_;
    qint64 worstGapMs_ = 0;
};
