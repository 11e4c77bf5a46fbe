#include "platform/system/asking.h"
#include "platform/system/volume_of.h"

#include "tests/support/test_main.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Paths name their volume by their first folder: "/share/a" lies on
// "/share".
QString firstFolder(const QString& path) {
    return u'/' + path.section(u'/', 1, 1);
}

// Work that blocks until the test lets it go, as a call on a volume whose
// server died does until the server comes back.
class Gate {
public:
    Gate() : open_(promise_.get_future().share()) {}
    void open() { promise_.set_value(); }
    // Work that waits at the gate, then answers `answer`.
    std::function<int()> waiting(int answer) const {
        return [open = open_, answer] {
            open.wait();
            return answer;
        };
    }

private:
    std::promise<void> promise_;
    std::shared_future<void> open_;
};

// A look that gives up as soon as the wait has been shown busy.
class GivesUpWhenBusy : public platform::WaitLook {
public:
    void begins(const std::function<void()>& giveUp) override { giveUp_ = giveUp; }
    void showBusy(const QString& note) override {
        shown = note;
        giveUp_();
    }
    void ends() override { giveUp_ = nullptr; }

    QString shown;

private:
    std::function<void()> giveUp_;
};

// Until `done` holds, letting events run; false when 30 seconds pass first.
bool eventually(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 30000);
}

}  // namespace

class AskingTest : public QObject {
    Q_OBJECT

private slots:
    void anAnswerInTimeIsTheWorksAnswer() {
        platform::VolumeWorkers workers(firstFolder);
        const auto answer =
            platform::ask<int>(workers, QStringLiteral("/disk/a"), [] { return 7; }, 30s);
        QCOMPARE(answer.value_or(-1), 7);
    }

    // A volume that stops answering holds one thread however often it is
    // asked: past the time limit it is refused at once, and the other
    // volumes are served meanwhile. Once its work comes back it is served
    // again, on a thread of its own again.
    void aStuckVolumeHoldsOneThreadAndIsRefusedAtOnce() {
        platform::VolumeWorkers workers(firstFolder);
        Gate server;

        const auto first =
            platform::ask<int>(workers, QStringLiteral("/share/a"), server.waiting(1), 50ms);
        QVERIFY(!first.has_value());
        QCOMPARE(first.error().why, platform::NoAnswer::Why::NotInTime);
        QCOMPARE(first.error().reason(), QStringLiteral("it did not answer within 0.05 seconds"));
        QVERIFY(workers.stuck(QStringLiteral("/share/b")));
        std::atomic<bool> ran = false;
        for (int again = 0; again < 3; ++again) {
            const auto refused = platform::ask<int>(
                workers, QStringLiteral("/share/b"),
                [&ran] {
                    ran = true;
                    return 2;
                },
                30s);
            QVERIFY(!refused.has_value());
        }
        QCOMPARE(workers.threads(), std::size_t{1});
        QCOMPARE(platform::ask<int>(
                     workers, QStringLiteral("/disk/a"), [] { return 3; }, 30s)
                     .value_or(-1),
                 3);

        server.open();
        QVERIFY(eventually([&workers] { return workers.threads() == 0; }));
        QVERIFY(!workers.stuck(QStringLiteral("/share/b")));
        QVERIFY(!ran);
        QCOMPARE(platform::ask<int>(
                     workers, QStringLiteral("/share/b"), [] { return 4; }, 30s)
                     .value_or(-1),
                 4);
    }

    // Work waiting behind slow work on its volume, given up before it
    // started, never runs: nothing happens that the user was told did not.
    void workGivenUpBeforeItStartsNeverRuns() {
        platform::VolumeWorkers workers(firstFolder);
        Gate slow;
        const auto running =
            platform::detail::submit<int>(workers, QStringLiteral("/share/a"),
                                          platform::Reply::Clock::now() + 30s, slow.waiting(1));
        QVERIFY(running);
        std::atomic<bool> ran = false;
        GivesUpWhenBusy look;

        const auto given = platform::ask<int>(
            workers, QStringLiteral("/share/b"),
            [&ran] {
                ran = true;
                return 2;
            },
            look, QStringLiteral("Saving b\u2026"), 30s);

        QVERIFY(!given.has_value());
        QCOMPARE(given.error().why, platform::NoAnswer::Why::GivenUp);
        QCOMPARE(look.shown, QStringLiteral("Saving b\u2026"));
        slow.open();
        QVERIFY(eventually([&workers] { return workers.threads() == 0; }));
        QVERIFY(!ran);
        QCOMPARE(running->take().value_or(-1), 1);
    }

    // A question queued behind long work that can pause (the reading of a
    // huge folder) is answered at the work's next pause, not once all of it
    // is done; other long work never runs inside the pause, but in its turn.
    void briefWorkRunsWhileLongWorkPauses() {
        platform::VolumeWorkers workers(firstFolder);
        std::atomic<bool> stop = false;
        std::atomic<int> longRunning = 0;
        std::atomic<int> mostLongAtOnce = 0;
        const auto longWork = [&](const platform::VolumeWorkers::LetBriefWorkRun& letBriefWork) {
            mostLongAtOnce = std::max(mostLongAtOnce.load(), ++longRunning);
            while (!stop) {
                letBriefWork();
                std::this_thread::sleep_for(1ms);
            }
            --longRunning;
        };
        const auto deadline = platform::Reply::Clock::now() + 30s;
        QVERIFY(workers.runPausable(QStringLiteral("/disk/a"), deadline, longWork));
        QVERIFY(workers.runPausable(QStringLiteral("/disk/b"), deadline, longWork));

        const auto asked = platform::ask<int>(
            workers, QStringLiteral("/disk/c"), [&longRunning] { return longRunning.load(); }, 5s);
        stop = true;

        QCOMPARE(asked.value_or(-1), 1);
        QVERIFY(eventually([&workers] { return workers.threads() == 0; }));
        QCOMPARE(mostLongAtOnce.load(), 1);
    }

    void aPathsVolumeIsTheDeepestMountPointHoldingIt_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("volume");
        QTest::newRow("the root") << "/home/a.pty" << "/";
        QTest::newRow("a mount") << "/mnt/share/a.pty" << "/mnt/share";
        QTest::newRow("the mount point itself") << "/mnt/share" << "/mnt/share";
        QTest::newRow("a mount inside a mount") << "/mnt/share/inner/x" << "/mnt/share/inner";
        QTest::newRow("a name that only starts alike") << "/mnt/shared/a.pty" << "/";
    }

    void aPathsVolumeIsTheDeepestMountPointHoldingIt() {
        QFETCH(QString, path);
        QFETCH(QString, volume);
        const QStringList mountPoints{QStringLiteral("/"), QStringLiteral("/mnt/share/inner"),
                                      QStringLiteral("/mnt/share")};
        QCOMPARE(platform::deepestMountPoint(path, mountPoints), volume);
    }
};

ISOLATED_TEST_GUILESS_MAIN(AskingTest)
#include "asking_test.moc"
