#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace test_support {

// Points the user's settings at a fresh, empty folder while it lives, so that
// no test sees what another one stored. Afterwards they go back to the usual
// configuration folder (which the test runner sets per test): left pointing at
// the removed folder, a later write would bring it back and leave it behind.
class IsolatedSettings {
public:
    IsolatedSettings() {
        // Filed under the program's organization, as the program files them:
        // QSettings counts a store without one as failing to write.
        QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }
    ~IsolatedSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    IsolatedSettings(const IsolatedSettings&) = delete;
    IsolatedSettings& operator=(const IsolatedSettings&) = delete;

    QString filePath(const QString& relative) const { return folder_.filePath(relative); }

private:
    QTemporaryDir folder_;
};

}  // namespace test_support
