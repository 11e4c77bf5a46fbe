#include "platform/system/settings_store.h"

#include "platform/system/window_thread.h"

#ifndef Q_OS_WIN
#include "platform/system/settings_file.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

#ifdef Q_OS_WIN
QSettings storeFor(const QString& application) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QCoreApplication::organizationName(), application);
}

// As QSettings names the key, from the names alone.
QString settingsKeyOf(const QString& application) {
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\%1\\%2")
        .arg(QCoreApplication::organizationName(), application);
}
#else
// Where QSettings files the application's settings by default, named here
// so that the file can be looked at before QSettings opens it. Only this
// file is read: the organization's and the system's, which QSettings reads
// too by default, have nothing for the program.
QString settingsFileOf(const QString& application) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           QCoreApplication::organizationName() + u'/' + application + QStringLiteral(".conf");
}

QSettings storeFor(const QString& application) {
    return QSettings(settingsFileOf(application), QSettings::IniFormat);
}
#endif

QString entry(const QString& section, const QString& key) {
    return section + u'/' + key;
}

// Where the values are kept, as the user would look for them, from what
// QSettings calls its file name.
QString placeOf(const QString& fileName) {
#ifdef Q_OS_WIN
    // QSettings names the registry key with a leading backslash.
    QString key = fileName;
    if (key.startsWith(u'\\')) {
        key.remove(0, 1);
    }
    return QStringLiteral("The registry key\n%1\n").arg(key);
#else
    return QStringLiteral("The settings file\n%1\n").arg(QDir::toNativeSeparators(fileName));
#endif
}

Failure notWritten(const QString& fileName, const QString& why) {
    return Failure{placeOf(fileName) + QStringLiteral("cannot be written: %1.").arg(why)};
}

// QSettings only says that it could not write the file; the file system
// tells why, checked the way QSettings goes: the folder, then the file.
QString whyNotWritten([[maybe_unused]] const QString& fileName) {
#ifdef Q_OS_WIN
    return QStringLiteral("the registry refused the value");  // not a file
#else
    const QFileInfo file(fileName);
    const QString folder = file.absolutePath();
    std::error_code error;
    std::filesystem::create_directories(folder.toStdU16String(), error);
    if (error) {
        return QStringLiteral("its folder %1 cannot be made (%2)")
            .arg(QDir::toNativeSeparators(folder), QString::fromStdString(error.message()));
    }
    if (file.exists()) {
        QFile existing(fileName);
        if (!existing.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
            return existing.errorString();
        }
    } else {
        // A file of its own beside it, removed again: nothing is left behind.
        QTemporaryFile beside(fileName);
        if (!beside.open()) {
            return beside.errorString();
        }
    }
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() <= 0) {
        return QStringLiteral("the disk is full");
    }
    return QStringLiteral("the system refused to write it");
#endif
}

}  // namespace

QString SettingsStore::read(const QString& application, const QString& section, const QString& key,
                            const QString& fallback) const {
    expectOffWindowThread("Reading a setting");
#ifndef Q_OS_WIN
    if (!settings_file::checkUsable(settingsFileOf(application))) {
        return fallback;
    }
#endif
    return storeFor(application).value(entry(section, key), fallback).toString();
}

std::expected<void, Failure> SettingsStore::write(const QString& application,
                                                  const QString& section, const QString& key,
                                                  const QString& value) {
    expectOffWindowThread("Writing a setting");
#ifndef Q_OS_WIN
    const QString file = settingsFileOf(application);
    if (auto usable = settings_file::checkUsable(file); !usable) {
        return std::unexpected(notWritten(file, usable.error().reason));
    }
    settings_file::removeAbandonedLock(file);
#endif
    QSettings store = storeFor(application);
    store.setValue(entry(section, key), value);
    store.sync();  // another run may read it next; do not wait for exit
    // A format error only means the old file could not be parsed in full;
    // the new one has been written all the same.
    if (store.status() != QSettings::AccessError) {
        return {};
    }
    return std::unexpected(notWritten(store.fileName(), whyNotWritten(store.fileName())));
}

QString SettingsStore::volumePath(const QString& application) const {
#ifdef Q_OS_WIN
    Q_UNUSED(application);
    return QDir::homePath();
#else
    return settingsFileOf(application);
#endif
}

Failure SettingsStore::notWrittenFor(const QString& application, const QString& why) const {
#ifdef Q_OS_WIN
    return notWritten(settingsKeyOf(application), why);
#else
    return notWritten(settingsFileOf(application), why);
#endif
}

}  // namespace platform
