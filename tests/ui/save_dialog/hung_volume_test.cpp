#include "ui/save_dialog/frm_save.h"
#include "ui/save_dialog/mod_file_sys.h"
#include "ui/save_dialog/save_dialog_state.h"

#include "platform/system/drives.h"
#include "tests/support/hung_volume.h"
#include "tests/support/isolated_run.h"
#include "tests/support/modal_driver.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_services.h"
#include "tests/ui/save_dialog/disk.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

using platform::MessageButton;
using platform::MessageStyle;
using save_dialog::frmSave;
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
          hung(base.filePath(QStringLiteral("hung")), kGiveUpAfter) {}

    QString saves;
    test_support::HungVolume hung;
};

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
        if (const auto& mounted = machine_->hung.mounted(); !mounted) {
            QSKIP(qPrintable(QStringLiteral("no hung volume: %1").arg(mounted.error().reason)));
        }
    }

    void cleanup() {
        const bool gaveUp = machine_ && machine_->hung.gaveUp();
        machine_.reset();
        base_.reset();
        QVERIFY2(!gaveUp, "the program waited on the hung volume until the test gave it up");
    }

    void findingTheDriveOfAFolderAsksNoOtherVolume() {
        const platform::Drives& drives = machine_->drives;
        const QString mountPoint = machine_->hung.mountPoint();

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
        modFileSys::SaveDialogHolder holder(machine_->services);

        const auto answer = modFileSys::ShowSaveDialog(holder, saves, QStringLiteral("*.pty"),
                                                       QStringLiteral("Save File"));

        QVERIFY(answer.has_value());
        QCOMPARE(answer.value(), saves + QStringLiteral("/party.pty"));
    }

    void theDriveListOffersItByItsPathAlone() {
        const QString mountPoint = machine_->hung.mountPoint();
        QVERIFY(machine_->drives.list().contains(
            platform::ListedDrive{mountPoint, QDir::toNativeSeparators(mountPoint)}));
    }

    // Retry waits for it once more; Cancel returns to the local folder.
    void choosingItIsDriveNotReady() {
        SaveDialogState state(machine_->services);
        QVERIFY(state.load());
        state.openFolder(machine_->saves);
        const test_support::ScriptedPrompts::Message notReady{
            QStringLiteral("Drive Not Ready."), MessageStyle::RetryCancel,
            QStringLiteral("Error Accessing Drive")};
        machine_->prompts.expectMessage(notReady, MessageButton::Retry);
        machine_->prompts.expectMessage(notReady, MessageButton::Cancel);

        state.chooseDrive(machine_->hung.mountPoint());

        QCOMPARE(state.drive(), machine_->drives.driveOf(machine_->saves));
        QCOMPARE(state.folder(), machine_->saves);
    }

    void openingAFolderOnItIsRefusedAndNothingMoves() {
        SaveDialogState state(machine_->services);
        QVERIFY(state.load());
        state.openFolder(machine_->saves);
        machine_->prompts.expectMessageTitled(QStringLiteral("Error Accessing Folder"),
                                              MessageStyle::CriticalOk, MessageButton::Ok);

        state.openFolder(machine_->hung.mountPoint());

        QCOMPARE(state.folder(), machine_->saves);
        QCOMPARE(state.fileListFolder(), machine_->saves);
    }

private:
    std::expected<void, platform::Failure> isolated_;
    std::unique_ptr<QTemporaryDir> base_;
    std::unique_ptr<MachineWithHungVolume> machine_;
};

int main(int argc, char* argv[]) {
    // Before any thread starts: only threads started later share the namespace.
    std::expected<void, platform::Failure> isolated = test_support::isolateMounts();
    const test_support::IsolatedRun isolation;
    if (!isolation.ready()) {
        return 1;
    }
    QApplication app(argc, argv);
    HungVolumeTest test(std::move(isolated));
    return QTest::qExec(&test, argc, argv);
}

#include "hung_volume_test.moc"
