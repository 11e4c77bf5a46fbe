#include "ui/main/rules/party_history.h"

#include "ui/main/rules/edit_command.h"
#include "ui/main/rules/edit_text.h"

#include <QAction>

#include <utility>

namespace main_window {

PartyHistory::PartyHistory(QObject* parent) : QObject(parent) {}

// A press that exchanges two cells is a step; one that only selects a cell or
// takes the selection away is not.
void PartyHistory::press(int cell) {
    if (const auto exchange = party::exchangeOnPress(party_, cell)) {
        push(*exchange, editText(*exchange, party_));
        return;
    }
    emit cellsUpdated(party_.pressCell(cell));
}

void PartyHistory::changeName(int slot, const QString& name) {
    const QString& before = party_.slot(slot).name;
    if (name != before) {
        const party::NameChange change{slot, before, name};
        push(change, editText(change));
    }
}

void PartyHistory::changeClass(int slot, const QString& class_) {
    const QString& before = party_.slot(slot).class_;
    if (class_ != before) {
        const party::ClassChange change{slot, before, class_};
        push(change, editText(change, party_));
    }
}

void PartyHistory::replaceParty(const party::PartyModel& party, const QString& text) {
    push(party::PartyReplacement{party_, party}, text);
}

void PartyHistory::open(const party::PartyModel& party) {
    apply(party::PartyReplacement{party_, party});
    clear();
}

void PartyHistory::clear() {
    stack_.clear();
    endBurst();
}

void PartyHistory::undo() {
    takeSelectionAway();
    stack_.undo();
}

void PartyHistory::redo() {
    takeSelectionAway();
    stack_.redo();
}

void PartyHistory::endBurst() {
    ++burst_;
}

// The stack's own actions would undo and redo without the step before.
QAction* PartyHistory::createUndoAction(QObject* parent) {
    QAction* action = stack_.createUndoAction(parent, QStringLiteral("&Undo"));
    disconnect(action, &QAction::triggered, &stack_, &QUndoStack::undo);
    connect(action, &QAction::triggered, this, &PartyHistory::undo);
    return action;
}

QAction* PartyHistory::createRedoAction(QObject* parent) {
    QAction* action = stack_.createRedoAction(parent, QStringLiteral("&Redo"));
    disconnect(action, &QAction::triggered, &stack_, &QUndoStack::redo);
    connect(action, &QAction::triggered, this, &PartyHistory::redo);
    return action;
}

// Pushing applies the edit.
void PartyHistory::push(party::PartyEdit edit, const QString& text) {
    auto* step = new EditCommand([this](const party::PartyEdit& made) { apply(made); },
                                 std::move(edit), burst_);
    step->setText(text);
    stack_.push(step);
}

void PartyHistory::apply(const party::PartyEdit& edit) {
    emit cellsUpdated(party::applyEdit(party_, edit));
    emit partyChanged();
}

void PartyHistory::takeSelectionAway() {
    endBurst();
    emit cellsUpdated(party_.clearSelection());
}

}  // namespace main_window
