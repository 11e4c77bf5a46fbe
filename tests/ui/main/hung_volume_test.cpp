#include "ui/main/rules/open_party.h"
#include "ui/main/rules/party_document.h"
#include "ui/main/rules/save_and_exit.h"
#include "ui/main/rules/save_command.h"
#include "ui/save_dialog/rules/save_dialog_state.h"

#include "platform/system/volume_workers.h"
#include "tests/support/hung_volume_suite.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_services.h"
#include "tests/ui/main/save_question.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

using main_window::OpenOutcome;
using main_window::SaveOutcome;
using platform::MessageButton;
using platform::MessageStyle;

namespace {

// Far longer than anything here takes when nothing waits on the volume.
constexpr std::chrono::seconds kGiveUpAfter{40};

// What the commands say of a volume that does not answer.
const QString kNoAnswer = QStringLiteral("did not answer within 3 seconds");

// The argument that makes the test a program whose worker is stuck (see
// main()).
const QString kStuckOn = QStringLiteral("--worker-stuck-on");

enum class Command { Save, SaveAs, SaveAndExit, Open };

// A game folder (bin/, Saves/) and a network share that has stopped
// answering, share/, with the party on screen belonging to a file there.
struct GameWithDeadShare {
    explicit GameWithDeadShare(QTemporaryDir& base)
        : machine(base.filePath(QStringLiteral("bin")), {base.path()}),
          saves(QDir(base.filePath(QStringLiteral("Saves"))).canonicalPath()),
          share(std::in_place, base.filePath(QStringLiteral("share")), kGiveUpAfter) {
        document.open(share->mountPoint() + QStringLiteral("/heroes.pty"), party::PartyModel());
        names.prompts = &machine.prompts;
    }

    test_support::TestServices machine;
    QString saves;
    // Released before the rest, so that what waited on it can end first.
    std::optional<test_support::HungVolume> share;
    main_window::PartyDocument document;
    test_support::ScriptedFileNames names;
};

// The last box shown, as a message.
test_support::ScriptedPrompts::Message lastMessage(const test_support::ScriptedPrompts& prompts) {
    return std::get<test_support::ScriptedPrompts::Message>(prompts.shown().back());
}

}  // namespace

Q_DECLARE_METATYPE(Command)

// A party whose own file lies on a network share whose server died must
// not freeze the window, nor must a settings folder there: each command
// tells in its own words that the share did not answer, and the party stays
// on screen to be saved elsewhere. Needs root and /dev/fuse: the share is a
// FUSE mount seen by this test alone.
class MainWindowHungVolumeTest : public QObject {
    Q_OBJECT

public:
    explicit MainWindowHungVolumeTest(std::expected<void, platform::Failure> isolated)
        : isolated_(std::move(isolated)) {}

private slots:
    void initTestCase() {
        if (!isolated_) {
            QSKIP(qPrintable(
                QStringLiteral("no hung volume without %1").arg(isolated_.error().reason)));
        }
        startFolder_ = QDir::currentPath();
    }

