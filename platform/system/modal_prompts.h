#pragma once

#include <QPoint>
#include <QString>

namespace platform {

// Button set and icon of a message box; the values are the classic flags.
enum class MessageStyle : int {
    Ok = 0,
    RetryCancel = 5,
    CriticalOk = 16,
    // Save, Discard and Cancel, as the classic Yes, No and Cancel with the
    // warning icon: before changes would be lost.
    WarningSaveDiscardCancel = 51,
};

// The button that closed a message box; the values are the classic codes.
enum class MessageButton : int {
    Ok = 1,
    Cancel = 2,
    Retry = 4,
    Save = 6,     // the classic Yes
    Discard = 7,  // the classic No
};

// The modal boxes that ask the user something. Code that asks goes through
// this interface so that tests can answer in place of a user; the real boxes
// are QtModalPrompts, with the windows (platform/widgets).
class ModalPrompts {
public:
    virtual ~ModalPrompts() = default;

    virtual MessageButton showMessage(const QString& text, MessageStyle style,
                                      const QString& title) = 0;

    // The confirmed text, or an empty text when the user cancels. The prompt's
    // top-left corner is placed at `topLeftTwips` on the screen.
    virtual QString askText(const QString& prompt, const QString& title, const QString& proposed,
                            QPoint topLeftTwips) = 0;
};

}  // namespace platform
