#include "ui/main/rules/edit_command.h"

#include <utility>

namespace main_window {
namespace {

// Any number other than -1, which QUndoStack takes as "never merges".
constexpr int kNameChangeId = 1;

}  // namespace

EditCommand::EditCommand(Apply apply, party::PartyEdit edit, int nameBurst)
    : apply_(std::move(apply)), edit_(std::move(edit)), nameBurst_(nameBurst) {}

void EditCommand::redo() {
    apply_(edit_);
}

void EditCommand::undo() {
    apply_(party::inverse(edit_));
}

int EditCommand::id() const {
    return std::holds_alternative<party::NameChange>(edit_) ? kNameChangeId : -1;
}

// QUndoStack offers only a later command of the same id, so both are name
// changes here.
bool EditCommand::mergeWith(const QUndoCommand* other) {
    const auto& later = static_cast<const EditCommand&>(*other);
    auto& burst = std::get<party::NameChange>(edit_);
    const auto& next = std::get<party::NameChange>(later.edit_);
    if (later.nameBurst_ != nameBurst_ || next.slot != burst.slot) {
        return false;
    }
    burst.after = next.after;
    setObsolete(burst.after == burst.before);
    return true;
}

}  // namespace main_window
