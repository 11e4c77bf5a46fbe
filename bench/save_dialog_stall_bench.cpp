// How long the save dialog keeps the window from answering while some other
// volume on the machine never answers (a network share whose server died).
// Each run mounts, for each of its three phases, a fresh FUSE volume that
// never answers, then measures the longest stretch in which the event loop
// did not run (a 10 ms heartbeat):
//   - opening the dialog on a local folder, until it is on the screen;
//   - changing folders: into subfolders and back, all local;
//   - opening the drive list, and closing it again;
// and, with links into the volume in the starting folder (a folder link and
// a party file link, as a share reached from the Saves folder), on the three
// ways a party file is reached:
//   - save & exit: the save dialog, until it is on the screen;
//   - Ctrl+O: the open dialog, until it is on the screen;
//   - a file on the command line: reading the linked party file.
// and, in the dialog itself:
//   - a typed path into a dead link: "network/new" typed beside the links and
//     Enter, until the dialog has said "Drive Not Ready." (answered Cancel);
//   - the dialog opening on a folder of 10 files and on one of 100,000:
//     the worst stall until the file list is complete, and how long after
//     the call the dialog first paints.
//
// Then the main window's commands with their own file or the settings on
// such a volume, and Ctrl+S in a folder of 100,000 files (see
// main_window_stalls.h).
// A volume is given up (released) when it has hung for 5 s, so that a
// dialog stuck on it goes on and the run ends; the last line says how many
// were given up while the dialog was open (each of them froze it).
//
// Mounting needs root, /dev/fuse and a mount namespace of its own (the mount
// is seen by this process alone). Without them the bench says so and
// measures without a hung volume.
//
// Run it on a release build: QT_QPA_PLATFORM=offscreen ./save_dialog_stall_bench

#include "bench/heartbeat.h"
#include "bench/machine.h"
#include "bench/main_window_stalls.h"
#include "bench/stall_report.h"
#include "party/party_reader.h"
#include "platform/system/asking.h"
#include "tests/support/hung_volume.h"
#include "ui/save_dialog/frm_save.h"
#include "ui/save_dialog/mod_file_sys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using save_dialog::frmSave;

namespace {

constexpr int kRuns = 3;
constexpr std::chrono::seconds kGiveUpAfter{5};
constexpr int kPauseMs = 30;

enum Phase {
    Opening,
    ChangingFolders,
    OpeningDriveList,
    SavingBesideLinks,
    OpeningBesideLinks,
    ReadingALinkedFile,
    kPhases
};
constexpr const char* kPhaseNames[kPhases] = {
    "opening the dialog",       "changing folders",
    "opening the drive list",   "save & exit beside hung links",
    "Ctrl+O beside hung links", "a hung linked file on the command line"};

// Mounts a fresh hung volume for each phase, when the process may.
class HungVolumes {
public:
    HungVolumes(const QString& folder, bool canMount) : folder_(folder), canMount_(canMount) {}

    // The new volume's mount point; empty when none could be mounted.
    QString mountAnother() {
        if (!canMount_) {
            return {};
        }
        const QString mountPoint = folder_ + QStringLiteral("/hung%1").arg(volumes_.size());
        QDir().mkpath(mountPoint);
        volumes_.push_back(std::make_unique<test_support::HungVolume>(mountPoint, kGiveUpAfter));
        if (const auto& mounted = volumes_.back()->mounted(); !mounted) {
            std::printf("SKIPPED the hung volume: %s; measuring without one\n",
                        qPrintable(mounted.error().reason));
            volumes_.pop_back();
            canMount_ = false;
            return {};
        }
        return mountPoint;
    }

    // Unmounts them all, noting how many had to be given up before.
    void unmountAll() {
        gaveUp_ += std::count_if(volumes_.begin(), volumes_.end(),
                                 [](const auto& volume) { return volume->gaveUp(); });
        volumes_.clear();
    }

