#pragma once

#include "party/party_edit.h"

#include <QUndoCommand>

#include <functional>

namespace main_window {

// One step of the party's undo history (PartyHistory): a party edit, applied
// through the history when done or redone, and its inverse when undone.
//
// The keystrokes of one name burst, typed in one box until the user moves on,
// merge into a single step; a burst that ends with the name it began with
// leaves no step at all.
class EditCommand final : public QUndoCommand {
public:
    using Apply = std::function<void(const party::PartyEdit&)>;

    // `nameBurst` tells bursts apart: name changes merge only within one.
    EditCommand(Apply apply, party::PartyEdit edit, int nameBurst = 0);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    Apply apply_;
    party::PartyEdit edit_;
    int nameBurst_;
};

}  // namespace main_window
