#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace testing {

// Points the user's settings at a fresh, empty folder while it lives, so that
// no test sees what another one stored.
class IsolatedSettings {
public:
    IsolatedSettings() {
        // Filed under the program's organization, as the program files them:
        // QSettings counts a store without one as failing to write.
        QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }

    QString filePath(const QString& relative) const { return folder_.filePath(relative); }

private:
    QTemporaryDir folder_;
};

}  // namespace testing
