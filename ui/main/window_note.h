#pragma once

#include <QAccessibleWidget>
#include <QLabel>
#include <QTimer>

#include <functional>

class QPaintEvent;
class QToolButton;

namespace main_window {

// The window's one short note, in a tooltip's looks, for the three things it
// tells in passing: why something typed into a control was refused (below
// the control, for a while), that a command did what it was asked ("Saved to
// heroes.pty", for a few seconds), and that a long command is at work
// ("Saving heroes.pty…", until it is cleared, with a Cancel button to stop
// waiting). A new note takes the place of the one before.
//
// Unlike a tooltip, which is a window of its own that takes the next click
// for itself, the note is part of the window and lets the mouse through: a
// click meant for a control under it reaches that control. Only a busy note
// takes clicks, for its Cancel button. Screen readers speak each note as it
// appears (see WindowNoteAccessible), and find the button inside it.
class WindowNote final : public QLabel {
    Q_OBJECT

public:
    // The note lives in `window`, whose controls it may cover.
    explicit WindowNote(QWidget& window);

    // The note of `window`, made there on first use.
    static WindowNote& of(QWidget& window);
    // The note of `window`; none before its first use.
    static WindowNote* find(const QWidget& window);

    // Shows `text` below `control` (above it where the window has no room
    // below), inside the window, for a while.
    void showRefusal(const QWidget& control, const QString& text);
    // Puts a refusal away, as when the focus leaves the control; any other
    // note stays.
    void hideRefusal();
    // Shows `text` in the window's bottom left corner, which the window
    // keeps free, for a few seconds.
    void showConfirmation(const QString& text);
    // Shows `text` in the same corner until clear(), with a Cancel button
    // (Alt+C) that calls `cancel`.
    void showBusy(const QString& text, std::function<void()> cancel);
    // Puts away whatever note shows.
    void clear();

    // Whether `receiver` is the busy note's Cancel button, the one control
    // that takes input while the window waits.
    bool isCancelButton(const QObject* receiver) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Kind { Refusal, Confirmation, Busy };

    // Gives the note `text` and its size: one line where the window is wide
    // enough, else as many as it takes; a busy note has room for its button.
    void setNote(Kind kind, const QString& text);
    // Shows the note in the window's bottom left corner.
    void showInCorner(Kind kind, const QString& text);
    // Shows the note anew, so that screen readers speak it even when the
    // note before was still on screen.
    void appear();

    Kind kind_ = Kind::Refusal;
    QTimer expiry_;
    QToolButton* cancelButton_;
    std::function<void()> cancel_;
};

// What assistive technology learns of the note: a notification, named by its
// text. Screen readers speak a notification as it appears, wherever the
// focus is, and a label's own role (static text) they leave unspoken.
class WindowNoteAccessible final : public QAccessibleWidget {
public:
    explicit WindowNoteAccessible(WindowNote* note);

    QString text(QAccessible::Text which) const override;
};

}  // namespace main_window
