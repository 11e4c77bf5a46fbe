#include "platform/system/replace_file.h"
#include "platform/system/temporary_file.h"

#include "tests/support/file_bytes.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/test_main.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#else
#include <windows.h>
#endif

using test_support::fileBytes;
using test_support::writeFileBytes;

namespace {

const QByteArray kNewBytes = QByteArrayLiteral("the new content");

QStringList everythingIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

QString failureText(const std::expected<void, platform::Failure>& outcome) {
    return outcome ? QString() : outcome.error().reason;
}

// A symbolic link at `link` to `target`. Windows lets only some users make
// one, and Wine only some versions: false when it could not be made.
bool makeLink(const QString& target, const QString& link, bool toFolder) {
#ifdef Q_OS_UNIX
    Q_UNUSED(toFolder);
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) ==
           0;
#else
    constexpr DWORD kWithoutElevation = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    const DWORD flags = (toFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | kWithoutElevation;
    const QString nativeLink = QDir::toNativeSeparators(link);
    const QString nativeTarget = QDir::toNativeSeparators(target);
    return CreateSymbolicLinkW(reinterpret_cast<const wchar_t*>(nativeLink.utf16()),
                               reinterpret_cast<const wchar_t*>(nativeTarget.utf16()), flags) != 0;
#endif
}

#ifdef Q_OS_UNIX
// Files may not grow past `bytes` while this lives, as on a full disk.
// (Linux's resource limit; Windows has no such thing for a process.)
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // fail the write instead
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// A socket file, as a program listening on a path leaves it.
bool makeSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

bool makeSpecialFile(const QString& kind, const QString& path) {
    return kind == u"pipe" ? ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0
                           : makeSocket(path);
}

bool isSpecialFile(const QString& path) {
    struct stat status{};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
           (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}
#endif

}  // namespace

class ReplaceFileTest : public QObject {
    Q_OBJECT

private slots:
    void replacesAFileKeepingItsPermissions() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("party.pty"));
        QVERIFY(writeFileBytes(path, QByteArray(2000, 'x')));
        const auto ownerOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(QFile::setPermissions(path, ownerOnly));

        QVERIFY(platform::replaceFile(path, kNewBytes));
        QCOMPARE(fileBytes(path), kNewBytes);
        // Windows keeps access rights in lists that Qt does not read by default.
#ifdef Q_OS_UNIX
        QCOMPARE(QFile::permissions(path), ownerOnly);
#endif
        QCOMPARE(everythingIn(folder.path()), QStringList{"party.pty"});
    }

    // A name as long as the system allows leaves no room to add to it.
    void replacesAFileWithTheLongestName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("255 characters") << QString(251, u'n') + QStringLiteral(".pty");
#ifdef Q_OS_UNIX
        // Linux counts bytes: 125 two-byte letters and ".pty" are 254.
        QTest::newRow("254 bytes of two-byte letters")
            << QString(125, u'ä') + QStringLiteral(".pty");
