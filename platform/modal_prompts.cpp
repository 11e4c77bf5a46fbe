#include "platform/modal_prompts.h"

#include "platform/twips.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {
namespace {

QMessageBox::StandardButtons buttonsFor(MessageStyle style) {
    switch (style) {
    case MessageStyle::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageStyle::Ok:
    case MessageStyle::CriticalOk:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconFor(MessageStyle style) {
    return style == MessageStyle::CriticalOk ? QMessageBox::Critical : QMessageBox::NoIcon;
}

MessageButton buttonFrom(int pressed) {
    switch (pressed) {
    case QMessageBox::Retry:
        return MessageButton::Retry;
    case QMessageBox::Cancel:
        return MessageButton::Cancel;
    default:
        return MessageButton::Ok;
    }
}

}  // namespace

MessageButton QtModalPrompts::showMessage(const QString& text, MessageStyle style,
                                          const QString& title) {
    QMessageBox box(iconFor(style), title, text, buttonsFor(style),
                    QApplication::activeWindow());
    // Escape and the title bar's close button count as Cancel where there is
    // one, as Ok otherwise: QMessageBox picks the escape button that way.
    return buttonFrom(box.exec());
}

QString QtModalPrompts::askText(const QString& prompt, const QString& title,
                                const QString& proposed, QPoint topLeftTwips) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(proposed);
    dialog.move(twips::toPixels(topLeftTwips));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

}  // namespace platform

