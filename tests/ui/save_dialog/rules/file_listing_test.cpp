#include "ui/save_dialog/rules/file_pattern.h"
#include "ui/save_dialog/rules/folder_files.h"

#include "platform/system/volume_workers.h"
#include "tests/support/test_main.h"
#include "tests/ui/save_dialog/disk.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstddef>
#include <utility>

using save_dialog::FileAttributes;
using save_dialog::FilePattern;
using save_dialog::FileSelection;
using save_dialog::FolderFiles;
using test_support::makeFile;
using test_support::makeFolder;
using test_support::makeSystemFile;

namespace {

// Links are Linux's: one counts as what it leads to, one that leads nowhere
// as a system file. (Windows's shortcuts are ordinary files.)
#ifdef Q_OS_UNIX
const QStringList kLinkToAFile{"link.pty"};
const QStringList kDeadLink{"dead.pty"};
#else
const QStringList kLinkToAFile;
const QStringList kDeadLink;
#endif

using platform::folder_reader::Wanted;

// The whole folder, its pieces put together as the lists put them.
std::expected<save_dialog::FolderContents, platform::Failure> readWhole(
    const QString& folder, Wanted wanted, platform::PathKinds& linkTargets) {
    save_dialog::FolderContents whole;
    const auto read = FolderFiles::readInPieces(folder, wanted, linkTargets,
                                                [&whole](save_dialog::FolderContents piece) {
                                                    whole.subfolders.append(piece.subfolders);
                                                    whole.files.append(std::move(piece.files));
                                                });
    if (!read) {
        return std::unexpected(read.error());
    }
    return whole;
}

// In the file list's order.
QStringList sorted(QStringList names) {
    names.sort(Qt::CaseInsensitive);
    return names;
}

}  // namespace

// Which files the file list shows, and in which order.
class FileListingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        for (const char* name : {"a.pty", "B.PTY", "notes.txt", "README", ".hidden.pty"}) {
            QVERIFY(makeFile(folder_.filePath(QString::fromLatin1(name))));
        }
        QVERIFY(makeFolder(folder_.filePath(QStringLiteral("folder.pty"))));
        QVERIFY(makeSystemFile(folder_.filePath(QStringLiteral("pipe.pty"))));
#ifdef Q_OS_UNIX
        QVERIFY(QFile::link(QStringLiteral("a.pty"), folder_.filePath(QStringLiteral("link.pty"))));
        QVERIFY(
            QFile::link(QStringLiteral("missing"), folder_.filePath(QStringLiteral("dead.pty"))));
