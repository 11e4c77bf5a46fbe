#pragma once

#include "party/party_model.h"
#include "ui/save_dialog/mod_file_sys.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace platform {
struct Services;
}

namespace main_window {

class CoordBox;

// The program's one main window: the eight characters' names and classes,
// the formation of the party model, and the save-and-exit button. The window
// only shows the model and passes the user's presses on; the rules live in
// party::PartyModel.
class Form1 final : public QWidget {
    Q_OBJECT

public:
    explicit Form1(platform::Services& services, QWidget* parent = nullptr);

    // The name boxes and class lists hold what the user enters; this copies
    // them into a model's slots, as the party is about to be written.
    void copyCharactersInto(party::PartyModel& model) const;

    const party::PartyModel& model() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createFormation();
    void createCharacters();
    void createSaveButton();
    void setFocusOrder();

    void onCoordPressed(int cell);
    void apply(const party::CellUpdate& update);
    void onSaveClicked();

    // The machine as the save-and-exit command reaches it.
    platform::Services& services_;
    party::PartyModel model_;
    modFileSys::SaveDialogHolder saveDialog_;
    bool saveRunning_ = false;
    std::array<CoordBox*, party::kCellCount> coord_{};
    std::array<QLineEdit*, party::kSlotCount> charname_{};
    std::array<QComboBox*, party::kSlotCount> class_{};
    QPushButton* save_ = nullptr;
};

}  // namespace main_window
