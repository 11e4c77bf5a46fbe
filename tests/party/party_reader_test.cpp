#include "party/party_reader.h"
#include "party/party_file.h"
#include "party/windows1252.h"

#include "tests/support/test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <limits>
#include <random>
#include <thread>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using party::PartyModel;

namespace {

QByteArray le(qint32 value) {
    QByteArray bytes(sizeof value, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray position(qint32 x, qint32 y) {
    return le(x) + le(y);
}

// Where each character's record starts in a party file.
constexpr qsizetype record(int character) {
    return (character - 1) * 70;
}

// The party the refusals below start from: names of several lengths, both
// classes, the formation as the program starts.
QByteArray validParty() {
    PartyModel model;
    model.setName(0, QStringLiteral("Ann"));
    model.setName(1, QStringLiteral("Bo"));
    model.setName(4, QStringLiteral("Eightchr"));
    model.setClass(3, QStringLiteral("mage"));
    return party::encodePartyFile(model);
}

QByteArray patched(qsizetype offset, const QByteArray& bytes) {
    QByteArray party = validParty();
    party.replace(offset, bytes.size(), bytes);
    return party;
}

QStringList labels(const PartyModel& model) {
    QStringList all;
    for (int i = 0; i < party::kCellCount; ++i) {
        all << model.cell(i).label;
    }
    return all;
}

// What the user edits: names, classes and where everyone stands.
QString describe(const PartyModel& model) {
    QStringList parts;
    for (int k = 0; k < party::kSlotCount; ++k) {
        parts << model.slot(k).name + u'/' + model.slot(k).class_;
    }
    return parts.join(u' ') + QStringLiteral(" | ") + labels(model).join(u',');
}

// Every character a name box takes: the code page's characters without the
// control characters.
QString nameRepertoire() {
    QString characters;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (party::windows1252::encode(c) && QChar::category(c) != QChar::Other_Control) {
            characters += QChar(static_cast<char16_t>(c));
        }
    }
    return characters;
}

// The system's words for a file that is not there.
#ifdef Q_OS_WIN
const QString kNoSuchFile = qt_error_string(ERROR_FILE_NOT_FOUND);
#else
const QString kNoSuchFile = QStringLiteral("No such file or directory");
#endif

enum class Entry { Missing, Folder, Pipe, Device, Sparse4GiB, JustOverTheLimit, NotAParty };

QString make(Entry entry, const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("entry.pty"));
    auto fileOf = [&path](qint64 size) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) {
            qFatal("cannot make the test file");
        }
        return path;
    };
    switch (entry) {
    case Entry::Missing:
        return path;
    case Entry::Folder:
        return folder.path();
    case Entry::Pipe:
#ifdef Q_OS_UNIX
        return mkfifo(qPrintable(path), 0600) == 0 ? path : QString();
#else
        return {};
#endif
    case Entry::Device:
        return QStringLiteral("/dev/zero");
    case Entry::Sparse4GiB:
        return fileOf(qint64{4} << 30);
    case Entry::JustOverTheLimit:
        return fileOf(party::kMaxPartyFileRead + 1);
    case Entry::NotAParty:
        return fileOf(party::kPartyFileSize);  // all zeros
    }
    return {};
}

}  // namespace

class PartyReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheStartUpParty() {
        const auto party = party::decodePartyFile(party::encodePartyFile(PartyModel()));
        QVERIFY2(party.has_value(), qPrintable(party.error()));
        QCOMPARE(describe(*party), describe(PartyModel()));
    }

    // Built byte by byte, not by the writer: the reader follows the layout.
    void readsNamesAsWindows1252() {
        // The 32-bit 1, eight zeros, the byte 10, thirty-one zeros.
        QByteArray fixed(44, '\0');
        fixed[0] = 0x01;
        fixed[12] = 0x0A;
        const QByteArray cells[] = {position(0, -2),  position(-1, -2), position(1, -2),
                                    position(-2, -1), position(2, -1),  position(0, 0),
                                    position(-1, 1),  position(1, 1)};
        QByteArray bytes;
        for (const QByteArray& cell : cells) {
            bytes += cell + QByteArray("\x80\x9f\xff\xe9").leftJustified(9, '\0') + fixed +
                     QByteArray("mage").leftJustified(9, '\0');
        }
        const auto party = party::decodePartyFile(bytes);
        QVERIFY2(party.has_value(), qPrintable(party.error()));
        QCOMPARE(party->slot(7).name, QStringLiteral("€Ÿÿé"));
        QCOMPARE(party->slot(7).class_, QStringLiteral("mage"));
        QCOMPARE(labels(*party), labels(PartyModel()));
    }

    // Whatever the editor can make survives writing and reading: the same
    // names, classes and formation, and the same bytes when written again.
    void everyEditedPartyRoundTrips() {
        const QString repertoire = nameRepertoire();
        QCOMPARE(repertoire.size(), 255 - 37);  // the non-zero bytes less 37 control characters
        for (const unsigned seed : {1u, 2u, 3u, 20261216u}) {
            std::mt19937 random(seed);
            std::uniform_int_distribution<int> anyCell(0, party::kCellCount - 1);
            std::uniform_int_distribution<int> pressCount(0, 60);
            std::uniform_int_distribution<int> nameLength(0, party::kMaxNameLength);
            std::uniform_int_distribution<qsizetype> anyCharacter(0, repertoire.size() - 1);
            std::uniform_int_distribution<std::size_t> anyClass(0, party::kClassOptions.size() - 1);
            for (int n = 0; n < 1000; ++n) {
                PartyModel model;
                for (int press = pressCount(random); press > 0; --press) {
                    model.pressCell(anyCell(random));
                }
                for (int k = 0; k < party::kSlotCount; ++k) {
                    QString name;
                    for (int length = nameLength(random); length > 0; --length) {
                        name += repertoire.at(anyCharacter(random));
                    }
                    model.setName(k, name);
                    model.setClass(k, party::kClassOptions.at(anyClass(random)).toString());
                }

                const QByteArray written = party::encodePartyFile(model);
                const auto read = party::decodePartyFile(written);
                if (!read || describe(*read) != describe(model) ||
                    party::encodePartyFile(*read) != written) {
                    QFAIL(qPrintable(
                        QStringLiteral("seed %1, party %2: %3\nread back: %4")
                            .arg(seed)
                            .arg(n)
                            .arg(describe(model), read ? describe(*read) : read.error())));
                }
            }
        }
    }

    void refusesWhatNoPartyIs_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        QTest::newRow("empty") << QByteArray() << "not a party file: 0 bytes, a party has 560";
        QTest::newRow("one byte") << QByteArray(1, '\0')
                                  << "not a party file: 1 byte, a party has 560";
        QTest::newRow("one byte short")
            << validParty().chopped(1) << "not a party file: 559 bytes, a party has 560";
        QTest::newRow("one byte over")
            << validParty() + '\0' << "not a party file: 561 bytes, a party has 560";
        QTest::newRow("thousands")
            << QByteArray(1024, '\0') << "not a party file: 1,024 bytes, a party has 560";

        QTest::newRow("off the formation")
            << patched(record(3), position(5, 9))
            << "character 3 stands on no cell of the formation (x 5, y 9)";
        QTest::newRow("corner outside the hexagon")
            << patched(record(1), position(-2, -2))
            << "character 1 stands on no cell of the formation (x -2, y -2)";
        QTest::newRow("row 2 of an odd column")
            << patched(record(8), position(1, 2))
            << "character 8 stands on no cell of the formation (x 1, y 2)";
        QTest::newRow("extreme coordinates")
            << patched(record(4), position(std::numeric_limits<qint32>::min(),
                                           std::numeric_limits<qint32>::max()))
            << "character 4 stands on no cell of the formation (x -2,147,483,648, y 2,147,483,647)";
        QTest::newRow("two on one cell")
            << patched(record(6), position(-1, -2)) << "characters 2 and 6 stand on the same cell";

        QTest::newRow("nine-character name") << patched(record(1) + 8, "Ninechars")
                                             << "character 1's name is longer than 8 characters";
        QTest::newRow("byte after the name")
            << patched(record(2) + 11, "A")
            << "character 2's name is followed by 0x41 at offset 81, where a party has 0x00";
        QTest::newRow("byte at the end of an empty name")
            << patched(record(3) + 16, "x")
            << "character 3's name is followed by 0x78 at offset 156, where a party has 0x00";
        QTest::newRow("tab in a name")
            << patched(record(2) + 9, "\t")
            << "character 2's name holds a control character (0x09 at offset 79)";
        QTest::newRow("delete in a name")
            << patched(record(5) + 15, "\x7f")
            << "character 5's name holds a control character (0x7F at offset 295)";
        QTest::newRow("unassigned byte in a name")
            << patched(record(5) + 8, "\x81")
            << "character 5's name holds a control character (0x81 at offset 288)";

        QTest::newRow("constant 2 for 1")
            << patched(record(4) + 17, "\x02")
            << "character 4's record has 0x02 at offset 227, where a party has 0x01";
        QTest::newRow("constant's high byte")
            << patched(record(1) + 20, "\x01")
            << "character 1's record has 0x01 at offset 20, where a party has 0x00";
        QTest::newRow("byte 10 missing")
            << patched(record(8) + 29, QByteArray(1, '\0'))
            << "character 8's record has 0x00 at offset 519, where a party has 0x0A";
        QTest::newRow("last zero before the class")
            << patched(record(1) + 60, "\xff")
            << "character 1's record has 0xFF at offset 60, where a party has 0x00";
        QTest::newRow("record of zeros")
            << patched(record(5), QByteArray(70, '\0'))
            << "character 5's record has 0x00 at offset 297, where a party has 0x01";

        QTest::newRow("thief") << patched(record(4) + 61,
                                          QByteArray("thief").leftJustified(9, '\0'))
                               << "character 4's class is \"thief\"";
        QTest::newRow("capital letter")
            << patched(record(1) + 61, "F") << "character 1's class is \"Fighter\"";
        QTest::newRow("nine letters")
            << patched(record(4) + 61, "sorceress") << "character 4's class is \"sorceress\"";
        QTest::newRow("no class") << patched(record(1) + 61, QByteArray(9, '\0'))
                                  << "character 1 has no class";
        QTest::newRow("control in a class")
            << patched(record(1) + 63, "\t") << "character 1's class is \"fi\\x09hter\"";
        QTest::newRow("Windows-1252 letter in a class")
            << patched(record(4) + 64, "\xe9") << "character 4's class is \"magé\"";
        QTest::newRow("byte after fighter")
            << patched(record(1) + 69, "s")
            << "character 1's class \"fighter\" is followed by 0x73 at "
               "offset 69, where a party has 0x00";
        QTest::newRow("byte after mage") << patched(record(4) + 66, "\x01")
                                         << "character 4's class \"mage\" is followed by 0x01 at "
                                            "offset 276, where a party has 0x00";

        QByteArray twoFaults = patched(record(6), position(-1, -2));
        twoFaults.replace(record(3) + 61, 9, QByteArray("thief").leftJustified(9, '\0'));
        QTest::newRow("the first fault in the file")
            << twoFaults << "character 3's class is \"thief\"";
    }

    void refusesWhatNoPartyIs() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const auto party = party::decodePartyFile(bytes);
        QVERIFY2(!party.has_value(), "refused");
        QCOMPARE(party.error(), message);
    }

    void readsWhatTheWriterWrote() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("party.pty"));
        PartyModel model;
        model.pressCell(9);
        model.pressCell(11);
        model.setName(2, QStringLiteral("Zoë €"));
        model.setClass(2, QStringLiteral("mage"));
        QVERIFY(party::WritePartyFile(path, model));

        const auto read = party::ReadPartyFile(path);
        QVERIFY2(read.has_value(), qPrintable(read.error().reason));
        QCOMPARE(describe(*read), describe(model));
    }

    void refusesWhatIsNoPartyFile_data() {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << Entry::Missing << kNoSuchFile;
        QTest::newRow("folder") << Entry::Folder << "not a party file: a folder";
#ifdef Q_OS_UNIX
        // Linux's special files; Windows keeps none in its folders.
        QTest::newRow("pipe, without waiting for a writer")
            << Entry::Pipe << "not a party file: not a regular file";
        QTest::newRow("endless device") << Entry::Device << "not a party file: not a regular file";
#endif
        QTest::newRow("4 GiB, not read")
            << Entry::Sparse4GiB << "not a party file: 4,294,967,296 bytes, a party has 560";
        QTest::newRow("just over the limit")
            << Entry::JustOverTheLimit << "not a party file: 65,537 bytes, a party has 560";
        QTest::newRow("wrong content")
            << Entry::NotAParty
            << "character 1's record has 0x00 at offset 17, where a party has 0x01";
    }

    void refusesWhatIsNoPartyFile() {
        QFETCH(Entry, entry);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = make(entry, folder);
        QVERIFY(!path.isEmpty());

        const auto read = party::ReadPartyFile(path);
        QVERIFY2(!read.has_value(), "refused");
        QCOMPARE(read.error().path, path);
        QCOMPARE(read.error().reason, reason);
    }

