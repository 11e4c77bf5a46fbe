#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <QUuid>
#endif

namespace test_support {

// Gives the user's settings a fresh, empty place while it lives, so that no
// test sees what another one stored, and no test reaches the user's own.
//
// On Linux they go to a folder of their own, made the user's configuration
// folder (XDG_CONFIG_HOME). Afterwards the one before comes back (the test
// runner's, per test): left pointing at the removed folder, a later write
// would bring it back and leave it behind.
//
// On Windows they live in the registry, which has no folder to point
// elsewhere: they are filed under an organization of their own, a registry
// key below HKEY_CURRENT_USER\Software that is removed afterwards.
class IsolatedSettings {
public:
#ifdef Q_OS_WIN
    IsolatedSettings()
        : before_(QCoreApplication::organizationName()),
          organization_(QStringLiteral("Keldrath test %1")
                            .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))) {
        QCoreApplication::setOrganizationName(organization_);
    }
    ~IsolatedSettings() {
        QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
            .remove(organization_);
        QCoreApplication::setOrganizationName(before_);
    }

    // The key the program's settings are filed under, as regedit names it.
    QString registryKey() const {
        return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + organization_;
    }

    // Whether nothing has been stored in the settings.
    bool isEmpty() const {
        return QSettings(registryKey(), QSettings::NativeFormat).allKeys().isEmpty();
    }
#else
    IsolatedSettings() : before_(qgetenv("XDG_CONFIG_HOME")) {
        // Filed under the program's organization, as the program files them.
        QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()));
    }
    ~IsolatedSettings() { qputenv("XDG_CONFIG_HOME", before_); }

    QString filePath(const QString& relative) const { return folder_.filePath(relative); }

    // Whether nothing has been stored in the settings.
    bool isEmpty() const {
        return QDir(folder_.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
#endif
    IsolatedSettings(const IsolatedSettings&) = delete;
    IsolatedSettings& operator=(const IsolatedSettings&) = delete;

private:
#ifdef Q_OS_WIN
    QString before_;
    QString organization_;
#else
    QByteArray before_;
    QTemporaryDir folder_;
#endif
};

}  // namespace test_support
