#pragma once

#include "party/party_model.h"
#include "ui/main/busy_look.h"
#include "ui/main/rules/one_at_a_time.h"
#include "ui/main/rules/open_party.h"
#include "ui/main/rules/party_document.h"
#include "ui/main/rules/random_party_command.h"
#include "ui/main/rules/save_and_exit.h"
#include "ui/main/rules/save_command.h"
#include "ui/save_dialog/mod_file_sys.h"

#include <QWidget>

#include <array>

class QAction;
class QComboBox;
class QContextMenuEvent;
class QPushButton;
class QShowEvent;

namespace platform {
struct Services;
}

namespace main_window {

class FormationAreaTip;
class FormationView;
class NameBox;
class WindowMenu;

// The program's one main window: the eight characters' names and classes,
// the formation, and the save-and-exit button. The party, its undo history
// and its file live in the window's PartyDocument: the window shows the party
// and passes every edit in as it is made (a name keystroke by keystroke), so
// the party there is always what the window shows. A party file opens with Ctrl+O, by a drop
// on the window, or from the command line (openFile); Ctrl+S saves it without
// leaving, Ctrl+Shift+S under another name, and the Save item and the
// formation's tooltip name the file the party belongs to. Ctrl+R puts a
// random party in place of the one on screen. The window's context menu
// (WindowMenu) offers these commands with their keys; Ctrl+Z undoes a step
// and Ctrl+Shift+Z or Ctrl+Y redoes it, wherever the focus is in the window.
class Form1 final : public QWidget {
    Q_OBJECT

public:
    explicit Form1(platform::Services& services, QWidget* parent = nullptr);
    // Random parties take their seeds from `seeds` instead of the clock.
    Form1(platform::Services& services, SeedSource seeds, QWidget* parent = nullptr);

    const PartyDocument& document() const { return document_; }
    const party::PartyModel& model() const { return document_.party(); }

    // Opens a party file, asking first when the party on screen has changes.
    void openFile(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    // Reaches the window from its background and labels; the cells and name
    // boxes keep their own.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createCharacters(QAction& undo, QAction& redo);
    void createSaveButton();
    void setFocusOrder();
    void createMenu(QAction& undo, QAction& redo);
    // Names and classes that differ from the party's; a name box being typed
    // in keeps its cursor.
    void showCharacters();
    // Where the party goes: in the Save item and the formation's tooltip.
    void showPartyFile();

    // The program's own save dialog.
    AskFileName askFileName();
    void onSaveAndExit();
    void onSave();
    void onSaveAs();
    void confirmSave(const QString& path);
    void onOpenPressed();
    void onRandomPressed();

    // The machine as the commands reach it.
    platform::Services& services_;
    PartyDocument document_;
    save_dialog::FileDialogHolder saveDialog_;
    // How the commands wait for the disk.
    BusyLook busy_{*this};
    PartyOpener opener_;
    SaveCommand saver_;
    RandomPartyCommand random_;
    OneAtATime commands_;
    FormationView* formation_ = nullptr;
    std::array<NameBox*, party::kSlotCount> charname_{};
    std::array<QComboBox*, party::kSlotCount> class_{};
    QPushButton* save_ = nullptr;
    QAction* saveAction_ = nullptr;
    FormationAreaTip* formationTip_ = nullptr;
    WindowMenu* menu_ = nullptr;
};

}  // namespace main_window
