#pragma once

#include "party/party_edit.h"
#include "party/formation_neighbours.h"
#include "party/party_model.h"
#include "ui/main/open_party.h"
#include "ui/main/random_party_command.h"
#include "ui/save_dialog/mod_file_sys.h"

#include <QPointer>
#include <QUndoStack>
#include <QWidget>

#include <array>

class QAction;
class QComboBox;
class QContextMenuEvent;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace platform {
struct Services;
}

namespace main_window {

class CoordBox;
class NameBox;
class WindowMenu;

// The program's one main window: the eight characters' names and classes,
// the formation of the party model, and the save-and-exit button. The window
// only shows the model and passes the user's presses on; the rules live in
// party::PartyModel. A party file opens with Ctrl+O, by a drop on the
// window, or from the command line (openFile). Ctrl+R puts a random party
// in place of the one on screen. The window's context menu (WindowMenu)
// offers these commands with their keys.
//
// Every change to the party (an exchange, a name, a class, a whole new
// party) is one step of the window's undo history: Ctrl+Z undoes it and
// Ctrl+Shift+Z or Ctrl+Y redoes it, wherever the focus is in the window.
// Names and classes reach the model as they are typed and chosen, so the
// model always holds what the window shows.
class Form1 final : public QWidget {
    Q_OBJECT

public:
    explicit Form1(platform::Services& services, QWidget* parent = nullptr);
    // Random parties take their seeds from `seeds` instead of the clock.
    Form1(platform::Services& services, SeedSource seeds, QWidget* parent = nullptr);
    ~Form1() override;

    // The name boxes and class lists hold what the user enters; this copies
    // them into a model's slots, as the party is about to be written.
    void copyCharactersInto(party::PartyModel& model) const;

    const party::PartyModel& model() const { return model_; }

    // The party as the window shows it: the formation and the names and
    // classes as entered.
    party::PartyModel partyOnScreen() const;
    // Shows a whole party in place of the one on screen (names, classes and
    // formation; nothing selected) with a fresh undo history, as a party
    // opened from a file starts.
    void showParty(const party::PartyModel& party);

    // Opens a party file, asking first when the party on screen has changes.
    void openFile(const QString& path);
    // The file the party on screen was opened from; empty if none was.
    const QString& openedFile() const { return opener_.openedFile(); }

    // Shows `party` in place of the current one (names, classes and
    // formation) as one step that Ctrl+Z takes back.
    void replaceParty(const party::PartyModel& party);

    // Forgets every step.
    void resetHistory();

protected:
    void showEvent(QShowEvent* event) override;
    // Reaches the window from its background and labels; the cells and name
    // boxes keep their own.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createHistoryActions();
    void createFormation();
    void createCharacters();
    void createSaveButton();
    void setFocusOrder();
    void createMenu();

    // The formation's keyboard cursor: the focus of a cell, given outside
    // the Tab order and taken back to where it came from.
    bool formationHasKeyboard() const;
    void toggleFormationCursor();
    void moveFormationCursor(int from, party::Direction direction);
    void leaveFormation();

    void onCoordPressed(int cell);
    void onNameChanged(int slot);
    void onClassChanged(int slot);
    void push(party::PartyEdit edit);
    void undo();
    void redo();
    void endNameBurst();

    // The one path by which the history changes the party: the model first,
    // then every control that shows it.
    void applyEdit(const party::PartyEdit& edit);
    void apply(const std::vector<party::CellUpdate>& updates);
    void apply(const party::CellUpdate& update);
    void showModel();
    void onSaveClicked();
    void onOpenPressed();
    void onRandomPressed();

    // The machine as the save-and-exit command reaches it.
    platform::Services& services_;
    party::PartyModel model_;
    modFileSys::SaveDialogHolder saveDialog_;
    PartyOpener opener_;
    RandomPartyCommand random_;
    // Saving or opening: both let pending events run, and a press waiting
    // among them must not start a second command.
    bool commandRunning_ = false;
    QUndoStack history_;
    // Keystrokes in a name box merge into one step while this stays the same.
    int nameBurst_ = 0;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    std::array<CoordBox*, party::kCellCount> coord_{};
    std::array<NameBox*, party::kSlotCount> charname_{};
    std::array<QComboBox*, party::kSlotCount> class_{};
    QPushButton* save_ = nullptr;
    // Where the keyboard cursor stands (the centre cell until it moves).
    int formationCursor_ = 9;
    QPointer<QWidget> focusBeforeFormation_;
    WindowMenu* menu_ = nullptr;
};

}  // namespace main_window