#endif
    }

    void patternMatchesNamesWithoutRegardToCase_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");

        QTest::newRow("extension") << "*.pty"
                                   << "party.pty" << true;
        QTest::newRow("extension in capitals") << "*.pty"
                                               << "PARTY.PTY" << true;
        QTest::newRow("pattern in capitals") << "*.PTY"
                                             << "party.pty" << true;
        QTest::newRow("more after the extension") << "*.pty"
                                                  << "party.pty.bak" << false;
        QTest::newRow("star dot star, no dot") << "*.*"
                                               << "README" << true;
        QTest::newRow("star dot star, leading dot") << "*.*"
                                                    << ".profile" << true;
        QTest::newRow("any extension, none given") << "party.*"
                                                   << "party" << true;
        QTest::newRow("any extension, other stem") << "party.*"
                                                   << "partyx" << false;
        QTest::newRow("question mark takes one") << "p?rty.pty"
                                                 << "party.pty" << true;
        QTest::newRow("question mark needs one") << "p?rty.pty"
                                                 << "prty.pty" << false;
        QTest::newRow("star tries again further on") << "*a*b"
                                                     << "xaxab" << true;
        QTest::newRow("star cannot skip the end") << "*a*b"
                                                  << "xaxbx" << false;
        QTest::newRow("second of several") << "*.pty; *.txt"
                                           << "a.TXT" << true;
        QTest::newRow("none of several") << "*.pty;*.txt"
                                         << "a.doc" << false;
        QTest::newRow("empty pattern") << ""
                                       << "a.pty" << false;
    }

    void patternMatchesNamesWithoutRegardToCase() {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(FilePattern(pattern).matches(name.toCaseFolded()), matches);
    }

    void listsMatchingFilesSortedWithoutRegardToCase_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("system");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("everything, as designed")
            << "*.pty" << true << true
            << sorted(QStringList{".hidden.pty", "a.pty", "B.PTY", "pipe.pty"} + kLinkToAFile +
                      kDeadLink);
        QTest::newRow("without hidden and system files")
            << "*.pty" << false << false << sorted(QStringList{"a.pty", "B.PTY"} + kLinkToAFile);
        QTest::newRow("without hidden files")
            << "*.pty" << false << true
            << sorted(QStringList{"a.pty", "B.PTY", "pipe.pty"} + kLinkToAFile + kDeadLink);
        QTest::newRow("without system files")
            << "*.pty" << true << false
            << sorted(QStringList{".hidden.pty", "a.pty", "B.PTY"} + kLinkToAFile);
        QTest::newRow("every ordinary file")
            << "*.*" << false << false
            << sorted(QStringList{"a.pty", "B.PTY", "notes.txt", "README"} + kLinkToAFile);
        QTest::newRow("nothing matches") << "*.doc" << true << true << QStringList{};
    }

    void listsMatchingFilesSortedWithoutRegardToCase() {
        QFETCH(QString, pattern);
        QFETCH(bool, hidden);
        QFETCH(bool, system);
        QFETCH(QStringList, shown);

        const auto contents = readWhole(folder_.path(), Wanted::Files, linkTargets_);
        QVERIFY(contents.has_value());
        const FileAttributes attributes{.hidden = hidden, .system = system};
        QCOMPARE(contents.value().files.select(FilePattern(pattern), attributes).names, shown);
    }

#ifdef Q_OS_UNIX
    // A name shown must lead back to its entry: one taken from the list and
    // saved to must never write to another file. Names that do not survive
    // as text are left out and counted instead. (Windows names are UTF-16
    // text already: every one survives.)
    void listsOnlyNamesThatLeadBackToTheirEntries_data() {
        QTest::addColumn<QByteArray>("bytesOnDisk");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shownAs");
        QTest::addColumn<int>("leftOut");

        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9.pty") << false << "*.pty"
                               << QStringLiteral("café.pty") << 0;
        QTest::newRow("a real U+FFFD") << QByteArray("ok\xEF\xBF\xBD.pty") << false << "*.pty"
                                       << QStringLiteral("ok\uFFFD.pty") << 0;
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9.pty") << false << "*.pty" << "" << 1;
        QTest::newRow("byte order mark in front, read as party.pty") << QByteArray(
                                                                            "\xEF\xBB\xBF"
                                                                            "party.pty")
                                                                     << false << "*.pty" << "" << 1;
        QTest::newRow("overlong encoding") << QByteArray("\xC0\xAF.pty") << false << "*.pty"
                                           << "" << 1;
        QTest::newRow("encoded surrogate")
            << QByteArray("\xED\xA0\x80.pty") << false << "*.pty" << "" << 1;
        QTest::newRow("Latin-1 byte, other pattern, not counted")
            << QByteArray("caf\xE9.txt") << false << "*.pty" << "" << 0;
        QTest::newRow("UTF-8 folder")
            << QByteArray("D\xC3\xA9j\xC3\xA0") << true << "*.*" << QStringLiteral("Déjà") << 0;
        QTest::newRow("Latin-1 folder") << QByteArray("D\xE9j\xE0") << true << "*.*" << "" << 1;
    }

    void listsOnlyNamesThatLeadBackToTheirEntries() {
        QFETCH(QByteArray, bytesOnDisk);
        QFETCH(bool, folder);
        QFETCH(QString, pattern);
        QFETCH(QString, shownAs);
        QFETCH(int, leftOut);
        QTemporaryDir odd;
        const test_support::EntryNamedBytes entry(odd.path(), bytesOnDisk,
                                                  folder
                                                      ? test_support::EntryNamedBytes::Kind::Folder
                                                      : test_support::EntryNamedBytes::Kind::File);
        QVERIFY(entry.made());
        const QStringList shown = shownAs.isEmpty() ? QStringList{} : QStringList{shownAs};

        const auto contents = readWhole(odd.path(), Wanted::Everything, linkTargets_);
        const auto files = readWhole(odd.path(), Wanted::Files, linkTargets_);
        QVERIFY(contents.has_value() && files.has_value());
        const FilePattern filePattern(pattern);
        for (const FileSelection& selection :
             {contents.value().files.select(filePattern, FileAttributes{}),
              files.value().files.select(filePattern, FileAttributes{})}) {
            QCOMPARE(selection.names, folder ? QStringList{} : shown);
            QCOMPARE(selection.leftOut, folder ? 0 : leftOut);
        }
        QCOMPARE(contents.value().subfolders.names, folder ? shown : QStringList{});
        QCOMPARE(contents.value().subfolders.leftOut, folder ? leftOut : 0);
        for (const QString& name : shown) {
            QVERIFY2(QFileInfo::exists(odd.filePath(name)), qPrintable(name));
        }
    }