#endif
    }

    void replacesAFileWithTheLongestName() {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        for (const QByteArray& bytes : {QByteArrayLiteral("old"), kNewBytes}) {
            const auto outcome = platform::replaceFile(path, bytes);
            QVERIFY2(outcome, qPrintable(failureText(outcome)));
            QCOMPARE(fileBytes(path), bytes);
        }
        QCOMPARE(everythingIn(folder.path()), QStringList{name});
    }

    // The file goes where its name is: a link there is replaced, what it
    // leads to is left alone.
    void replacesALinkNotWhatItLeadsTo_data() {
        QTest::addColumn<QString>("leadsTo");
        QTest::newRow("a file outside") << "file";
        QTest::newRow("a file not there") << "missing";
        QTest::newRow("a folder") << "folder";
#ifdef Q_OS_UNIX
        QTest::newRow("a pipe") << "pipe";
#endif
    }

    void replacesALinkNotWhatItLeadsTo() {
        QFETCH(QString, leadsTo);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("Saves")));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("outside")));
        const QString target = root.filePath(QStringLiteral("outside/victim"));
        const QByteArray victimBytes("the victim's own content");
        if (leadsTo == u"file") {
            QVERIFY(writeFileBytes(target, victimBytes));
        } else if (leadsTo == u"folder") {
            QVERIFY(QDir().mkdir(target));
#ifdef Q_OS_UNIX
        } else if (leadsTo == u"pipe") {
            QVERIFY(makeSpecialFile(leadsTo, target));
#endif
        }
        const QString path = root.filePath(QStringLiteral("Saves/party.pty"));
        if (!makeLink(target, path, leadsTo == u"folder")) {
            QSKIP("This system does not let this user make symbolic links.");
        }

        const auto outcome = platform::replaceFile(path, kNewBytes);

        QVERIFY2(outcome, qPrintable(failureText(outcome)));
        const QFileInfo written(path);
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        QCOMPARE(fileBytes(path), kNewBytes);
        QCOMPARE(everythingIn(root.filePath(QStringLiteral("Saves"))), QStringList{"party.pty"});
        QCOMPARE(everythingIn(root.filePath(QStringLiteral("outside"))),
                 leadsTo == u"missing" ? QStringList() : QStringList{"victim"});
        if (leadsTo == u"file") {
            QCOMPARE(fileBytes(target), victimBytes);
        } else if (leadsTo == u"folder") {
            QVERIFY(QFileInfo(target).isDir());
#ifdef Q_OS_UNIX
        } else if (leadsTo == u"pipe") {
            QVERIFY(isSpecialFile(target));
#endif
        }
    }

    // A copy of the program killed before renaming its temporary file leaves
    // it behind, hidden and marked as the program's own; the next save into
    // the folder clears such files away, whichever party they were for. The
    // player's own files stay, however much their names look alike: so do
    // the names earlier versions gave their temporary files, which a player
    // may have given a file too.
    void removesOnlyWhatAKilledSaveLeft_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("otherFile");  // a folder when it ends in "/"
        QTest::addColumn<bool>("removed");
        const QString mark = QStringLiteral(".party-generator-save-");
        const QString longName = QString(251, u'n') + QStringLiteral(".pty");
        const QString cutShort = longName.left(255 - 1 - mark.size() - 6);
        QTest::newRow("its own") << "party.pty" << ".party.pty" + mark + "Ab12cD" << true;
        QTest::newRow("another party's") << "party.pty" << ".other.pty" + mark + "Ab12cD" << true;
        QTest::newRow("a long name's, cut short")
            << longName << u'.' + cutShort + mark + "x1Y2z3" << true;
        QTest::newRow("the player's backup") << "a.pty" << "a.pty~backup" << false;
        QTest::newRow("the player's copy") << "a.pty" << "a.pty~v2copy" << false;
        QTest::newRow("an earlier version's name") << "party.pty" << "party.pty~Ab12cD" << false;
        QTest::newRow("not hidden") << "party.pty" << "party.pty" + mark + "Ab12cD" << false;
        QTest::newRow("no party's name") << "party.pty" << mark + "Ab12cD" << false;
        QTest::newRow("five letters") << "party.pty" << ".party.pty" + mark + "Ab12c" << false;
        QTest::newRow("seven letters") << "party.pty" << ".party.pty" + mark + "Ab12cDe" << false;
        QTest::newRow("not only letters") << "party.pty" << ".party.pty" + mark + "Ab12c-" << false;
        QTest::newRow("another mark") << "party.pty" << ".party.pty.party-save-Ab12cD" << false;
        QTest::newRow("a folder") << "party.pty" << ".party.pty" + mark + "Ab12cD/" << false;
    }

    void removesOnlyWhatAKilledSaveLeft() {
        QFETCH(QString, name);
        QFETCH(QString, otherFile);
        QFETCH(bool, removed);
        QTemporaryDir folder;
        if (otherFile.endsWith(u'/')) {
            otherFile.chop(1);
            QVERIFY(QDir(folder.path()).mkdir(otherFile));
        } else {
            QVERIFY(writeFileBytes(folder.filePath(otherFile), "a complete party"));
        }

        QVERIFY(platform::replaceFile(folder.filePath(name), kNewBytes));

        QCOMPARE(QFileInfo::exists(folder.filePath(otherFile)), !removed);
        QCOMPARE(fileBytes(folder.filePath(name)), kNewBytes);
    }

    void leavesAnotherCopysReplaceInProgressAlone() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("party.pty"));
        auto otherCopys = platform::TemporaryFile::createFor(path);
        QVERIFY(otherCopys);

        QVERIFY(platform::replaceFile(path, kNewBytes));
        QVERIFY(QFileInfo::exists(otherCopys->path()));
        QVERIFY(otherCopys->write("the other copy's"));
        QVERIFY(otherCopys->replaceTarget());

        QCOMPARE(fileBytes(path), QByteArray("the other copy's"));
        QCOMPARE(everythingIn(folder.path()), QStringList{"party.pty"});
    }

    // Another copy's clean-up takes only what no copy holds. A temporary
    // file is held from its making until it has taken the target's place:
    // also through its rename, and so also after a rename that failed.
    void aTemporaryFileIsHeldUntilItHasTakenItsPlace() {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("party.pty"));
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));  // no file renames over it
        {
            auto temporary = platform::TemporaryFile::createFor(target);
            QVERIFY(temporary);
            QVERIFY(temporary->write(kNewBytes));
            QVERIFY(!temporary->replaceTarget());

            platform::removeLeftoversFor(target);

            QVERIFY(QFileInfo::exists(temporary->path()));
        }
        QCOMPARE(everythingIn(folder.path()), QStringList{"party.pty"});
    }

    // A file the player marked read-only is kept as it is: refused before
    // anything is written, not even a temporary file beside it. (Linux: no
    // write permission, for an ordinary user; root may write to any file.
    // Windows: the read-only attribute.)
    void refusesAReadOnlyFile_data() {
        QTest::addColumn<bool>("folderTakesNewFiles");
        QTest::newRow("in a folder that takes new files") << true;
#ifdef Q_OS_UNIX
        QTest::newRow("in a folder that takes none") << false;
#endif
    }

    void refusesAReadOnlyFile() {
        QFETCH(bool, folderTakesNewFiles);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("Saves")));
        const QString folder = root.filePath(QStringLiteral("Saves"));
        const QString path = folder + QStringLiteral("/locked.pty");
        const QByteArray kept("the party the player keeps");
        QVERIFY(writeFileBytes(path, kept));
        const auto readOnly =
            QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(path, readOnly));
        // Windows removes no read-only file, not even at the test's end.
        const auto writableAgain =
            qScopeGuard([&] { QFile::setPermissions(path, readOnly | QFile::WriteOwner); });
