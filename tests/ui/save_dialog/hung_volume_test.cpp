#include "ui/save_dialog/frm_save.h"
#include "ui/save_dialog/mod_file_sys.h"
#include "ui/save_dialog/rules/save_dialog_state.h"

#include "party/party_reader.h"
#include "platform/system/asking.h"
#include "platform/system/drives.h"
#include "tests/support/hung_volume_suite.h"
#include "tests/support/modal_driver.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_services.h"
#include "tests/ui/save_dialog/disk.h"
#include "tests/ui/save_dialog/lists_filled.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

using platform::MessageButton;
using platform::MessageStyle;
using save_dialog::frmSave;
using save_dialog::Purpose;
using save_dialog::SaveDialogState;
using test_support::makeFolder;

namespace {

// Far longer than anything here takes when nothing waits on the volume.
constexpr std::chrono::seconds kGiveUpAfter{60};

// This machine's drives, with one more that never answers, and a local
// folder to browse: Saves/Maps.
struct MachineWithHungVolume : test_support::TestServices {
    explicit MachineWithHungVolume(QTemporaryDir& base)
        : TestServices(base.filePath(QStringLiteral("Saves")), platform::Drives::ofThisMachine()),
          saves(base.filePath(QStringLiteral("Saves"))),
          hung(std::in_place, base.filePath(QStringLiteral("hung")), kGiveUpAfter) {}

    // Saves/network leads to the volume's root, Saves/remote.pty to a party
    // file on it: a share reached from the Saves folder.
    bool linkOntoTheVolume() const {
        return QFile::link(hung->mountPoint(), saves + QStringLiteral("/network")) &&
               QFile::link(hung->mountPoint() + QStringLiteral("/remote.pty"),
                           saves + QStringLiteral("/remote.pty"));
    }

    QString saves;
    // Released before the rest, so that the work waiting on it can end
    // before the workers go (see cleanup()).
    std::optional<test_support::HungVolume> hung;
};

const test_support::ScriptedPrompts::Message kDriveNotReady{
    QStringLiteral("Drive Not Ready."), MessageStyle::RetryCancel,
    QStringLiteral("Error Accessing Drive")};

}  // namespace

// Another volume that never answers (a share whose server died) must not
// freeze the dialog while the user works on local folders. Needs root and
// /dev/fuse: the volume is a FUSE mount seen by this test alone.
class HungVolumeTest : public QObject {
    Q_OBJECT

public:
    explicit HungVolumeTest(std::expected<void, platform::Failure> isolated)
        : isolated_(std::move(isolated)) {}

private slots:
    void initTestCase() {
        if (!isolated_) {
            QSKIP(qPrintable(
                QStringLiteral("no hung volume without %1").arg(isolated_.error().reason)));
        }
    }

    void init() {
        base_ = std::make_unique<QTemporaryDir>();
        QVERIFY(makeFolder(base_->filePath(QStringLiteral("hung"))));
        QVERIFY(makeFolder(base_->filePath(QStringLiteral("Saves/Maps"))));
        machine_ = std::make_unique<MachineWithHungVolume>(*base_);
        if (const auto& mounted = machine_->hung->mounted(); !mounted) {
            QSKIP(qPrintable(QStringLiteral("no hung volume: %1").arg(mounted.error().reason)));
        }
    }

    void cleanup() {
        const bool gaveUp = machine_ && machine_->hung->gaveUp();
        if (machine_) {
            // Work stuck on the volume fails once it is released; the
            // workers then end their threads rather than leave them running.
            machine_->hung.reset();
            QTRY_COMPARE(machine_->workers.threads(), std::size_t{0});
        }
        machine_.reset();
        base_.reset();
        QVERIFY2(!gaveUp, "the program waited on the hung volume until the test gave it up");
    }

    void findingTheDriveOfAFolderAsksNoOtherVolume() {
        const platform::Drives& drives = machine_->drives;
        const QString mountPoint = machine_->hung->mountPoint();

        QVERIFY(!drives.driveOf(machine_->saves).isEmpty());
        QVERIFY(drives.roots().contains(mountPoint));
        QCOMPARE(drives.driveOf(mountPoint + QStringLiteral("/Saves")), mountPoint);
    }

