#include "ui/save_dialog/listing_cache.h"

#include "tests/support/test_main.h"
#include "tests/ui/save_dialog/disk.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using save_dialog::FileAttributes;
using save_dialog::ListingCache;
using test_support::makeFile;
using test_support::makeFolder;

// What the listing cache keeps must never hide a change on the disk from a
// read the dialog asks for, nor a change of pattern or attributes.
class ListingCacheTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        base_ = std::make_unique<QTemporaryDir>();
        for (const QString& folder : {a(), b()}) {
            QVERIFY(makeFolder(folder));
        }
        QVERIFY(makeFile(a() + QStringLiteral("/old.pty")));
    }

    // The files read with the folder list serve the file list's next read
    // of that folder, and that read only.
    void aLaterReadOfTheFilesSeesTheDisk_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("after the kept files were used") << "files of A";
        QTest::newRow("after the files of another folder") << "files of B";
        QTest::newRow("after the subfolders of another folder") << "subfolders of B";
    }

    void aLaterReadOfTheFilesSeesTheDisk() {
        QFETCH(QString, before);
        ListingCache listing(QStringLiteral("*.*"));
        QVERIFY(listing.readSubfolders(a()));
        if (before == u"subfolders of B") {
            QVERIFY(listing.readSubfolders(b()));
        } else {
            QVERIFY(listing.readFiles(before == u"files of A" ? a() : b()));
        }
        QVERIFY(makeFile(a() + QStringLiteral("/new.pty")));

        QVERIFY(listing.readFiles(a()));

        QCOMPARE(listing.selection().names, (QStringList{"new.pty", "old.pty"}));
    }

    void theSelectionFollowsPatternAndAttributes() {
        QVERIFY(makeFile(a() + QStringLiteral("/notes.txt")));
        QVERIFY(makeFile(a() + QStringLiteral("/.hidden.txt")));
        ListingCache listing(QStringLiteral("*.*"));
        QVERIFY(listing.readFiles(a()));
        QCOMPARE(listing.selection().names, (QStringList{".hidden.txt", "notes.txt", "old.pty"}));

        listing.setPattern(QStringLiteral("*.txt"));
        QCOMPARE(listing.selection().names, (QStringList{".hidden.txt", "notes.txt"}));

        listing.setAttributes(FileAttributes{.hidden = false, .system = true});
        QCOMPARE(listing.selection().names, QStringList{"notes.txt"});
    }

    void aFolderThatCannotBeReadLeavesTheFilesAsTheyWere() {
        ListingCache listing(QStringLiteral("*.*"));
        QVERIFY(listing.readFiles(a()));
        const QString gone = base_->filePath(QStringLiteral("gone"));

        const auto read = listing.readFiles(gone);

        QVERIFY(!read);
        QVERIFY2(read.error().reason.contains(QDir::toNativeSeparators(gone)),
                 qPrintable(read.error().reason));
        QCOMPARE(listing.selection().names, QStringList{"old.pty"});
    }

private:
    QString a() const { return base_->filePath(QStringLiteral("A")); }
    QString b() const { return base_->filePath(QStringLiteral("B")); }

    std::unique_ptr<QTemporaryDir> base_;
};

ISOLATED_TEST_GUILESS_MAIN(ListingCacheTest)
#include "listing_cache_test.moc"
