#pragma once

#include "platform/system/failure.h"
#include "ui/save_dialog/rules/save_dialog_state.h"

#include <QDialog>
#include <QStringListModel>
#include <QTimer>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace platform {
struct Services;
}

namespace save_dialog {

class DriveListBox;
class FolderListView;

// The program's own save dialog: drive, folder and file lists kept in step,
// a file name box, and Save, Cancel and new-folder buttons. It shows the
// state it owns and hands the user's actions to it; the state keeps the
// answer and also writes it to the user's settings (see answer_keys.h).
class frmSave final : public QDialog {
    Q_OBJECT

public:
    explicit frmSave(platform::Services& services);
    ~frmSave() override;

    SaveDialogState& state() { return state_; }

    // Saving, the Save button reads "Save"; opening, "Open", and the hints
    // follow.
    void setPurpose(Purpose purpose);
    // Puts a name in the file name box, focused and selected, so that Enter
    // takes it and typing replaces it.
    void proposeFileName(const QString& name);

    // Closing by any way other than Save (Escape, the title bar's close
    // button) acts as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void connectControls();
    void saveClicked();
    void makeDirClicked();
    void showDrive(const QString& root);
    void showFileList();
    void fillDriveList();

    platform::Services& services_;
    SaveDialogState state_;
    QStringListModel fileNames_;
    bool fileListOutdated_ = false;
    // A huge folder comes in many pieces; the list is shown anew at most
    // this often while it fills, and once more when it is full.
    QTimer fileListFilling_;

    FolderListView* lstDir_ = nullptr;
    QListView* lstFile_ = nullptr;
    QPushButton* cmdMakeDir_ = nullptr;
    DriveListBox* lstDrive_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLineEdit* txtFile_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace save_dialog
