#include "ui/save_dialog/rules/listing_cache.h"

#include "platform/system/volume_workers.h"
#include "tests/support/test_main.h"
#include "tests/ui/save_dialog/disk.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using save_dialog::FileAttributes;
using save_dialog::ListingCache;
using test_support::makeFile;
using test_support::makeFolder;

namespace {

// Holds the readings the cache starts until the test runs them, in the
// order it chooses, as a busy or stuck volume would.
class HeldReadings {
public:
    ListingCache::RunReading runner() {
        return [this](const QString& folder, ListingCache::Reading read) {
            held_.push_back({folder, std::move(read)});
            return true;
        };
    }

    // The folders of the readings started and not run yet, in order.
    QStringList folders() const {
        QStringList folders;
        for (const Held& held : held_) {
            folders << held.folder;
        }
        return folders;
    }

    // Runs the reading held at `index`; what it read is on its way to the
    // cache, and reaches it once the events have run.
    void runUndelivered(qsizetype index) {
        auto read = std::move(held_.at(static_cast<std::size_t>(index)).read);
        held_.erase(held_.begin() + index);
        read([] {});
    }

    void run(qsizetype index) {
        runUndelivered(index);
        QCoreApplication::processEvents();
    }

    void runAll() {
        while (!held_.empty()) {
            run(0);
        }
    }

private:
    struct Held {
        QString folder;
        ListingCache::Reading read;
    };
    std::vector<Held> held_;
};

}  // namespace

// What the listing cache keeps must never hide a change on the disk from a
// read the dialog asks for, nor a change of pattern or attributes; and a
// reading that comes late must not put another folder's files in the list.
class ListingCacheTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        base_ = std::make_unique<QTemporaryDir>();
        for (const QString& folder : {a(), b()}) {
            QVERIFY(makeFolder(folder));
        }
        QVERIFY(makeFile(a() + QStringLiteral("/old.pty")));
        QVERIFY(makeFolder(a() + QStringLiteral("/Sub")));
        readings_ = std::make_unique<HeldReadings>();
    }

    // The reading started for the folder list serves the file list's next
    // read of that folder, and that read only.
    void aLaterReadOfTheFilesSeesTheDisk_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("after the shared reading was used") << "files of A";
        QTest::newRow("after the files of another folder") << "files of B";
        QTest::newRow("after the subfolders of another folder") << "subfolders of B";
    }

    void aLaterReadOfTheFilesSeesTheDisk() {
        QFETCH(QString, before);
        ListingCache listing = cache();
        listing.readSubfolders(a());
        if (before == u"subfolders of B") {
            listing.readSubfolders(b());
        } else {
            listing.readFiles(before == u"files of A" ? a() : b());
        }
        readings_->runAll();
        QVERIFY(makeFile(a() + QStringLiteral("/new.pty")));

        listing.readFiles(a());
        readings_->runAll();

        QVERIFY(!listing.isReading());
        QCOMPARE(listing.selection().names, (QStringList{"new.pty", "old.pty"}));
    }

    // Showing a folder in both lists reads it once.
    void bothListsOfOneFolderShareOneReading() {
        ListingCache listing = cache();
        const QSignalSpy done(&listing, &ListingCache::readingDone);

        listing.readSubfolders(a());
        listing.readFiles(a());

        QCOMPARE(readings_->folders(), QStringList{a()});
        readings_->runAll();
        QCOMPARE(done.count(), 1);
        QCOMPARE(listing.subfolders().names, QStringList{"Sub"});
        QCOMPARE(listing.selection().names, QStringList{"old.pty"});
    }

    // The user moved on while a slow folder was read: what it sends late is
    // dropped, whichever comes first.
    void aReadingReplacedIsDropped_data() {
        QTest::addColumn<bool>("replacedEndsFirst");
        QTest::newRow("the replaced one ends first") << true;
        QTest::newRow("the replaced one ends last") << false;
    }

    void aReadingReplacedIsDropped() {
        QFETCH(bool, replacedEndsFirst);
        QVERIFY(makeFile(b() + QStringLiteral("/b.pty")));
        ListingCache listing = cache();
        listing.readSubfolders(a());
        listing.readFiles(a());
        listing.readSubfolders(b());
        listing.readFiles(b());
        QCOMPARE(readings_->folders(), (QStringList{a(), b()}));

        readings_->run(replacedEndsFirst ? 0 : 1);
        readings_->run(0);

        QVERIFY(!listing.isReading());
        QCOMPARE(listing.subfolders().names, QStringList{});
        QCOMPARE(listing.selection().names, QStringList{"b.pty"});
    }

    void theSelectionFollowsPatternAndAttributes() {
        QVERIFY(makeFile(a() + QStringLiteral("/notes.txt")));
        QVERIFY(makeFile(a() + QStringLiteral("/.hidden.txt")));
        ListingCache listing = cache();
        listing.readFiles(a());
        readings_->runAll();
        QCOMPARE(listing.selection().names, (QStringList{".hidden.txt", "notes.txt", "old.pty"}));

        listing.setPattern(QStringLiteral("*.txt"));
        QCOMPARE(listing.selection().names, (QStringList{".hidden.txt", "notes.txt"}));

        listing.setAttributes(FileAttributes{.hidden = false, .system = true});
        QCOMPARE(listing.selection().names, QStringList{"notes.txt"});
    }

    // A reading chooses each piece's files as it reads: a piece still on its
    // way when the pattern or the attributes change is chosen anew.
    void aPieceOnItsWayIsChosenAnewAfterAChange_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("pattern") << "*.txt" << true << QStringList{".hidden.txt", "notes.txt"};
        QTest::newRow("attributes") << "*.*" << false << QStringList{"notes.txt", "old.pty"};
    }

    void aPieceOnItsWayIsChosenAnewAfterAChange() {
        QFETCH(QString, pattern);
        QFETCH(bool, hidden);
        QFETCH(QStringList, listed);
        QVERIFY(makeFile(a() + QStringLiteral("/notes.txt")));
        QVERIFY(makeFile(a() + QStringLiteral("/.hidden.txt")));
        ListingCache listing = cache();
        listing.readFiles(a());
        readings_->runUndelivered(0);

        listing.setPattern(pattern);
        listing.setAttributes(FileAttributes{.hidden = hidden, .system = true});
        QCoreApplication::processEvents();

        QCOMPARE(listing.selection().names, listed);
    }

    // Gone between the dialog's check and the reading.
    void aReadingThatFailsSaysWhy() {
        ListingCache listing = cache();
        QSignalSpy failed(&listing, &ListingCache::readingFailed);
        const QString gone = base_->filePath(QStringLiteral("gone"));

        listing.readFiles(gone);
        readings_->runAll();

        QCOMPARE(failed.count(), 1);
        const QString reason = failed.at(0).at(0).value<platform::Failure>().reason;
        QVERIFY2(reason.contains(QDir::toNativeSeparators(gone)), qPrintable(reason));
        QVERIFY(!listing.isReading());
    }

private:
    ListingCache cache() {
        return ListingCache(readings_->runner(), workers_, QStringLiteral("*.*"));
    }
    QString a() const { return base_->filePath(QStringLiteral("A")); }
    QString b() const { return base_->filePath(QStringLiteral("B")); }

    std::unique_ptr<QTemporaryDir> base_;
    std::unique_ptr<HeldReadings> readings_;
    platform::VolumeWorkers workers_;
};

ISOLATED_TEST_GUILESS_MAIN(ListingCacheTest)
#include "listing_cache_test.moc"
