#pragma once

#include <QLineEdit>

class QAction;
class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;

namespace main_window {

class NameValidator;

// A character's name box: at most eight characters that the party file can
// hold (see NameValidator). When it refuses what was typed or pasted, it
// says why in a hint below the box (the WindowNote), with the system's beep,
// instead of failing silently.
//
// Undo and redo are the window's, not the box's own: their keys pass to the
// window, and its context menu offers the window's actions, so that one
// history holds every change.
class NameBox final : public QLineEdit {
    Q_OBJECT

public:
    // `undo` and `redo` are the window's actions.
    NameBox(QAction* undo, QAction* redo, QWidget* parent);

signals:
    // The focus went elsewhere: what is typed from now on is a new step.
    void focusLeft();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void explainRefusal();
    void hideRefusal();

    NameValidator* validator_;
    QAction* undo_;
    QAction* redo_;
};

}  // namespace main_window
