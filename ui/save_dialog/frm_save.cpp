#include "ui/save_dialog/frm_save.h"

#include "platform/system/drives.h"
#include "platform/system/services.h"
#include "platform/widgets/fitting_font.h"
#include "platform/widgets/twips.h"
#include "ui/save_dialog/drive_list_box.h"
#include "ui/save_dialog/folder_list_view.h"
#include "ui/save_dialog/mod_file_sys.h"
#include "ui/save_dialog/new_folder_picture.h"
#include "ui/save_dialog/not_answering_delegate.h"
#include "ui/save_dialog/not_answering_label.h"
#include "ui/save_dialog/rules/left_out_note.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QWindow>

#include <chrono>

namespace save_dialog {
namespace {

namespace twips = platform::twips;

const QString kFileListHint = QStringLiteral("Files of specified type");

// Often enough that the list is seen to fill; seldom enough that showing a
// huge list anew each time costs little.
constexpr std::chrono::milliseconds kFileListFillingInterval{150};

// A list's hint, for the pointer and for screen readers alike (Qt's lists do
// not pass their tooltip on as the readers' description).
void setListHint(QAbstractItemView& list, const QString& hint) {
    list.setToolTip(hint);
    list.setAccessibleDescription(hint);
}

template <typename Control>
Control* placed(QWidget* dialog, const char* name, QRect twipsRect) {
    auto* control = new Control(dialog);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(twips::toPixels(twipsRect));
    return control;
}

}  // namespace

frmSave::frmSave(platform::Services& services) : services_(services), state_(services) {
    setObjectName(QStringLiteral("frmSave"));
    // A fixed dialog frame: a title and a close button, no minimize or
    // maximize button, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips::toPixels(5460), twips::toPixels(2865));
    setWindowTitle(QStringLiteral("Save File"));
    createControls();
    setFont(platform::fittingFont(font(), {{Label2_->text(), Label2_->contentsRect().width()}}));
    connectControls();
    fillDriveList();
}

frmSave::~frmSave() = default;

void frmSave::createControls() {
    // The lists and the picture button have no caption: screen readers get
    // a name for each all the same.
    lstDir_ = placed<FolderListView>(this, "lstDir", {120, 120, 2775, 1665});
    lstDir_->setAccessibleName(QStringLiteral("Folders"));

    lstFile_ = placed<QListView>(this, "lstFile", {3000, 120, 2295, 2175});
    setListHint(*lstFile_, kFileListHint);
    lstFile_->setAccessibleName(QStringLiteral("Files"));
    // A folder may hold 100,000 files: rows of one height and plain text
    // keep the list instant.
    lstFile_->setUniformItemSizes(true);
    lstFile_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstFile_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFile_->setModel(&fileNames_);
    new NotAnsweringDelegate(*lstFile_);

    cmdMakeDir_ = placed<QPushButton>(this, "cmdMakeDir", {120, 1920, 375, 375});
    cmdMakeDir_->setIcon(newFolderPicture());
    cmdMakeDir_->setIconSize(kNewFolderPictureSize);
    cmdMakeDir_->setAccessibleName(QStringLiteral("New folder"));
    cmdMakeDir_->setAccessibleDescription(QStringLiteral("Make a folder in the folder shown"));

    lstDrive_ = placed<DriveListBox>(this, "lstDrive", {600, 1920, 2295, 315});
    lstDrive_->setAccessibleName(QStringLiteral("Drives"));

    Label2_ = placed<QLabel>(this, "Label2", {120, 2400, 855, 255});
    Label2_->setText(QStringLiteral("File Name"));

    txtFile_ = placed<QLineEdit>(this, "txtFile", {1080, 2400, 1815, 285});
    Label2_->setBuddy(txtFile_);
    txtFile_->setAccessibleName(Label2_->text());

    cmdSave_ = placed<QPushButton>(this, "cmdSave", {3000, 2400, 1095, 375});
    cmdSave_->setDefault(true);

    cmdCancel_ = placed<QPushButton>(this, "cmdCancel", {4200, 2400, 1095, 375});
    cmdCancel_->setText(QStringLiteral("&Cancel"));
    setPurpose(state_.purpose());

    setTabOrder(lstDir_, lstFile_);
    setTabOrder(lstFile_, cmdMakeDir_);
    setTabOrder(cmdMakeDir_, lstDrive_);
    setTabOrder(lstDrive_, txtFile_);
    setTabOrder(txtFile_, cmdSave_);
    setTabOrder(cmdSave_, cmdCancel_);
    lstDir_->setFocus();
}

void frmSave::connectControls() {
    connect(&state_, &SaveDialogState::driveMoved, this, &frmSave::showDrive);
    connect(&state_, &SaveDialogState::folderTreeChanged, this, [this] {
        lstDir_->showTree(state_.folderTree());
        setListHint(*lstDir_,
                    leftOutNote(state_.folderTree().subfoldersLeftOut, ListedEntries::Folders));
    });
    connect(&state_, &SaveDialogState::filesChanged, this, [this](FilesChange change) {
        // While hidden nobody sees the list: preparing the dialog changes
        // folder, pattern and attributes in turn, and a huge folder would be
        // shown three times for nothing.
        fileListOutdated_ = true;
        if (!isVisible()) {
            return;
        }
        // Another folder's files must go at once: a name clicked there would
        // be saved here. Only a list that grows waits its turn.
        if (!state_.isFillingLists() || change == FilesChange::Replaced) {
            showFileList();
        } else if (!fileListFilling_.isActive()) {
            fileListFilling_.start();
        }
    });
    connect(&state_, &SaveDialogState::listsFilled, this, [this] {
        if (isVisible() && fileListOutdated_) {
            showFileList();
        }
    });
    fileListFilling_.setSingleShot(true);
    fileListFilling_.setInterval(kFileListFillingInterval);
    connect(&fileListFilling_, &QTimer::timeout, this, [this] {
        if (fileListOutdated_) {
            showFileList();
        }
    });
    connect(&state_, &SaveDialogState::fileNameChanged, this, [this](const QString& text) {
        if (txtFile_->text() != text) {
            txtFile_->setText(text);
        }
    });

    // The state is the context of these: what the controls signal while the
    // dialog is taken down no longer reaches it.
    connect(lstDrive_, &DriveListBox::opening, this, &frmSave::fillDriveList);
    connect(lstDrive_, &QComboBox::activated, &state_,
            [this](int index) { state_.chooseDrive(lstDrive_->itemData(index).toString()); });
    connect(lstDir_, &FolderListView::folderOpened, &state_, &SaveDialogState::openFolder);
    // A click, or moving through the list with the keys, takes the entry's
    // name; merely tabbing into the list does not.
    connect(lstFile_, &QListView::clicked, &state_,
            [this](const QModelIndex& entry) { state_.clickFile(entry.row()); });
    connect(lstFile_->selectionModel(), &QItemSelectionModel::selectionChanged, &state_,
            [this](const QItemSelection& selected) {
                if (!selected.isEmpty()) {
                    state_.clickFile(selected.indexes().constFirst().row());
                }
            });
    // A double click chooses the entry: its name, then Save (or Open).
    connect(lstFile_, &QListView::doubleClicked, this, [this](const QModelIndex& entry) {
        state_.clickFile(entry.row());
        saveClicked();
    });
    connect(txtFile_, &QLineEdit::textEdited, &state_, &SaveDialogState::setFileName);

    connect(cmdSave_, &QPushButton::clicked, this, &frmSave::saveClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSave::reject);
    connect(cmdMakeDir_, &QPushButton::clicked, this, &frmSave::makeDirClicked);
}

void frmSave::setPurpose(Purpose purpose) {
    state_.setPurpose(purpose);
    const bool open = purpose == Purpose::Open;
    txtFile_->setToolTip(open ? QStringLiteral("Name of file to open")
                              : QStringLiteral("Name of file to save"));
    cmdSave_->setText(open ? QStringLiteral("&Open") : QStringLiteral("&Save"));
    cmdSave_->setToolTip(open ? QStringLiteral("Open the specified file")
                              : QStringLiteral("Save the specified file"));
    cmdCancel_->setToolTip(open ? QStringLiteral("Cancel open") : QStringLiteral("Cancel save"));
}

void frmSave::proposeFileName(const QString& name) {
    state_.setFileName(name);
    if (!name.isEmpty()) {
        txtFile_->setFocus();
        txtFile_->selectAll();
    }
}

void frmSave::reject() {
    state_.cancel();
    QDialog::reject();
}

void frmSave::showEvent(QShowEvent* event) {
    // QWidget's, not QDialog's, which would centre the dialog: the window
    // system places it, as it places any new window.
    QWidget::showEvent(event);
    // Over the window it was opened from, which keeps it out of the task bar.
    QWindow* opener = QGuiApplication::focusWindow();
    if (opener != nullptr && opener != windowHandle()) {
        windowHandle()->setTransientParent(opener);
    }
    if (fileListOutdated_) {
        showFileList();
    }
}

void frmSave::showFileList() {
    QStringList shown = state_.files();
    for (const QString& name : state_.filesNotAnswering()) {
        if (const qsizetype row = shown.indexOf(name); row >= 0) {
            shown[row] = notAnsweringLabel(name);
        }
    }
    fileNames_.setStringList(shown);
    const QString note = leftOutNote(state_.filesLeftOut(), ListedEntries::Files);
    setListHint(*lstFile_, note.isEmpty() ? kFileListHint : kFileListHint + u'\n' + note);
    fileListOutdated_ = false;
}

void frmSave::saveClicked() {
    if (state_.save() == AfterSave::Close) {
        accept();
    }
}

void frmSave::makeDirClicked() {
    const QPoint topLeft = frameGeometry().topLeft();
    modFileSys::MakeNewFolder(services_, state_.folder(), twips::fromPixels(topLeft.x()),
                              twips::fromPixels(topLeft.y()));
    state_.refreshLists();
}

void frmSave::showDrive(const QString& root) {
    if (const int index = lstDrive_->findData(root); index >= 0) {
        lstDrive_->setCurrentIndex(index);
    } else {
        fillDriveList();
    }
}

// The current drive stays selected; when it is gone, none is.
void frmSave::fillDriveList() {
    lstDrive_->clear();
    for (const platform::ListedDrive& drive : services_.drives.list(services_.workers)) {
        lstDrive_->addItem(drive.shownAs, drive.root);
    }
    lstDrive_->setCurrentIndex(lstDrive_->findData(state_.drive()));
}

}  // namespace save_dialog
