#include "party/party_file.h"
#include "party/party_model.h"

#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The party file type installed for file managers (PARTY_MIME_XML), seen
// through Qt's reader of the same shared-mime-info database they use.
class MimeTypeTest : public QObject {
    Q_OBJECT

private slots:
    // The type is compiled as the package's trigger does it on a real
    // machine, into a data folder of the test's own in front of the system's.
    void initTestCase() {
        QVERIFY(data_.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(data_.path()) + ":/usr/share");
        const QString packages = data_.filePath(QStringLiteral("mime/packages"));
        QVERIFY(QDir().mkpath(packages));
        QVERIFY(
            QFile::copy(QStringLiteral(PARTY_MIME_XML), packages + QStringLiteral("/party.xml")));

        QProcess update;
        update.start(QStringLiteral("update-mime-database"),
                     {data_.filePath(QStringLiteral("mime"))});
        QVERIFY(update.waitForFinished());
        QCOMPARE(update.exitCode(), 0);
        // It warns about a file it cannot read fully, but carries on.
        QCOMPARE(update.readAllStandardError(), QByteArray());
    }

    void knowsPartyFilesByNameOrContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("isParty");

        party::PartyModel model;
        model.setName(0, QStringLiteral("Ann"));
        model.setName(7, QStringLiteral("Bartholo"));
        model.setClass(3, QStringLiteral("mage"));
        const QByteArray party = party::encodePartyFile(model);

        QTest::newRow("a party file") << "party.pty" << party << true;
        QTest::newRow("extension typed in capitals") << "party.PTY" << party << true;
        QTest::newRow("a party without extension") << "party" << party << true;
        QTest::newRow("as many zero bytes") << "zeros" << QByteArray(party.size(), '\0') << false;
        QTest::newRow("a party cut short") << "short" << party.left(300) << false;
        QTest::newRow("text") << "notes" << QByteArray("Ann, fighter\n") << false;
    }

    void knowsPartyFilesByNameOrContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, isParty);

        QTemporaryDir folder;
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();

        const QMimeType type = QMimeDatabase().mimeTypeForFile(file.fileName());
        QCOMPARE(type.name() == QStringLiteral(PARTY_MIME_TYPE), isParty);
    }

    // File managers show party files with the program's own icon.
    void showsTheProgramsIcon() {
        const QMimeType type = QMimeDatabase().mimeTypeForName(QStringLiteral(PARTY_MIME_TYPE));
        QVERIFY(type.isValid());
        QCOMPARE(type.iconName(), QStringLiteral(PARTY_APP_ID));
    }

private:
    QTemporaryDir data_;
};

ISOLATED_TEST_GUILESS_MAIN(MimeTypeTest)
#include "mime_type_test.moc"
