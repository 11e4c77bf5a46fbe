#pragma once

#include "party/party_edit.h"
#include "party/party_model.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <vector>

class QAction;

namespace main_window {

// The party being edited with its undo history, without a window. The party
// here is the one the program has: a window shows it and passes the user's
// edits in as they are made, and every command that reads the party reads
// it here.
//
// Every change to the party (an exchange, a name, a class, a whole new
// party) is one step that undo() takes back and redo() makes again. The
// keystrokes typed into one name box until endBurst() are one step; a press
// that only selects a cell is none.
class PartyHistory final : public QObject {
    Q_OBJECT

public:
    explicit PartyHistory(QObject* parent = nullptr);

    const party::PartyModel& party() const { return party_; }

    // A press of a formation cell: the first selects it, the second makes
    // the exchange, which is a step.
    void press(int cell);
    // A name or class as the user has it now: a step when it differs from
    // the party's. A window showing the history's own change passes that
    // back unchanged, which is none.
    void changeName(int slot, const QString& name);
    void changeClass(int slot, const QString& class_);
    // Puts `party` in place of the one here as one step, which the Undo and
    // Redo actions name by `text` ("random party").
    void replaceParty(const party::PartyModel& party, const QString& text);
    // Puts `party` in place of the one here with a history of its own, as an
    // opened party starts: nothing to undo.
    void open(const party::PartyModel& party);
    // Forgets every step.
    void clear();

    // Both take any selection away first, as a press before an exchange
    // does, and end the name burst: typing on is a new step.
    void undo();
    void redo();
    // What is typed from now on is a new step.
    void endBurst();

    // Actions that undo and redo, enabled while there is a step to take and
    // naming it: "&Undo exchange of 3 and 5", or "&Undo" alone.
    QAction* createUndoAction(QObject* parent);
    QAction* createRedoAction(QObject* parent);

signals:
    // Cells whose look or label changed, in the order the party reported.
    void cellsUpdated(const std::vector<party::CellUpdate>& updates);
    // A step was made or taken back: names, classes and labels may differ.
    void partyChanged();

private:
    void push(party::PartyEdit edit, const QString& text);
    void apply(const party::PartyEdit& edit);
    void takeSelectionAway();

    party::PartyModel party_;
    QUndoStack stack_;
    // Keystrokes in a name box merge into one step while this stays the same.
    int burst_ = 0;
};

}  // namespace main_window