    void init() {
        base_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(base_->filePath(QStringLiteral("share"))));
        QVERIFY(QDir().mkpath(base_->filePath(QStringLiteral("bin"))));
        QVERIFY(QDir().mkpath(base_->filePath(QStringLiteral("Saves"))));
        game_ = std::make_unique<GameWithDeadShare>(*base_);
        if (const auto& mounted = game_->share->mounted(); !mounted) {
            QSKIP(qPrintable(QStringLiteral("no hung volume: %1").arg(mounted.error().reason)));
        }
    }

    void cleanup() {
        QDir::setCurrent(startFolder_);
        const bool gaveUp = game_ && game_->share && game_->share->gaveUp();
        if (game_) {
            // What still works there fails now, before its folder goes.
            game_->share.reset();
            QTRY_COMPARE(game_->machine.workers.threads(), std::size_t{0});
        }
        game_.reset();
        base_.reset();
        QVERIFY2(!gaveUp, "the program waited on the hung volume until the test gave it up");
    }

    // Ctrl+S says the party was not saved; Save As, save & exit and Ctrl+O
    // pass over the party's folder and start in the Saves folder. Each
    // leaves one thread waiting on the share, and no more.
    void ownFileOnTheDeadShare_data() {
        QTest::addColumn<Command>("command");
        QTest::newRow("Ctrl+S") << Command::Save;
        QTest::newRow("Save As") << Command::SaveAs;
        QTest::newRow("save & exit") << Command::SaveAndExit;
        QTest::newRow("Ctrl+O") << Command::Open;
    }

    void ownFileOnTheDeadShare() {
        QFETCH(Command, command);
        GameWithDeadShare& game = *game_;
        main_window::SaveCommand saver(game.machine.services, game.document, game.machine.waitLook);
        main_window::PartyOpener opener(game.machine.services, game.document, game.machine.waitLook,
                                        game.names.asker());
        QString openStart;

        switch (command) {
        case Command::Save:
            game.document.history().changeName(0, QStringLiteral("Cy"));
            game.machine.prompts.expectMessageTitled(QStringLiteral("Party Not Saved"),
                                                     MessageStyle::CriticalOk, MessageButton::Ok);
            QCOMPARE(saver.save(game.names.asker()), SaveOutcome::Failed);
            QVERIFY2(lastMessage(game.machine.prompts).text.contains(kNoAnswer),
                     qPrintable(lastMessage(game.machine.prompts).text));
            QVERIFY(game.document.changed());
            break;
        case Command::SaveAs:
        case Command::SaveAndExit:
            game.names.answers.push_back(QString());
            QCOMPARE(command == Command::SaveAs
                         ? saver.saveAs(game.names.asker())
                         : main_window::SaveAndExit(game.machine.services, game.document,
                                                    game.machine.waitLook)
                               .run(game.names.asker()),
                     SaveOutcome::Cancelled);
            QCOMPARE(game.names.startFolders, QStringList{game.saves});
            QCOMPARE(game.names.proposedNames, QStringList{QString()});
            break;
        case Command::Open:
            QCOMPARE(opener.openChosen([&openStart](const QString& startFolder) {
                openStart = QDir(startFolder).canonicalPath();
                return std::expected<QString, platform::Failure>(QString());
            }),
                     OpenOutcome::Kept);
            QCOMPARE(openStart, game.saves);
            break;
        }
        // The threads of the other volumes end once they have answered.
        QTRY_COMPARE(game.machine.workers.threads(), std::size_t{1});
    }

    // The save dialog's answer goes into the settings; with the settings
    // folder on the share, that fails in time, and the name chosen is used
    // all the same.
    void settingsFolderOnTheDeadShare() {
        GameWithDeadShare& game = *game_;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(game.share->mountPoint()));
        save_dialog::SaveDialogState state(game.machine.services);
        QVERIFY(state.load());
        state.openFolder(game.saves);
        state.setFileName(QStringLiteral("heroes"));
        game.machine.prompts.expectMessageTitled(QStringLiteral("Error Saving Settings"),
                                                 MessageStyle::CriticalOk, MessageButton::Ok);

        QCOMPARE(state.save(), save_dialog::AfterSave::Close);

        QVERIFY2(lastMessage(game.machine.prompts).text.contains(kNoAnswer),
                 qPrintable(lastMessage(game.machine.prompts).text));
        QCOMPARE(QFileInfo(state.answer()).fileName(), QStringLiteral("heroes"));
    }

    // Closing the program does not wait for a worker stuck on the share.
    void theProgramEndsWithAWorkerStuck() {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        // The leak check of a sanitizer build stops every thread first, and
        // one stuck in the kernel never stops: the end would wait for it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(
            QStringLiteral("ASAN_OPTIONS"),
            environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(),
                      {kStuckOn, game_->share->mountPoint() + QStringLiteral("/heroes.pty")});
        QVERIFY(program.waitForFinished(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(kGiveUpAfter).count())));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

private:
    std::expected<void, platform::Failure> isolated_;
    QString startFolder_;
    std::unique_ptr<QTemporaryDir> base_;
    std::unique_ptr<GameWithDeadShare> game_;
};

namespace {

// A program that asks about `path` on a worker, and ends once the worker
// has started on it.
int endWithAWorkerStuckOn(const QString& path) {
    platform::VolumeWorkers workers;
    const auto started = std::make_shared<std::promise<void>>();
    std::future<void> working = started->get_future();
    if (!workers.run(path, std::chrono::steady_clock::now() + std::chrono::seconds(1),
                     [started, path] {
                         started->set_value();
                         (void)QFileInfo::exists(path);
                     })) {
        return 1;
    }
    working.wait();
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == kStuckOn) {
        return endWithAWorkerStuckOn(QString::fromLocal8Bit(argv[2]));
    }
    return test_support::runOnHungVolumes<MainWindowHungVolumeTest>(argc, argv);
}

#include "hung_volume_test.moc"
