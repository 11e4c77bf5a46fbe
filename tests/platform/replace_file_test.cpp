#include "platform/system/replace_file.h"

#include "tests/support/read_only_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#endif

namespace {

const QByteArray kNewBytes = QByteArrayLiteral("the new content");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList everythingIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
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

// The umask is `mask` while this lives.
class Umask {
public:
    explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
    ~Umask() { ::umask(saved_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t saved_;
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

#endif

}  // namespace

class ReplaceFileTest : public QObject {
    Q_OBJECT

private slots:
    void replacesAFileKeepingItsPermissions() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("party.pty"));
        writeFile(path, QByteArray(2000, 'x'));
        const auto ownerOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(QFile::setPermissions(path, ownerOnly));

        QVERIFY(platform::replaceFile(path, kNewBytes));
        QCOMPARE(readAll(path), kNewBytes);
        // Windows keeps access rights in lists that Qt does not read by default.
#ifdef Q_OS_UNIX
        QCOMPARE(QFile::permissions(path), ownerOnly);
#endif
        QCOMPARE(everythingIn(folder.path()), QStringList{"party.pty"});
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
        writeFile(oldPath, oldBytes);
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
        QCOMPARE(readAll(oldPath), oldBytes);
        QCOMPARE(everythingIn(folder.path()), before);
    }

#ifdef Q_OS_UNIX
    // Qt would hand the special file's permissions (a socket's are often rwx
    // for everyone) to the party file that takes its place. (Linux's special
    // files; Windows keeps none in its folders.)
    void aSpecialFileGivesWayToAnOrdinaryOne_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("socket") << "socket";
    }

    void aSpecialFileGivesWayToAnOrdinaryOne() {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("party.pty"));
        const Umask umask(022);
        QVERIFY(makeSpecialFile(kind, path));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0777) == 0);

        const auto outcome = platform::replaceFile(path, kNewBytes);

        QVERIFY2(outcome, qPrintable(outcome ? QString() : outcome.error().reason));
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(readAll(path), kNewBytes);
        struct stat written {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &written), 0);
        QCOMPARE(written.st_mode & 07777, mode_t{0644});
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
        QTest::newRow("longer file, cut to the party")
            << "file" << qsizetype{2000} << RLIM_INFINITY << true;
        QTest::newRow("shorter file, grows") << "file" << qsizetype{10} << RLIM_INFINITY << true;
        QTest::newRow("disk fills part-way, old content put back")
            << "file" << qsizetype{300} << rlim_t{10} << false;
        QTest::newRow("pipe, not waited on") << "pipe" << qsizetype{0} << RLIM_INFINITY << false;
    }

    void writesInPlaceWhereTheFolderRefusesNewFiles() {
        QFETCH(QString, existing);
        QFETCH(qsizetype, oldSize);
        QFETCH(rlim_t, sizeLimit);
        QFETCH(bool, written);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("party.pty"));
        const QByteArray oldBytes(oldSize, 'o');
        if (existing == u"pipe") {
            QVERIFY(makeSpecialFile(existing, path));
        } else {
            writeFile(path, oldBytes);
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup));
        }
        const QFile::Permissions permissions = QFile::permissions(path);
        const test_support::ReadOnlyFolder readOnly(folder.path());
        if (!readOnly.refusesNewFiles()) {
            QSKIP("This file system lets a folder without write permission take new files.");
        }

        std::expected<void, platform::Failure> outcome;
        {
            FileSizeLimit limit(sizeLimit);
            outcome = platform::replaceFile(path, kNewBytes);
        }

        if (written) {
            QVERIFY2(outcome, qPrintable(outcome ? QString() : outcome.error().reason));
            QCOMPARE(readAll(path), kNewBytes);
        } else {
            QVERIFY(!outcome);
            const QString& reason = outcome.error().reason;
            QVERIFY2(!reason.isEmpty(), "the system's reason is passed on");
            if (existing == u"pipe") {
                QCOMPARE(QFileInfo(path).isFile(), false);
            } else {
                QVERIFY2(reason.contains(QStringLiteral("old content has been put back")),
                         qPrintable(reason));
                QCOMPARE(readAll(path), oldBytes);
            }
        }
        QCOMPARE(QFile::permissions(path), permissions);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot),
                 QStringList{"party.pty"});
    }
#endif
};

ISOLATED_TEST_APPLESS_MAIN(ReplaceFileTest)
#include "replace_file_test.moc"
