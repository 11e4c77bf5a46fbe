#include "ui/main/name_box.h"

#include "party/party_model.h"
#include "ui/main/history_keys.h"
#include "ui/main/name_validator.h"
#include "ui/main/window_note.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

#include <memory>

namespace main_window {
namespace {

// Puts `replacement` where the menu has the entry with the line edit's own
// text `entry` (as Qt writes it, with its key after a tab).
void replaceEntry(QMenu& menu, const QString& entry, QAction* replacement) {
    for (QAction* action : menu.actions()) {
        if (action->text().section(u'\t', 0, 0) == entry) {
            menu.insertAction(action, replacement);
            menu.removeAction(action);
            return;
        }
    }
}

}  // namespace

NameBox::NameBox(QAction* undo, QAction* redo, QWidget* parent)
    : QLineEdit(parent), validator_(new NameValidator(this)), undo_(undo), redo_(redo) {
    // Every character the validator lets through is a single UTF-16 unit, so
    // the line edit's length limit counts characters.
    setMaxLength(party::kMaxNameLength);
    setValidator(validator_);
    setAccessibleDescription(QStringLiteral("At most %1 characters").arg(party::kMaxNameLength));
    connect(this, &QLineEdit::inputRejected, this, &NameBox::explainRefusal);
}

// A line edit claims the undo keys for its own history before any shortcut
// sees them; left unclaimed, they reach the window's actions.
bool NameBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        isHistoryKey(static_cast<QKeyEvent&>(*event))) {
        event->ignore();
        return false;
    }
    return QLineEdit::event(event);
}

// Should such a key still arrive (the window has nothing to undo), the box
// must not undo on its own.
void NameBox::keyPressEvent(QKeyEvent* event) {
    if (isHistoryKey(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NameBox::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    replaceEntry(*menu, QLineEdit::tr("&Undo"), undo_);
    replaceEntry(*menu, QLineEdit::tr("&Redo"), redo_);
    menu->exec(event->globalPos());
}

void NameBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    hideRefusal();
    emit focusLeft();
}

// A refusal the validator did not make comes from the length limit.
void NameBox::explainRefusal() {
    const QString why = validator_->takeRefusal().value_or(
        QStringLiteral("A name holds at most %1 characters.").arg(party::kMaxNameLength));
    WindowNote::of(*window()).showRefusal(*this, why);
    QApplication::beep();
}

void NameBox::hideRefusal() {
    if (WindowNote* note = WindowNote::find(*window())) {
        note->hideRefusal();
    }
}

}  // namespace main_window