    bool mounted() const { return canMount_; }
    long long gaveUp() const { return gaveUp_; }

private:
    QString folder_;
    bool canMount_;
    long long gaveUp_ = 0;
    std::vector<std::unique_ptr<test_support::HungVolume>> volumes_;
};

// Runs the steps one after another from the event loop, a short pause
// apart, as a user's clicks would come.
void runSteps(std::vector<std::function<void()>> steps, std::function<void()> then) {
    auto remaining = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    auto next = std::make_shared<std::function<void()>>();
    *next = [remaining, next, then = std::move(then)] {
        if (remaining->empty()) {
            then();
            *next = nullptr;
            return;
        }
        const auto step = remaining->front();
        remaining->erase(remaining->begin());
        step();
        QTimer::singleShot(kPauseMs, *next);
    };
    QTimer::singleShot(kPauseMs, *next);
}

using Stalls = std::array<qint64, kPhases>;

// Calls `act` with the dialog once it is on the screen, polling with
// `untilShown` from now on.
void actOnceShown(QTimer& untilShown, save_dialog::FileDialogHolder& holder,
                  std::function<void(frmSave&)> act) {
    QObject::connect(&untilShown, &QTimer::timeout, [&untilShown, &holder, act = std::move(act)] {
        if (!holder.isLoaded() || !holder.dialog().isVisible()) {
            return;
        }
        untilShown.stop();
        act(holder.dialog());
    });
    untilShown.start(1);
}

Stalls oneRun(Machine& machine, HungVolumes& hung, const QString& saves) {
    Stalls stalls{};
    std::optional<Heartbeat> heartbeat;
    const auto startPhase = [&](Phase phase) {
        if (phase > Opening) {
            stalls[phase - 1] = heartbeat->worstGapMs();
        }
        hung.mountAnother();
        heartbeat.emplace();
    };
    save_dialog::FileDialogHolder holder(machine.services);
    QTimer untilShown;
    actOnceShown(untilShown, holder, [&](frmSave& dialog) {
        startPhase(ChangingFolders);
        const auto open = [&dialog](const QString& folder) {
            return [&dialog, folder] { dialog.state().openFolder(folder); };
        };
        runSteps({open(saves + QStringLiteral("/Maps")), open(saves + QStringLiteral("/Maps/Old")),
                  open(saves), open(saves + QStringLiteral("/Docs")), open(saves)},
                 [&] {
                     startPhase(OpeningDriveList);
                     auto* drives = dialog.findChild<QComboBox*>(QStringLiteral("lstDrive"));
                     runSteps(
                         {[drives] { drives->showPopup(); }, [drives] { drives->hidePopup(); }},
                         [&] {
                             stalls[OpeningDriveList] = heartbeat->worstGapMs();
                             dialog.reject();
                         });
                 });
    });
    startPhase(Opening);
    (void)modFileSys::ShowSaveDialog(holder, saves, QStringLiteral("*.pty"),
                                     QStringLiteral("Save File"));
    hung.unmountAll();
    return stalls;
}

// `folder` holds "network", a link to the volume's root, and "remote.pty",
// a link to a party file on it; without a volume they lead nowhere.
void linkInto(const QString& folder, const QString& mountPoint) {
    const QString target = mountPoint.isEmpty() ? folder + QStringLiteral("/gone") : mountPoint;
    for (const auto& [link, leadsTo] :
         {std::pair{QStringLiteral("network"), target},
          std::pair{QStringLiteral("remote.pty"), target + QStringLiteral("/remote.pty")}}) {
        QFile::remove(folder + u'/' + link);
        QFile::link(leadsTo, folder + u'/' + link);
    }
}

// The worst stall from asking for a file until the dialog is on the screen.
qint64 stallUntilShown(Machine& machine,
                       const std::function<void(save_dialog::FileDialogHolder&)>& ask) {
    save_dialog::FileDialogHolder holder(machine.services);
    std::optional<qint64> stall;
    const Heartbeat heartbeat;
    QTimer untilShown;
    actOnceShown(untilShown, holder, [&](frmSave& dialog) {
        stall = heartbeat.worstGapMs();
        dialog.reject();
    });
    ask(holder);
    return stall.value_or(heartbeat.worstGapMs());
}

qint64 stallReading(platform::VolumeWorkers& workers, const QString& file) {
    const Heartbeat heartbeat;
    QEventLoop loop;
    QTimer::singleShot(kPauseMs, [&] {
        using Read = std::expected<party::PartyModel, party::ReadError>;
        (void)platform::ask<Read>(workers, file, [file] { return party::ReadPartyFile(file); });
        loop.quit();
    });
    loop.exec();
    return heartbeat.worstGapMs();
}

void runBesideLinks(Machine& machine, HungVolumes& hung, const QString& linked, Stalls& stalls) {
    linkInto(linked, hung.mountAnother());
    stalls[SavingBesideLinks] = stallUntilShown(machine, [&](auto& holder) {
        (void)modFileSys::ShowSaveDialog(holder, linked, QStringLiteral("*.pty"),
                                         QStringLiteral("Save File"));
    });
    linkInto(linked, hung.mountAnother());
    stalls[OpeningBesideLinks] = stallUntilShown(machine, [&](auto& holder) {
        (void)modFileSys::ShowOpenDialog(holder, linked, QStringLiteral("*.pty"));
    });
    linkInto(linked, hung.mountAnother());
    stalls[ReadingALinkedFile] =
        stallReading(machine.workers, linked + QStringLiteral("/remote.pty"));
    hung.unmountAll();
}

// --- The dialog's own phases.

constexpr int kHugeFolderFiles = 100'000;
// The goal for every stall, and for the dialog's first paint after the call.
constexpr qint64 kGoalMs = 50;

// Answers each message box with Cancel as soon as it is up, while it lives.
class CancelsMessageBoxes {
public:
    CancelsMessageBoxes() {
        QObject::connect(&poll_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->reject();
            }
        });
        poll_.start(5);
    }

