#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/isolated_settings.h"

class SettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        settings_.emplace();
        QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
    }

    void readsBackWhatWasWritten() {
        platform::SettingsStore store;
        store.write("COMMONDIALOGS", "VALUES", "FILENAME", "party.pty");
        QCOMPARE(store.read("COMMONDIALOGS", "VALUES", "FILENAME"), QStringLiteral("party.pty"));
        store.write("COMMONDIALOGS", "VALUES", "FILENAME", "");
        QCOMPARE(store.read("COMMONDIALOGS", "VALUES", "FILENAME", "fallback"), QString(""));
    }

    void missingEntriesGiveTheFallback() {
        platform::SettingsStore store;
        store.write("COMMONDIALOGS", "VALUES", "FILENAME", "party.pty");
        QCOMPARE(store.read("COMMONDIALOGS", "VALUES", "FILEPATH", "none"), QStringLiteral("none"));
        QCOMPARE(store.read("COMMONDIALOGS", "OTHER", "FILENAME", "none"), QStringLiteral("none"));
        QCOMPARE(store.read("OTHERAPP", "VALUES", "FILENAME", "none"), QStringLiteral("none"));
        QCOMPARE(store.read("COMMONDIALOGS", "VALUES", "FILEPATH"), QString());
    }

    // A later run of the program reads what this one wrote: the value is on
    // disk at once, in the user's configuration folder.
    void keepsValuesOnDiskPerApplication() {
        platform::SettingsStore().write("COMMONDIALOGS", "VALUES", "FILENAMEPATH", "/games/a b.pty");
        const QString file = settings_->filePath(QStringLiteral("Keldrath/COMMONDIALOGS.conf"));
        QVERIFY(QFile::exists(file));
        QSettings onDisk(file, QSettings::IniFormat);
        QCOMPARE(onDisk.value("VALUES/FILENAMEPATH").toString(), QStringLiteral("/games/a b.pty"));
    }

private:
    std::optional<testing::IsolatedSettings> settings_;
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
