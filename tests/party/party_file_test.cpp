#include "party/party_file.h"

#include "tests/support/read_only_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using party::PartyModel;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// One record as the game expects it, written out field by field.
QByteArray record(const QByteArray& position, const QByteArray& name, const QByteArray& class_) {
    auto padded = [](QByteArray text) { return text.leftJustified(9, '\0'); };
    return position + padded(name) + hex("01000000") + QByteArray(8, '\0') + hex("0a") +
           QByteArray(7 + 24, '\0') + padded(class_);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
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

class PartyFileTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheDocumentedExampleRecord() {
        PartyModel model;
        model.setName(0, QStringLiteral("Ann"));
        const QByteArray expected = hex(
            "00000000" "feffffff" "416e6e000000000000" "01000000" "0000000000000000" "0a"
            "00000000000000" "000000000000000000000000000000000000000000000000"
            "666967687465720000");
        QCOMPARE(party::encodePartyFile(model).left(70), expected);
    }

    void writesTheStartUpPartyInSlotOrder() {
        // (x, y) of characters 1 to 8 where the program starts.
        const char* positions[] = {
            "00000000feffffff", "fffffffffeffffff", "01000000feffffff", "feffffffffffffff",
            "02000000ffffffff", "0000000000000000", "ffffffff01000000", "0100000001000000"};
        QByteArray expected;
        for (const char* position : positions) {
            expected += record(hex(position), {}, "fighter");
        }
        const QByteArray bytes = party::encodePartyFile(PartyModel());
        QCOMPARE(bytes.size(), party::kPartyFileSize);
        QCOMPARE(bytes, expected);
    }

    void padsOrExtendsTextFields_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("class_");
        QTest::addColumn<QByteArray>("expectedRecord");

        const QByteArray cell7 = hex("00000000feffffff");
        QTest::newRow("empty name") << "" << "fighter" << record(cell7, "", "fighter");
        QTest::newRow("eight characters keep one zero")
            << "Eightchr" << "mage" << record(cell7, "Eightchr", "mage");
        QTest::newRow("nine characters, no zero")
            << "Ninechars" << "mage" << cell7 + QByteArray("Ninechars") + record({}, {}, "mage").mid(9);
        QTest::newRow("longer texts are written whole")
            << "Bartholomew" << "necromancer"
            << cell7 + QByteArray("Bartholomew") + record({}, {}, {}).mid(9, 44) + "necromancer";
        QTest::newRow("Windows-1252 letters") << QStringLiteral("Zoë €") << "mage"
                                              << record(cell7, hex("5a6feb2080"), "mage");
        QTest::newRow("one ? per character outside Windows-1252")
            << QStringLiteral("A中\U0001F409") << "mage" << record(cell7, "A??", "mage");
    }

    void padsOrExtendsTextFields() {
        QFETCH(QString, name);
        QFETCH(QString, class_);
        QFETCH(QByteArray, expectedRecord);

        PartyModel model;
        model.setName(0, name);
        model.setClass(0, class_);
        const QByteArray bytes = party::encodePartyFile(model);
        QCOMPARE(bytes.left(expectedRecord.size()), expectedRecord);
        QCOMPARE(bytes.size(), party::kPartyFileSize - 70 + expectedRecord.size());
    }

    void writesOnePositionPerCellBearingTheNumber() {
        // Character 1 stands nowhere, character 2 on cells 3 and 18.
        std::array<QStringView, party::kCellCount> labels = party::kStartLabels;
        labels[7] = u"";
        labels[18] = u"2";
        const QByteArray bytes = party::encodePartyFile(PartyModel(labels));
        QCOMPARE(bytes.size(), party::kPartyFileSize);
        QCOMPARE(bytes.left(62), record({}, {}, "fighter"));
        QCOMPARE(bytes.mid(62, 78),
                 record(hex("fffffffffeffffff" "0200000001000000"), {}, "fighter"));
    }

    void replacesAnExistingLongerFileKeepingItsPermissions() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("party.pty"));
        writeFile(path, QByteArray(2000, 'x'));
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(QFile::setPermissions(path, ownerOnly));

        QVERIFY(party::WritePartyFile(path, PartyModel()));
        QCOMPARE(readAll(path), party::encodePartyFile(PartyModel()));
        // Windows keeps access rights in lists that Qt does not read by default.
#ifdef Q_OS_UNIX
        QCOMPARE(QFile::permissions(path), ownerOnly);
#endif
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"party.pty"});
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

        const auto outcome = party::WritePartyFile(path, PartyModel());

        QVERIFY2(outcome, qPrintable(outcome ? QString() : outcome.error().reason));
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(readAll(path), party::encodePartyFile(PartyModel()));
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
            << "file" << qsizetype{300} << rlim_t{100} << false;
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

        std::expected<void, party::WriteError> outcome;
        {
            FileSizeLimit limit(sizeLimit);
            outcome = party::WritePartyFile(path, PartyModel());
        }

        if (written) {
            QVERIFY2(outcome, qPrintable(outcome ? QString() : outcome.error().reason));
            QCOMPARE(readAll(path), party::encodePartyFile(PartyModel()));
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
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);

        std::expected<void, party::WriteError> written;
        {
#ifdef Q_OS_UNIX
            std::optional<FileSizeLimit> limit;
            if (sizeLimit) {
                limit.emplace(static_cast<rlim_t>(*sizeLimit));
            }
#endif
            written = party::WritePartyFile(folder.filePath(target), PartyModel());
        }
        QVERIFY(!written);
        QCOMPARE(written.error().path, folder.filePath(target));
        QVERIFY2(!written.error().reason.isEmpty(), "the system's reason is passed on");
        QCOMPARE(readAll(oldPath), oldBytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    }
};

ISOLATED_TEST_APPLESS_MAIN(PartyFileTest)
#include "party_file_test.moc"