private:
    QTimer poll_;
};

// With "network" a link onto a volume that never answers: the worst stall
// from typing "network/new" and Enter until the dialog told why it stays
// open (the box answered Cancel right away).
qint64 stallTypingIntoADeadLink(Machine& machine, HungVolumes& hung, const QString& linked) {
    linkInto(linked, hung.mountAnother());
    save_dialog::FileDialogHolder holder(machine.services);
    std::optional<Heartbeat> heartbeat;
    std::optional<qint64> stall;
    QTimer untilShown;
    actOnceShown(untilShown, holder, [&](frmSave& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("txtFile"));
        heartbeat.emplace();
        const CancelsMessageBoxes cancels;
        QTest::keyClicks(name, QStringLiteral("network/new"));
        QTest::keyClick(name, Qt::Key_Return);
        stall = heartbeat->worstGapMs();
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
    (void)modFileSys::ShowSaveDialog(holder, linked, QStringLiteral("*.pty"),
                                     QStringLiteral("Save File"));
    hung.unmountAll();
    return stall.value_or(-1);
}

struct DialogOpening {
    qint64 worstStallMs = 0;
    // From the call until the dialog's first paint.
    qint64 paintedMs = -1;
};

// Notes the first paint of the save dialog or anything in it.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && paintedMs_ < 0 && watched->isWidgetType() &&
            qobject_cast<frmSave*>(static_cast<QWidget*>(watched)->window()) != nullptr) {
            paintedMs_ = clock_.elapsed();
        }
        return false;
    }
    qint64 paintedMs() const { return paintedMs_; }

private:
    const QElapsedTimer& clock_;
    qint64 paintedMs_ = -1;
};

// Opening the save dialog on `folder`: the worst stall until its file list
// holds `files` entries, and when it first painted.
DialogOpening openingOn(Machine& machine, const QString& folder, int files) {
    DialogOpening opening;
    save_dialog::FileDialogHolder holder(machine.services);
    QElapsedTimer clock;
    const FirstPaint firstPaint(clock);
    std::optional<Heartbeat> heartbeat;
    QTimer untilComplete;
    QObject::connect(&untilComplete, &QTimer::timeout, [&] {
        if (!holder.isLoaded() || !holder.dialog().isVisible()) {
            return;
        }
        const auto* list = holder.dialog().findChild<QAbstractItemView*>(QStringLiteral("lstFile"));
        if (list->model()->rowCount() == files || clock.elapsed() > 60'000) {
            untilComplete.stop();
            opening.worstStallMs = heartbeat->worstGapMs();
            holder.dialog().reject();
        }
    });
    untilComplete.start(1);
    // As from the user's click: the call comes from the event loop.
    QTimer::singleShot(kPauseMs, [&] {
        heartbeat.emplace();
        clock.start();
        (void)modFileSys::ShowSaveDialog(holder, folder, QStringLiteral("*.pty"),
                                         QStringLiteral("Save File"));
        QCoreApplication::exit();
    });
    QCoreApplication::exec();
    opening.paintedMs = firstPaint.paintedMs();
    return opening;
}

QString folderOfPartyFiles(const QString& parent, const QString& name, int files) {
    const QString folder = parent + u'/' + name;
    QDir().mkpath(folder);
    for (int i = 0; i < files; ++i) {
        QFile(folder + QStringLiteral("/party%1.pty").arg(i, 6, 10, QLatin1Char('0')))
            .open(QIODevice::WriteOnly);
    }
    return folder;
}