    void theDialogBrowsesLocalFoldersAndSaves() {
        const QString saves = machine_->saves;
        test_support::whenModalShown([saves](QWidget& modal) {
            auto& dialog = static_cast<frmSave&>(modal);
            dialog.state().openFolder(saves + QStringLiteral("/Maps"));
            dialog.state().openFolder(saves);
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtFile")),
                             QStringLiteral("party.pty"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        });
        save_dialog::FileDialogHolder holder(machine_->services);

        const auto answer = modFileSys::ShowSaveDialog(holder, saves, QStringLiteral("*.pty"),
                                                       QStringLiteral("Save File"));

        QVERIFY(answer.has_value());
        QCOMPARE(answer.value(), saves + QStringLiteral("/party.pty"));
    }

    void theDriveListOffersItByItsPathAlone() {
        const QString mountPoint = machine_->hung->mountPoint();
        QVERIFY(
            machine_->drives.list(machine_->workers)
                .contains(platform::ListedDrive{mountPoint, QDir::toNativeSeparators(mountPoint)}));
    }

    // Retry waits for it once more; Cancel returns to the local folder.
    void choosingItIsDriveNotReady() {
        SaveDialogState state(machine_->services);
        QVERIFY(state.load());
        state.openFolder(machine_->saves);
        machine_->prompts.expectMessage(kDriveNotReady, MessageButton::Retry);
        machine_->prompts.expectMessage(kDriveNotReady, MessageButton::Cancel);

        state.chooseDrive(machine_->hung->mountPoint());

        QCOMPARE(state.drive(), machine_->drives.driveOf(machine_->saves));
        QCOMPARE(state.folder(), machine_->saves);
    }

    void openingAFolderOnItIsRefusedAndNothingMoves() {
        SaveDialogState state(machine_->services);
        QVERIFY(state.load());
        state.openFolder(machine_->saves);
        machine_->prompts.expectMessageTitled(QStringLiteral("Error Accessing Folder"),
                                              MessageStyle::CriticalOk, MessageButton::Ok);

        state.openFolder(machine_->hung->mountPoint());

        QCOMPARE(state.folder(), machine_->saves);
        QCOMPARE(state.fileListFolder(), machine_->saves);
    }

    // Links onto it in the starting folder are listed by their own names,
    // marked, without waiting on it: as a folder perhaps, and as a party
    // file where the name says so.
    void linksOntoItAreListedAsNotAnswering_data() {
        QTest::addColumn<Purpose>("purpose");
        QTest::newRow("save") << Purpose::Save;
        QTest::newRow("open") << Purpose::Open;
    }

    void linksOntoItAreListedAsNotAnswering() {
        QFETCH(Purpose, purpose);
        QVERIFY(machine_->linkOntoTheVolume());
        QStringList notAnsweringFolders;
        QStringList notAnsweringFiles;
        QStringList fileRows;
        test_support::whenModalShown([&](QWidget& modal) {
            auto& dialog = static_cast<frmSave&>(modal);
            QVERIFY(test_support::listsFilled(dialog.state()));
            notAnsweringFolders = dialog.state().folderTree().notAnswering;
            notAnsweringFiles = dialog.state().filesNotAnswering();
            const auto* files = dialog.findChild<QListView*>(QStringLiteral("lstFile"));
            for (int row = 0; row < files->model()->rowCount(); ++row) {
                fileRows << files->model()->index(row, 0).data().toString();
            }
            dialog.reject();
        });

        const auto answer = askForAPartyFileInSaves(purpose);

        QVERIFY(answer.has_value());
        QCOMPARE(notAnsweringFolders, (QStringList{"network", "remote.pty"}));
        QCOMPARE(notAnsweringFiles, QStringList{"remote.pty"});
        QCOMPARE(fileRows, QStringList{"remote.pty (not answering)"});
    }

    // Retry asks once more; Cancel stays where the dialog was.
    void choosingALinkOntoItIsDriveNotReady_data() {
        QTest::addColumn<bool>("fromTheFolderList");
        QTest::newRow("a folder in the folder list") << true;
        QTest::newRow("a file to open") << false;
    }

    void choosingALinkOntoItIsDriveNotReady() {
        QFETCH(bool, fromTheFolderList);
        QVERIFY(machine_->linkOntoTheVolume());
        SaveDialogState state(machine_->services);
        QVERIFY(state.load());
        state.setPurpose(Purpose::Open);
        state.setPattern(QStringLiteral("*.pty"));
        state.openFolder(machine_->saves);
        QVERIFY(test_support::listsFilled(state));
        machine_->prompts.expectMessage(kDriveNotReady, MessageButton::Retry);
        machine_->prompts.expectMessage(kDriveNotReady, MessageButton::Cancel);

        if (fromTheFolderList) {
            state.openFolder(machine_->saves + QStringLiteral("/network"));
        } else {
            state.clickFile(0);
            QCOMPARE(state.fileName(), QStringLiteral("remote.pty"));
            QCOMPARE(state.save(), save_dialog::AfterSave::StayOpen);
        }

        QCOMPARE(state.folder(), machine_->saves);
        QCOMPARE(state.fileListFolder(), machine_->saves);
        QCOMPARE(state.answer(), QString());
    }

    // A name typed into the link (as a folder part) leads onto the volume:
    // Enter asks whether it answers, a while at most, as a pick of the link
    // in the folder list does; Retry asks again, Cancel keeps the dialog open
    // on the local folder.
    void aNameTypedIntoALinkOntoItIsDriveNotReady_data() {
        QTest::addColumn<Purpose>("purpose");
        QTest::addColumn<QString>("typed");
        QTest::newRow("save") << Purpose::Save << QStringLiteral("network/new");
        QTest::newRow("open") << Purpose::Open << QStringLiteral("network/remote.pty");
    }

    void aNameTypedIntoALinkOntoItIsDriveNotReady() {
        QFETCH(Purpose, purpose);
        QFETCH(QString, typed);
        QVERIFY(machine_->linkOntoTheVolume());
        machine_->prompts.expectMessage(kDriveNotReady, MessageButton::Retry);
        machine_->prompts.expectMessage(kDriveNotReady, MessageButton::Cancel);
        bool stayedOpen = false;
        QString nameLeft;
        test_support::whenModalShown([&](QWidget& modal) {
            auto* name = modal.findChild<QLineEdit*>(QStringLiteral("txtFile"));
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
            stayedOpen = modal.isVisible();
            nameLeft = name->text();
            modal.close();
        });

        const auto answer = askForAPartyFileInSaves(purpose);

        QVERIFY(stayedOpen);
        QCOMPARE(nameLeft, typed);
        QVERIFY(answer.has_value());
        QCOMPARE(answer.value(), QString());
    }

    // The new-folder button on a link onto it: the folder is not made there,
    // in the words a folder that cannot be made gets.
    void aNewFolderThroughALinkOntoItIsRefused() {
        QVERIFY(machine_->linkOntoTheVolume());
        machine_->prompts.expectTextPrompt(QStringLiteral("Enter New Directory Name"),
                                           QStringLiteral("Create Directory"),
                                           QStringLiteral("New Folder"), QStringLiteral("Maps"));
        machine_->prompts.expectMessage({QStringLiteral("Invalid Directory or Path"),
                                         MessageStyle::CriticalOk, QStringLiteral("Error")},
                                        MessageButton::Ok);

        modFileSys::MakeNewFolder(machine_->services, machine_->saves + QStringLiteral("/network"),
                                  0, 0);
    }

    // Each dialog opened beside the links asks about them again: the
    // volume holds its one worker for all of them, not a thread more per
    // dialog, and the drive list's one question to it.
    void dialogsOpenedAgainStartNoMoreThreadsOnIt() {
        QVERIFY(machine_->linkOntoTheVolume());

        for (int dialogs = 0; dialogs < 4; ++dialogs) {
            test_support::whenModalShown([](QWidget& modal) {
                QVERIFY(test_support::listsFilled(static_cast<frmSave&>(modal).state()));
                modal.close();
            });
            QVERIFY(askForAPartyFileInSaves(Purpose::Save).has_value());
        }

        QCOMPARE_LE(test_support::threadsWaitingOnFuse(), 2);
    }

    // As from the command line, a drop or the open dialog.
    void aPartyFileOnItIsRefusedAsNotAnswering() {
        QVERIFY(machine_->linkOntoTheVolume());
        const QString file = machine_->saves + QStringLiteral("/remote.pty");

        using Read = std::expected<party::PartyModel, party::ReadError>;
        const auto read = platform::ask<Read>(machine_->workers, file,
                                              [file] { return party::ReadPartyFile(file); });

        QVERIFY(!read.has_value());
        QCOMPARE(read.error().reason(), QStringLiteral("it did not answer within 3 seconds"));
    }

private:
    // The save or the open dialog on Saves, as the main window asks.
    std::expected<QString, platform::Failure> askForAPartyFileInSaves(Purpose purpose) {
        save_dialog::FileDialogHolder holder(machine_->services);
        return purpose == Purpose::Save
                   ? modFileSys::ShowSaveDialog(holder, machine_->saves, QStringLiteral("*.pty"),
                                                QStringLiteral("Save File"))
                   : modFileSys::ShowOpenDialog(holder, machine_->saves, QStringLiteral("*.pty"));
    }

    std::expected<void, platform::Failure> isolated_;
    std::unique_ptr<QTemporaryDir> base_;
    std::unique_ptr<MachineWithHungVolume> machine_;
};

int main(int argc, char* argv[]) {
    return test_support::runOnHungVolumes<HungVolumeTest>(argc, argv);
}

#include "hung_volume_test.moc"
