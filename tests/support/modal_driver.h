#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace test_support {

// Acts on the next modal window as soon as it is shown, the way a user would
// once it is on the screen; the test then calls the code that opens it.
// Gives up after `timeoutMs` so that a missing window fails instead of hanging.
inline void whenModalShown(std::function<void(QWidget&)> act, int timeoutMs = 5000) {
    auto* poll = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, timeoutMs, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            poll->deleteLater();
            poll->stop();
            act(*modal);
            return;
        }
        if ((*waited += poll->interval()) > timeoutMs) {
            poll->deleteLater();
            poll->stop();
            QTest::qFail("no modal window appeared", __FILE__, __LINE__);
        }
    });
    poll->start(10);
}

}  // namespace test_support
