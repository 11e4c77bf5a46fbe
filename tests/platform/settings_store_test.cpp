#include "platform/system/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "tests/support/isolated_settings.h"
#include "tests/support/test_main.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// A text value straight from the registry, without QSettings: what regedit
// and other programs see. Empty when there is none.
std::optional<QString> registryText(const QString& key, const QString& name) {
    const QString below = key.section(u'\\', 1);  // without HKEY_CURRENT_USER
    wchar_t value[512] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(below.utf16()),
                     reinterpret_cast<const wchar_t*>(name.utf16()), RRF_RT_REG_SZ, nullptr,
                     value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return QString::fromWCharArray(value);
}
#endif

}  // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init() { settings_.emplace(); }

    void readsBackWhatWasWritten() {
        platform::SettingsStore store;
        QVERIFY(store.write("COMMONDIALOGS", "VALUES", "FILENAME", "party.pty"));
        QCOMPARE(store.read("COMMONDIALOGS", "VALUES", "FILENAME"), QStringLiteral("party.pty"));
        QVERIFY(store.write("COMMONDIALOGS", "VALUES", "FILENAME", ""));
        QCOMPARE(store.read("COMMONDIALOGS", "VALUES", "FILENAME", "fallback"), QString(""));
    }

    void missingEntriesGiveTheFallback() {
        platform::SettingsStore store;
        QVERIFY(store.write("COMMONDIALOGS", "VALUES", "FILENAME", "party.pty"));
        QCOMPARE(store.read("COMMONDIALOGS", "VALUES", "FILEPATH", "none"), QStringLiteral("none"));
        QCOMPARE(store.read("COMMONDIALOGS", "OTHER", "FILENAME", "none"), QStringLiteral("none"));
        QCOMPARE(store.read("OTHERAPP", "VALUES", "FILENAME", "none"), QStringLiteral("none"));
        QCOMPARE(store.read("COMMONDIALOGS", "VALUES", "FILEPATH"), QString());
    }

#ifdef Q_OS_WIN
    // A later run of the program, or another program, reads what this one
    // wrote: a text value in the registry at once, the application and the
    // section each a key.
    void keepsValuesInTheRegistryPerApplication() {
        QVERIFY(platform::SettingsStore().write("COMMONDIALOGS", "VALUES", "FILENAMEPATH",
                                                "C:\\Games\\a b.pty"));
        const QString key = settings_->registryKey() + QStringLiteral("\\COMMONDIALOGS\\VALUES");
        QCOMPARE(registryText(key, QStringLiteral("FILENAMEPATH")),
                 std::optional<QString>(QStringLiteral("C:\\Games\\a b.pty")));
    }

    // The test's own key goes with it: nothing is left in the registry.
    void isolationEndsWithTheTest() {
        QVERIFY(platform::SettingsStore().write("COMMONDIALOGS", "VALUES", "FILENAME", "a.pty"));
        const QString key = settings_->registryKey() + QStringLiteral("\\COMMONDIALOGS\\VALUES");
        QVERIFY(registryText(key, QStringLiteral("FILENAME")));
        settings_.reset();
        QVERIFY(!registryText(key, QStringLiteral("FILENAME")));
        const QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"),
                                 QSettings::NativeFormat);
        QVERIFY(!software.childGroups().contains(key.section(u'\\', 2, 2)));
    }
#else
    // A later run of the program reads what this one wrote: the value is on
    // disk at once, in the user's configuration folder.
    void keepsValuesOnDiskPerApplication() {
        QVERIFY(platform::SettingsStore().write("COMMONDIALOGS", "VALUES", "FILENAMEPATH",
                                                "/games/a b.pty"));
        const QString file = settings_->filePath(QStringLiteral("Keldrath/COMMONDIALOGS.conf"));
        QVERIFY(QFile::exists(file));
        QSettings onDisk(file, QSettings::IniFormat);
        QCOMPARE(onDisk.value("VALUES/FILENAMEPATH").toString(), QStringLiteral("/games/a b.pty"));
    }

    // What stands in the way is named along with the file, so that the user
    // can put it right; nothing claims to be stored that is not. (These hold
    // for root too, who may write anywhere else.)
    void aWriteThatCannotReachTheDiskFailsSayingWhy_data() {
        QTest::addColumn<QString>("inTheWay");  // a file, or a folder when it ends in "/"
        QTest::addColumn<QString>("reason");    // %1: the folder of the settings file
        QTest::newRow("the configuration folder is a file")
            << ".config" << QStringLiteral("its folder %1 cannot be made");
        QTest::newRow("the program's settings folder is a file")
            << ".config/Keldrath" << QStringLiteral("its folder %1 cannot be made");
        QTest::newRow("the settings file is a folder")
            << ".config/Keldrath/COMMONDIALOGS.conf/"
            << QStringLiteral("a folder of that name is in the way");
    }

    void aWriteThatCannotReachTheDiskFailsSayingWhy() {
        QFETCH(QString, inTheWay);
        QFETCH(QString, reason);
        QTemporaryDir home;
        const QString blocker = home.filePath(inTheWay);
        QVERIFY(QDir().mkpath(inTheWay.endsWith(u'/') ? blocker : QFileInfo(blocker).path()));
        QFile file(blocker);
        QVERIFY(inTheWay.endsWith(u'/') || file.open(QIODevice::WriteOnly));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           home.filePath(QStringLiteral(".config")));
        const QString settingsFolder = home.filePath(QStringLiteral(".config/Keldrath"));

        const auto written =
            platform::SettingsStore().write("COMMONDIALOGS", "VALUES", "FILENAMEPATH", "/a.pty");

        QVERIFY(!written);
        const QString& shown = written.error().reason;
        const QString settingsFile = settingsFolder + QStringLiteral("/COMMONDIALOGS.conf");
        QVERIFY2(shown.contains(QDir::toNativeSeparators(settingsFile)), qPrintable(shown));
        const QString why = reason.contains(u"%1")
                                ? reason.arg(QDir::toNativeSeparators(settingsFolder))
                                : reason;
        QVERIFY2(shown.contains(why), qPrintable(shown));
    }

    // A test's own settings end with it: a later write must not bring its
    // removed folder back and leave it in the temporary folder.
    void isolationEndsWithTheTest() {
        const QString isolated = settings_->filePath(QString());
        settings_.reset();
        const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Keldrath"), QStringLiteral("COMMONDIALOGS"))
                                 .fileName();
        QVERIFY2(!file.startsWith(isolated), qPrintable(file));
        QVERIFY2(file.startsWith(QStandardPaths::writableLocation(
                     QStandardPaths::GenericConfigLocation)),
                 qPrintable(file));
    }
#endif

private:
    std::optional<test_support::IsolatedSettings> settings_;
};

ISOLATED_TEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
