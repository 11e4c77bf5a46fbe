#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace testing {

// Points the user's settings at a fresh, empty folder while it lives, so that
// no test sees what another one stored.
class IsolatedSettings {
public:
    IsolatedSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }

    QString filePath(const QString& relative) const { return folder_.filePath(relative); }

private:
    QTemporaryDir folder_;
};

}  // namespace testing
