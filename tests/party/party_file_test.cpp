#include "party/party_file.h"

#include "tests/support/file_bytes.h"
#include "tests/support/test_main.h"

#include <QTemporaryDir>
#include <QTest>

using party::PartyModel;

using test_support::fileBytes;
using test_support::writeFileBytes;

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

}  // namespace

class PartyFileTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheDocumentedExampleRecord() {
        PartyModel model;
        model.setName(0, QStringLiteral("Ann"));
        const QByteArray expected =
            hex("00000000"
                "feffffff"
                "416e6e000000000000"
                "01000000"
                "0000000000000000"
                "0a"
                "00000000000000"
                "000000000000000000000000000000000000000000000000"
                "666967687465720000");
        QCOMPARE(party::encodePartyFile(model).left(70), expected);
    }

    void writesTheStartUpPartyInSlotOrder() {
        // (x, y) of characters 1 to 8 where the program starts.
        const char* positions[] = {"00000000feffffff", "fffffffffeffffff", "01000000feffffff",
                                   "feffffffffffffff", "02000000ffffffff", "0000000000000000",
                                   "ffffffff01000000", "0100000001000000"};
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
            << "Ninechars" << "mage"
            << cell7 + QByteArray("Ninechars") + record({}, {}, "mage").mid(9);
        QTest::newRow("longer texts are written whole")
            << "Bartholomew" << "necromancer"
            << cell7 + QByteArray("Bartholomew") + record({}, {}, {}).mid(9, 44) + "necromancer";
        QTest::newRow("Windows-1252 letters")
            << QStringLiteral("Zoë €") << "mage" << record(cell7, hex("5a6feb2080"), "mage");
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
        QCOMPARE(bytes.mid(62, 78), record(hex("fffffffffeffffff"
                                               "0200000001000000"),
                                           {}, "fighter"));
    }

    // How the file is replaced is the platform's; the party's part is what
    // is written and which file a failure names.
    void writesTheEncodedParty() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("party.pty"));
        QVERIFY(writeFileBytes(path, QByteArray(2000, 'x')));
        PartyModel model;
        model.setName(2, QStringLiteral("Zoe"));

        QVERIFY(party::WritePartyFile(path, model));
        QCOMPARE(fileBytes(path), party::encodePartyFile(model));
    }

    void aFailureNamesTheFileAndTheReason() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("missing/party.pty"));

        const auto written = party::WritePartyFile(path, PartyModel());

        QVERIFY(!written);
        QCOMPARE(written.error().path, path);
        QVERIFY2(!written.error().reason.isEmpty(), "the system's reason is passed on");
    }
};

ISOLATED_TEST_APPLESS_MAIN(PartyFileTest)
#include "party_file_test.moc"