#endif

    // A huge folder comes in pieces, each kept apart as it came. Its files
    // chosen at once, or the pieces come since merged into what is shown,
    // as the list does while it fills, give one and the same order.
    void piecesListInTheOrderOfTheWhole_data() {
        QTest::addColumn<QList<QStringList>>("pieces");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("one piece")
            << QList<QStringList>{{"b.pty", "A.pty", "c.txt"}} << QStringList{"A.pty", "b.pty"};
        QTest::newRow("two pieces woven into each other")
            << QList<QStringList>{{"b.pty", "A.pty", "Z.pty"},
                                  {"a.pty", "B.PTY", "c.pty", "_x.pty"}}
            << QStringList{"_x.pty", "A.pty", "a.pty", "B.PTY", "b.pty", "c.pty", "Z.pty"};
        QTest::newRow("a later piece wholly before")
            << QList<QStringList>{{"y.pty", "z.pty"}, {"a.pty", "b.pty"}, {"m.pty"}}
            << QStringList{"a.pty", "b.pty", "m.pty", "y.pty", "z.pty"};
        QTest::newRow("pieces with nothing that matches")
            << QList<QStringList>{{"b.pty"}, {"notes.txt"}, {}, {"a.pty"}}
            << QStringList{"a.pty", "b.pty"};
        QTest::newRow("five pieces, names equal but for case apart")
            << QList<QStringList>{{"e.pty", "a.pty"},
                                  {"D.pty"},
                                  {"A.PTY", "c.pty"},
                                  {"b.pty"},
                                  {"A.pty", "f.pty"}}
            << QStringList{"A.PTY", "A.pty", "a.pty", "b.pty", "c.pty", "D.pty", "e.pty", "f.pty"};
    }

    void piecesListInTheOrderOfTheWhole() {
        QFETCH(QList<QStringList>, pieces);
        QFETCH(QStringList, listed);
        const FilePattern pattern(QStringLiteral("*.pty"));
        FolderFiles files;
        FileSelection shown;
        for (const QStringList& names : pieces) {
            QTemporaryDir piece;
            for (const QString& name : names) {
                QVERIFY(makeFile(piece.filePath(name)));
            }
            const std::size_t shownPieces = files.pieces();
            files.append(readWhole(piece.path(), Wanted::Files, linkTargets_).value().files);
            shown.merge(files.select(pattern, FileAttributes{}, shownPieces));
        }

        const FileSelection atOnce = files.select(pattern, FileAttributes{});

        for (const FileSelection& selection : {atOnce, shown}) {
            QCOMPARE(selection.names, listed);
            QCOMPARE(selection.foldedNames.size(), listed.size());
        }
    }

    void aMissingFolderFailsNamingIt() {
        const QString missing = folder_.filePath(QStringLiteral("gone"));
        const auto files = readWhole(missing, Wanted::Files, linkTargets_);
        QVERIFY(!files.has_value());
        QVERIFY2(files.error().reason.contains(QDir::toNativeSeparators(missing)),
                 qPrintable(files.error().reason));
    }

private:
    QTemporaryDir folder_;
    platform::VolumeWorkers workers_;
    platform::PathKinds linkTargets_{workers_};
};

ISOLATED_TEST_GUILESS_MAIN(FileListingTest)
#include "file_listing_test.moc"