#ifdef Q_OS_UNIX
    // The file may turn into a pipe between a look at its path and opening
    // it. Here the path holds a party and a pipe in turn, over and over; a
    // reader that opens the pipe while it is there waits until a writer
    // comes, which happens only once the party is back.
    void neverOpensAPipeSwappedInForTheFile() {
        QTemporaryDir folder;
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("party.pty")));
        const QByteArray party = QFile::encodeName(folder.filePath(QStringLiteral("party")));
        const QByteArray pipe = QFile::encodeName(folder.filePath(QStringLiteral("pipe")));
        const QByteArray swapping = QFile::encodeName(folder.filePath(QStringLiteral("next")));
        QFile partyFile(QFile::decodeName(party));
        QVERIFY(partyFile.open(QIODevice::WriteOnly));
        QCOMPARE(partyFile.write(validParty()), party::kPartyFileSize);
        partyFile.close();
        QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
        const auto putInPlace = [&](const QByteArray& entry) {
            ::unlink(swapping.constData());
            return ::link(entry.constData(), swapping.constData()) == 0 &&
                   ::rename(swapping.constData(), path.constData()) == 0;
        };
        QVERIFY(putInPlace(party));

        std::atomic<bool> reading{true};
        std::atomic<bool> swapped{true};
        std::thread swapper([&] {
            while (reading) {
                swapped = swapped && putInPlace(pipe) && putInPlace(party);
                // Lets a reader waiting on the pipe go: it reads nothing.
                if (const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
                    writer >= 0) {
                    ::close(writer);
                }
            }
        });
        QStringList otherReasons;
        for (int attempt = 0; attempt < 2000; ++attempt) {
            const auto read = party::ReadPartyFile(QFile::decodeName(path));
            if (!read && read.error().reason != u"not a party file: not a regular file") {
                otherReasons << read.error().reason;
            }
        }
        reading = false;
        swapper.join();

        QVERIFY(swapped);
        QCOMPARE(otherReasons, QStringList());
    }
#endif
};

ISOLATED_TEST_APPLESS_MAIN(PartyReaderTest)
#include "party_reader_test.moc"
