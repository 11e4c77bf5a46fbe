#pragma once

#include "ui/save_dialog/rules/save_dialog_state.h"

#include <QSignalSpy>

namespace test_support {

// Waits until the dialog's folder and file lists are complete, as a user
// would before taking a name from them; whether they are.
inline bool listsFilled(const save_dialog::SaveDialogState& state) {
    if (!state.isFillingLists()) {
        return true;
    }
    QSignalSpy filled(&state, &save_dialog::SaveDialogState::listsFilled);
    return filled.wait(10'000);
}

}  // namespace test_support
