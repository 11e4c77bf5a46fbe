#pragma once

#include <QLabel>
#include <QTimer>

class QPaintEvent;

namespace main_window {

// Says why something typed into a control was refused, in a tooltip's looks,
// just below the control. Unlike a tooltip, which is a window of its own
// that takes the next click for itself, the hint is part of the window and
// lets the mouse through: a click meant for a control under it reaches that
// control.
class RefusalHint final : public QLabel {
    Q_OBJECT

public:
    // The hint lives in `window`, whose controls it may cover.
    explicit RefusalHint(QWidget& window);

    // Shows `text` below `control` (above it where the window has no room
    // below), inside the window, for a while.
    void showBelow(const QWidget& control, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer expiry_;
};

}  // namespace main_window