#ifdef Q_OS_UNIX
        if (QFile(path).open(QIODevice::Append)) {
            QSKIP("This user may write to a read-only file (root may write to any).");
        }
#endif
        std::optional<test_support::ReadOnlyFolder> folderReadOnly;
        if (!folderTakesNewFiles) {
            folderReadOnly.emplace(folder);
            if (!folderReadOnly->refusesNewFiles()) {
                QSKIP("This file system lets a folder without write permission take new files.");
            }
        }
        const QDateTime folderChanged = QFileInfo(folder).lastModified();

        const auto outcome = platform::replaceFile(path, kNewBytes);

        QVERIFY(!outcome);
        QVERIFY2(outcome.error().reason.contains(QStringLiteral("the file is read-only")),
                 qPrintable(outcome.error().reason));
        QCOMPARE(fileBytes(path), kept);
        QCOMPARE(QFile::permissions(path), readOnly);
        QCOMPARE(everythingIn(folder), QStringList{"locked.pty"});
        // No temporary file came and went.
        QCOMPARE(QFileInfo(folder).lastModified(), folderChanged);
    }

    void failedWritesLeaveTheOldFileAlone_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<std::optional<qint64>>("sizeLimit");
        QTest::newRow("folder missing") << "missing/party.pty" << std::optional<qint64>();
        QTest::newRow("target is a folder") << "sub" << std::optional<qint64>();
#ifdef Q_OS_UNIX
        QTest::newRow("disk fills part-way") << "party.pty" << std::optional<qint64>(100);
#endif
    }

    void failedWritesLeaveTheOldFileAlone() {
        QFETCH(QString, target);
        QFETCH(std::optional<qint64>, sizeLimit);
        Q_UNUSED(sizeLimit)  // only Linux can limit a file's size

        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        const QString oldPath = folder.filePath(QStringLiteral("party.pty"));
        const QByteArray oldBytes(300, 'o');
        QVERIFY(writeFileBytes(oldPath, oldBytes));
        const QStringList before = everythingIn(folder.path());

        std::expected<void, platform::Failure> written;
        {
#ifdef Q_OS_UNIX
            std::optional<FileSizeLimit> limit;
            if (sizeLimit) {
                limit.emplace(static_cast<rlim_t>(*sizeLimit));
            }
#endif
            written = platform::replaceFile(folder.filePath(target), QByteArray(500, 'n'));
        }
        QVERIFY(!written);
        QVERIFY2(!written.error().reason.isEmpty(), "the system's reason is passed on");
        QCOMPARE(fileBytes(oldPath), oldBytes);
        QCOMPARE(everythingIn(folder.path()), before);
    }

