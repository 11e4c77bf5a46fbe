#include "platform/system/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "tests/support/isolated_settings.h"
#include "tests/support/test_main.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include "platform/system/settings_file.h"

#include <QLockFile>

#include <sys/file.h>
#include <sys/stat.h>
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
                     reinterpret_cast<const wchar_t*>(name.utf16()), RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return QString::fromWCharArray(value);
}
#else
// What a test puts where a settings file or its folder belongs.
enum class Blocker { File, Folder, Pipe, HugeFile };
}  // namespace
Q_DECLARE_METATYPE(Blocker)
namespace {

bool place(Blocker blocker, const QString& path) {
    switch (blocker) {
    case Blocker::File:
        return QFile(path).open(QIODevice::WriteOnly);
    case Blocker::Folder:
        return QDir().mkdir(path);
    case Blocker::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Blocker::HugeFile: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(88 * 1024 * 1024);
    }
    }
    return false;
}

bool stillThere(Blocker blocker, const QString& path) {
    const QFileInfo found(path);
    switch (blocker) {
    case Blocker::File:
        return found.isFile();
    case Blocker::Folder:
        return found.isDir();
    case Blocker::Pipe:
        return found.exists() && !found.isFile() && !found.isDir();
    case Blocker::HugeFile:
        return found.size() == 88 * 1024 * 1024;
    }
    return false;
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
    // can put it right; nothing claims to be stored that is not, nothing in
    // the way is changed, and nothing waits on it (a pipe would keep the
    // write and the read waiting for ever, a huge file costs seconds on
    // every write). (These hold for root too, who may write anywhere else.)
    void aWriteThatCannotReachTheDiskFailsSayingWhy_data() {
        QTest::addColumn<QString>("inTheWay");  // below the home folder
        QTest::addColumn<Blocker>("blocker");
        QTest::addColumn<QString>("reason");  // %1: the folder of the settings file
        const QString file = QStringLiteral(".config/Keldrath/COMMONDIALOGS.conf");
        QTest::newRow("the configuration folder is a file")
            << ".config" << Blocker::File << QStringLiteral("its folder %1 cannot be made");
        QTest::newRow("the program's settings folder is a file")
            << ".config/Keldrath" << Blocker::File
            << QStringLiteral("its folder %1 cannot be made");
        QTest::newRow("the settings file is a folder")
            << file << Blocker::Folder << QStringLiteral("a folder of that name is in the way");
        QTest::newRow("the settings file is a named pipe")
            << file << Blocker::Pipe << QStringLiteral("it is a named pipe, not a file");
        QTest::newRow("the settings file is huge")
            << file << Blocker::HugeFile
            << QStringLiteral("more than a settings file holds (1 MiB at most)");
        QTest::newRow("the settings file's lock is a named pipe")
            << file + QStringLiteral(".lock") << Blocker::Pipe
            << QStringLiteral("its lock %1/COMMONDIALOGS.conf.lock is a named pipe, not a file");
    }

    void aWriteThatCannotReachTheDiskFailsSayingWhy() {
        QFETCH(QString, inTheWay);
        QFETCH(Blocker, blocker);
        QFETCH(QString, reason);
        QTemporaryDir home;
        const QString blockerPath = home.filePath(inTheWay);
        QVERIFY(QDir().mkpath(QFileInfo(blockerPath).path()));
        QVERIFY(place(blocker, blockerPath));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        const QString settingsFolder = home.filePath(QStringLiteral(".config/Keldrath"));
        platform::SettingsStore store;

        const auto written = store.write("COMMONDIALOGS", "VALUES", "FILENAMEPATH", "/a.pty");

        QVERIFY(!written);
        const QString& shown = written.error().reason;
        const QString settingsFile = settingsFolder + QStringLiteral("/COMMONDIALOGS.conf");
        QVERIFY2(shown.contains(QDir::toNativeSeparators(settingsFile)), qPrintable(shown));
        const QString why =
            reason.contains(u"%1") ? reason.arg(QDir::toNativeSeparators(settingsFolder)) : reason;
        QVERIFY2(shown.contains(why), qPrintable(shown));
        QCOMPARE(store.read("COMMONDIALOGS", "VALUES", "FILENAMEPATH", "none"),
                 QStringLiteral("none"));
        QVERIFY(stillThere(blocker, blockerPath));
    }

    // A run killed while it wrote the settings leaves a lock that names no
    // owner (Qt makes it empty and fills it after): nobody holds it, and Qt
    // would wait 30 seconds for it to grow stale. A lock held by a live run
    // stays, whatever it holds.
    void aLockOnlyItsOwnerStillHoldsStays_data() {
        QTest::addColumn<QByteArray>("lockHolds");
        QTest::addColumn<bool>("held");
        QTest::newRow("empty, left by a killed run") << QByteArray() << false;
        QTest::newRow("naming no process") << QByteArray("-\n") << false;
        QTest::newRow("empty, being filled by its owner") << QByteArray() << true;
    }

    void aLockOnlyItsOwnerStillHoldsStays() {
        QFETCH(QByteArray, lockHolds);
        QFETCH(bool, held);
        const QString file = settings_->filePath(QStringLiteral("Keldrath/COMMONDIALOGS.conf"));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile lock(file + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        QCOMPARE(lock.write(lockHolds), lockHolds.size());
        QVERIFY(lock.flush());
        if (held) {  // as Qt holds it, from another open file of its own
            QVERIFY(::flock(lock.handle(), LOCK_EX | LOCK_NB) == 0);
        } else {
            lock.close();
        }

        platform::settings_file::removeAbandonedLock(file);

        QCOMPARE(QFileInfo::exists(lock.fileName()), held);
    }

    // A lock held by a live run of a Qt program names it; Qt itself knows
    // that it is held. Such a lock must stay too.
    void aLockNamingALiveOwnerStays() {
        const QString file = settings_->filePath(QStringLiteral("Keldrath/COMMONDIALOGS.conf"));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QLockFile live(file + QStringLiteral(".lock"));
        QVERIFY(live.tryLock(0));

        platform::settings_file::removeAbandonedLock(file);

        QVERIFY(QFileInfo::exists(file + QStringLiteral(".lock")));
    }

    // A run killed while Qt put a new settings file in place may leave
    // Qt's copy beside it, named after the file with six random letters:
    // names a player may give a copy of their own, so nothing beside the
    // settings file is removed, only the lock such a run left.
    void filesBesideTheSettingsFileStay_data() {
        QTest::addColumn<QString>("name");  // in the settings folder; a folder when it ends in "/"
        QTest::newRow("named as Qt names its copies") << "COMMONDIALOGS.conf.qWeRtY";
        QTest::newRow("the user's backup") << "COMMONDIALOGS.conf.Backup";
        QTest::newRow("in one case") << "COMMONDIALOGS.conf.backup";
        QTest::newRow("another file's copy") << "OTHER.conf.qWeRtY";
        QTest::newRow("a folder") << "COMMONDIALOGS.conf.qWeRtY/";
    }

    void filesBesideTheSettingsFileStay() {
        QFETCH(QString, name);
        const QString folder = settings_->filePath(QStringLiteral("Keldrath"));
        const QString leftover = folder + u'/' + name;
        QVERIFY(QDir().mkpath(name.endsWith(u'/') ? leftover : folder));
        QVERIFY(name.endsWith(u'/') || place(Blocker::File, leftover));
        QVERIFY(place(Blocker::File, folder + QStringLiteral("/COMMONDIALOGS.conf.lock")));

        QVERIFY(platform::SettingsStore().write("COMMONDIALOGS", "VALUES", "FILENAME", "a.pty"));

        QVERIFY(QFileInfo::exists(leftover));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/COMMONDIALOGS.conf.lock")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/COMMONDIALOGS.conf")));
    }

    // A test's own settings end with it: a later write must not bring its
    // removed folder back and leave it in the temporary folder.
    void isolationEndsWithTheTest() {
        const QString isolated = settings_->filePath(QString());
        settings_.reset();
        QVERIFY(platform::SettingsStore().write("COMMONDIALOGS", "VALUES", "FILENAME", "a.pty"));
        QVERIFY(!QFileInfo::exists(isolated));
    }
#endif

private:
    std::optional<test_support::IsolatedSettings> settings_;
};

ISOLATED_TEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