// The dialog's phases, several runs each; prints their figures.
void measureTheDialog(Machine& machine, HungVolumes& hung, const QString& workspace,
                      const QString& linked) {
    const QString small = folderOfPartyFiles(workspace, QStringLiteral("small"), 10);
    std::printf("Building a folder of %d files ...\n", kHugeFolderFiles);
    const QString huge = folderOfPartyFiles(workspace, QStringLiteral("huge"), kHugeFolderFiles);
    std::vector<qint64> typed;
    std::vector<DialogOpening> onSmall;
    std::vector<DialogOpening> onHuge;
    for (int run = 0; run < kRuns; ++run) {
        typed.push_back(stallTypingIntoADeadLink(machine, hung, linked));
        onSmall.push_back(openingOn(machine, small, 10));
        onHuge.push_back(openingOn(machine, huge, kHugeFolderFiles));
    }
    const auto worst = [](const std::vector<DialogOpening>& runs, qint64 DialogOpening::* figure) {
        qint64 most = 0;
        QStringList each;
        for (const DialogOpening& opening : runs) {
            most = std::max(most, opening.*figure);
            each << QString::number(opening.*figure);
        }
        return std::pair{most, each.join(QStringLiteral(", "))};
    };
    QStringList typedEach;
    for (const qint64 stall : typed) {
        typedEach << QString::number(stall);
    }
    const qint64 typedWorst = *std::max_element(typed.begin(), typed.end());
    const auto [smallStall, smallStalls] = worst(onSmall, &DialogOpening::worstStallMs);
    const auto [smallPaint, smallPaints] = worst(onSmall, &DialogOpening::paintedMs);
    const auto [hugeStall, hugeStalls] = worst(onHuge, &DialogOpening::worstStallMs);
    const auto [hugePaint, hugePaints] = worst(onHuge, &DialogOpening::paintedMs);
    std::printf("worst stall typing a path into a dead link: ms %s\n",
                qPrintable(typedEach.join(QStringLiteral(", "))));
    std::printf("opening on 10 files: worst stall ms %s; painted after ms %s\n",
                qPrintable(smallStalls), qPrintable(smallPaints));
    std::printf("opening on %d files: worst stall ms %s; painted after ms %s\n", kHugeFolderFiles,
                qPrintable(hugeStalls), qPrintable(hugePaints));
    std::printf(
        "RESULT goal_ms=%lld typed_dead_link_ms=%lld open_10_stall_ms=%lld "
        "open_10_painted_ms=%lld open_100k_stall_ms=%lld open_100k_painted_ms=%lld\n",
        kGoalMs, typedWorst, smallStall, smallPaint, hugeStall, hugePaint);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before any thread starts: only threads started later share the namespace.
    const auto isolated = test_support::isolateMounts();
    QApplication app(argc, argv);
    QTemporaryDir workspace;
    keepSettingsIn(workspace.filePath(QStringLiteral("settings")));
    const QString saves = workspace.filePath(QStringLiteral("Saves"));
    for (const QString& folder : {QStringLiteral("Maps/Old"), QStringLiteral("Docs")}) {
        QDir().mkpath(saves + u'/' + folder);
    }
    const QString linked = workspace.filePath(QStringLiteral("Linked"));
    QDir().mkpath(linked);

    if (!isolated) {
        std::printf("SKIPPED the hung volume: %s; measuring without one\n",
                    qPrintable(isolated.error().reason));
    }
    const QString huge = workspace.filePath(QStringLiteral("Huge"));
    QDir().mkpath(huge);
    for (int i = 0; i < 100'000; ++i) {
        QFile(huge + QStringLiteral("/party%1.pty").arg(i)).open(QIODevice::WriteOnly);
    }

    HungVolumes hung(workspace.path(), isolated.has_value());
    Machine machine;
    std::vector<Stalls> runs;
    std::vector<main_window_stalls::Stalls> mainWindowRuns;
    for (int run = 0; run < kRuns; ++run) {
        runs.push_back(oneRun(machine, hung, saves));
        runBesideLinks(machine, hung, linked, runs.back());
        mainWindowRuns.push_back(main_window_stalls::oneRun(
            machine, [&hung] { return hung.mountAnother(); }, [&hung] { hung.unmountAll(); }, huge,
            saves));
    }

    measureTheDialog(machine, hung, workspace.path(), linked);

    const Stalls worst = printStalls(runs, kPhaseNames);
    const main_window_stalls::Stalls mainWindowWorst =
        printStalls(mainWindowRuns, main_window_stalls::kPhaseNames);
    QString mainWindowResults;
    for (int phase = 0; phase < main_window_stalls::kPhases; ++phase) {
        mainWindowResults +=
            QStringLiteral("%1=%2 ").arg(QLatin1StringView(main_window_stalls::kResultKeys[phase]),
                                         QString::number(mainWindowWorst[phase]));
    }
    std::printf(
        "RESULT hung_volume=%s gave_up=%lld open_ms=%lld folders_ms=%lld "
        "drive_list_ms=%lld links_save_ms=%lld links_open_ms=%lld links_command_line_ms=%lld "
        "%sworst_stall_ms=%lld\n",
        hung.mounted() ? "yes" : "no", hung.gaveUp(), worst[Opening], worst[ChangingFolders],
        worst[OpeningDriveList], worst[SavingBesideLinks], worst[OpeningBesideLinks],
        worst[ReadingALinkedFile], qPrintable(mainWindowResults),
        std::max(*std::max_element(worst.begin(), worst.end()),
                 *std::max_element(mainWindowWorst.begin(), mainWindowWorst.end())));
    return 0;
}
