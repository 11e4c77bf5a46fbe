// How fast the save dialog shows a huge folder: 100,000 matching party files
// and 2,000 subfolders. Prints, in one run on the same folder:
//   - the plain read: the names read, the matches kept, sorted;
//   - ours: ShowSaveDialog until the file list has painted all its entries,
//     and opening the folder from its parent inside the dialog;
//   - Qt's own widget-based QFileDialog until its model holds every entry;
// and for ours and QFileDialog the longest stretch in which the event loop
// did not run (a 10 ms heartbeat timer that notes the gaps between ticks).
//
// Run it on a release build: QT_QPA_PLATFORM=offscreen ./save_dialog_listing_bench

#include "bench/heartbeat.h"
#include "bench/machine.h"
#include "ui/save_dialog/frm_save.h"
#include "ui/save_dialog/mod_file_sys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

using save_dialog::frmSave;

namespace {

constexpr int kFiles = 100'000;
constexpr int kFolders = 2'000;
constexpr int kRuns = 3;
// The longest the window may stop: a few frames.
constexpr qint64 kStallGoalMs = 50;

QString makeHugeFolder(const QString& parent) {
    const QString folder = parent + QStringLiteral("/huge");
    QDir().mkpath(folder);
    for (int i = 0; i < kFiles; ++i) {
        QFile(folder + QStringLiteral("/party%1.pty").arg(i, 6, 10, QLatin1Char('0')))
            .open(QIODevice::WriteOnly);
    }
    for (int i = 0; i < kFolders; ++i) {
        QDir().mkdir(folder + QStringLiteral("/folder%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    return folder;
}

// The least any listing has to do: read the names, keep the matches, sort.
// The standard library's directory read is the system's own one (readdir,
// FindNextFile) with the entry's kind from the directory itself.
qint64 plainReadMs(const QString& folder, std::size_t& matches) {
    QElapsedTimer clock;
    clock.start();
    std::vector<QString> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(folder.toStdU16String()), error)) {
        if (entry.is_directory(error)) {
            continue;
        }
        QString name = QString::fromStdU16String(entry.path().filename().u16string());
        if (name.endsWith(QStringLiteral(".pty"), Qt::CaseInsensitive)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    matches = names.size();
    return clock.elapsed();
}

// Notes when the file list of the save dialog first paints with `rows`
// entries in its model, then runs `then` from the event loop. Closes the
// dialog after a minute if that never happens, so that the run ends.
class FileListWatcher final : public QObject {
public:
    FileListWatcher(int rows, std::function<void(frmSave&)> then)
        : rows_(rows), then_(std::move(then)) {
        qApp->installEventFilter(this);
        QTimer::singleShot(60'000, this, [this] {
            if (!done_ && QApplication::activeModalWidget() != nullptr) {
                std::printf("the file list never showed all %d entries\n", rows_);
                QApplication::activeModalWidget()->close();
            }
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || done_) {
            return false;
        }
        auto* list = qobject_cast<QListView*>(watched->parent());
        if (list == nullptr || list->objectName() != u"lstFile" ||
            list->model()->rowCount() != rows_) {
            return false;
        }
        done_ = true;
        auto* dialog = qobject_cast<frmSave*>(list->window());
        QTimer::singleShot(0, dialog, [this, dialog] { then_(*dialog); });
        return false;
    }

private:
    int rows_;
    std::function<void(frmSave&)> then_;
    bool done_ = false;
};

struct Measured {
    qint64 ms = 0;
    qint64 worstStallMs = 0;
};

// How the dialog comes to show the huge folder.
enum class Reaching {
    ShowingIt,             // ShowSaveDialog starts in the folder
    OpeningItInTheDialog,  // it starts in the parent, then the user opens the folder
};

// From the start (the call, or the user opening the folder) until the file
// list has painted every file.
Measured ourDialog(Machine& machine, const QString& folder, Reaching how) {
    Measured measured;
    QElapsedTimer clock;
    FileListWatcher watcher(kFiles, [&](frmSave& dialog) {
        measured.ms = clock.elapsed();
        dialog.reject();
    });
    save_dialog::FileDialogHolder holder(machine.services);
    std::optional<Heartbeat> heartbeat;
    const auto startMeasuring = [&] {
        heartbeat.emplace();
        clock.start();
    };
    QString startFolder = folder;
    QTimer untilShown;
    if (how == Reaching::OpeningItInTheDialog) {
        startFolder = QFileInfo(folder).path();
        // Once the dialog is on the screen, as the user's double click would be.
        QObject::connect(&untilShown, &QTimer::timeout, [&] {
            if (!holder.isLoaded() || !holder.dialog().isVisible()) {
                return;
            }
            untilShown.stop();
            startMeasuring();
            holder.dialog().state().openFolder(folder);
        });
        untilShown.start(5);
    } else {
        startMeasuring();
    }
    (void)modFileSys::ShowSaveDialog(holder, startFolder, QStringLiteral("*.pty"),
                                     QStringLiteral("Save File"));
    measured.worstStallMs = heartbeat ? heartbeat->worstGapMs() : 0;
    return measured;
}

// Qt's own dialog: until its file system model holds every entry of the
// folder (its files and its subfolders).
Measured qtFileDialog(const QString& folder) {
    Measured measured;
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("Parties (*.pty)"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (model->rowCount(model->index(folder)) == kFiles + kFolders) {
            measured.ms = clock.elapsed();
            loop.quit();
        } else if (clock.elapsed() > 120'000) {
            measured.ms = -1;
            loop.quit();
        }
    });
    const Heartbeat heartbeat;
    clock.start();
    dialog.setDirectory(folder);
    dialog.show();
    poll.start(5);
    loop.exec();
    measured.worstStallMs = heartbeat.worstGapMs();
    return measured;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString listed(const std::vector<qint64>& values) {
    QStringList texts;
    for (const qint64 value : values) {
        texts << QString::number(value);
    }
    return texts.join(QStringLiteral(", "));
}

// The figures of several runs of one measurement.
struct Runs {
    std::vector<qint64> ms;
    std::vector<qint64> stallsMs;

    void add(const Measured& measured) {
        ms.push_back(measured.ms);
        stallsMs.push_back(measured.worstStallMs);
    }
    qint64 worstStallMs() const { return *std::max_element(stallsMs.begin(), stallsMs.end()); }
    QString describe() const {
        return QStringLiteral("%1 (worst stall in each run: %2)").arg(listed(ms), listed(stallsMs));
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTemporaryDir workspace;
    keepSettingsIn(workspace.filePath(QStringLiteral("settings")));

    std::printf("Building %d files and %d folders in %s ...\n", kFiles, kFolders,
                qPrintable(workspace.path()));
    const QString folder = makeHugeFolder(workspace.path());
    std::size_t matches = 0;
    (void)plainReadMs(folder, matches);  // every run below starts from a warm cache

    std::vector<qint64> raw;
    Runs showing;
    Runs opening;
    Machine machine;
    for (int run = 0; run < kRuns; ++run) {
        raw.push_back(plainReadMs(folder, matches));
        showing.add(ourDialog(machine, folder, Reaching::ShowingIt));
        opening.add(ourDialog(machine, folder, Reaching::OpeningItInTheDialog));
    }
    const Measured qt = qtFileDialog(folder);
    const qint64 worstStall = std::max(showing.worstStallMs(), opening.worstStallMs());

    std::printf("plain read (names, matches kept, sorted): %zu matches; ms: %s\n", matches,
                qPrintable(listed(raw)));
    std::printf("ours, ShowSaveDialog until the full file list is painted: ms %s\n",
                qPrintable(showing.describe()));
    std::printf("ours, opening the folder from its parent in the dialog: ms %s\n",
                qPrintable(opening.describe()));
    std::printf(
        "QFileDialog (non-native) until its model holds all %d entries: ms %lld, "
        "stall %lld\n",
        kFiles + kFolders, qt.ms, qt.worstStallMs);
    std::printf("worst stall of ours: %lld ms (goal: at most %lld ms)\n", worstStall, kStallGoalMs);
    std::printf("ours / plain read: %.1f\n",
                static_cast<double>(median(showing.ms)) / static_cast<double>(median(raw)));
    std::printf(
        "RESULT files=%d folders=%d ours_ms=%lld raw_ms=%lld qfiledialog_ms=%lld "
        "worst_stall_ms=%lld stall_goal_ms=%lld\n",
        kFiles, kFolders, median(showing.ms), median(raw), qt.ms, worstStall, kStallGoalMs);
    return 0;
}