#ifdef Q_OS_UNIX
    // Writing to a pipe would wait for a reader, and a device is no place
    // for a file. (Linux's special files; Windows keeps none in its folders.)
    void neverWritesToAPipeOrSocket_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("socket") << "socket";
    }

    void neverWritesToAPipeOrSocket() {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("party.pty"));
        QVERIFY(makeSpecialFile(kind, path));

        const auto outcome = platform::replaceFile(path, kNewBytes);

        QVERIFY(!outcome);
        QVERIFY2(outcome.error().reason.contains(QStringLiteral("pipe, socket or device")),
                 qPrintable(outcome.error().reason));
        QVERIFY(isSpecialFile(path));
        QCOMPARE(everythingIn(folder.path()), QStringList{"party.pty"});
    }

    // The folder refuses the temporary file that an atomic replace needs,
    // but the file itself may be written. (Linux's permissions; a Windows
    // folder refuses new files through its access list, which Wine, where
    // the Windows build's tests run, does not enforce.)
    void writesInPlaceWhereTheFolderRefusesNewFiles_data() {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<qsizetype>("oldSize");
        QTest::addColumn<rlim_t>("sizeLimit");
        QTest::addColumn<bool>("written");
        QTest::newRow("longer file, cut to the new content")
            << "file" << qsizetype{2000} << RLIM_INFINITY << true;
        QTest::newRow("shorter file, grows") << "file" << qsizetype{10} << RLIM_INFINITY << true;
        QTest::newRow("disk fills part-way, old content put back")
            << "file" << qsizetype{300} << rlim_t{10} << false;
        QTest::newRow("pipe, not waited on") << "pipe" << qsizetype{0} << RLIM_INFINITY << false;
        QTest::newRow("link to a file, not followed")
            << "link" << qsizetype{300} << RLIM_INFINITY << false;
        // Writing over it would change it under its other name too.
        QTest::newRow("file with a second name, not written")
            << "hard link" << qsizetype{300} << RLIM_INFINITY << false;
    }

    void writesInPlaceWhereTheFolderRefusesNewFiles() {
        QFETCH(QString, existing);
        QFETCH(qsizetype, oldSize);
        QFETCH(rlim_t, sizeLimit);
        QFETCH(bool, written);

        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("Saves")));
        const QString folder = root.filePath(QStringLiteral("Saves"));
        const QString path = folder + QStringLiteral("/party.pty");
        const QString outside = root.filePath(QStringLiteral("outside"));
        const QByteArray oldBytes(oldSize, 'o');
        if (existing == u"pipe") {
            QVERIFY(makeSpecialFile(existing, path));
        } else {
            const QString file = existing == u"file" ? path : outside;
            QVERIFY(writeFileBytes(file, oldBytes));
            QVERIFY(QFile::setPermissions(file,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
            if (existing == u"link") {
                QVERIFY(makeLink(outside, path, false));
            } else if (existing == u"hard link") {
                QVERIFY(::link(QFile::encodeName(outside).constData(),
                               QFile::encodeName(path).constData()) == 0);
            }
        }
        const QFile::Permissions permissions = QFile::permissions(path);
        const test_support::ReadOnlyFolder readOnly(folder);
        if (!readOnly.refusesNewFiles()) {
            QSKIP("This file system lets a folder without write permission take new files.");
        }

        std::expected<void, platform::Failure> outcome;
        {
            FileSizeLimit limit(sizeLimit);
            outcome = platform::replaceFile(path, kNewBytes);
        }

        if (written) {
            QVERIFY2(outcome, qPrintable(failureText(outcome)));
            QCOMPARE(fileBytes(path), kNewBytes);
        } else {
            QVERIFY(!outcome);
            const QString& reason = outcome.error().reason;
            QVERIFY2(!reason.isEmpty(), "the system's reason is passed on");
            if (existing == u"pipe") {
                QVERIFY(isSpecialFile(path));
            } else if (existing == u"link") {
                QVERIFY(QFileInfo(path).isSymLink());
                QCOMPARE(fileBytes(outside), oldBytes);
            } else if (existing == u"hard link") {
                QVERIFY2(reason.contains(QStringLiteral("more than one name")), qPrintable(reason));
                QCOMPARE(fileBytes(outside), oldBytes);
                QCOMPARE(fileBytes(path), oldBytes);
            } else {
                QVERIFY2(reason.contains(QStringLiteral("old content has been put back")),
                         qPrintable(reason));
                QCOMPARE(fileBytes(path), oldBytes);
            }
        }
        QCOMPARE(QFile::permissions(path), permissions);
        QCOMPARE(everythingIn(folder), QStringList{"party.pty"});
    }
#else
    // Windows takes a device's name for the device in every folder.
    void neverWritesToADevice() {
        QTemporaryDir folder;

        const auto outcome =
            platform::replaceFile(folder.filePath(QStringLiteral("NUL")), kNewBytes);

        QVERIFY(!outcome);
        QVERIFY2(outcome.error().reason.contains(QStringLiteral("pipe, socket or device")),
                 qPrintable(outcome.error().reason));
        QCOMPARE(everythingIn(folder.path()), QStringList());
    }
#endif
};

ISOLATED_TEST_APPLESS_MAIN(ReplaceFileTest)
#include "replace_file_test.moc"
