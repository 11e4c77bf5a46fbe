#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QSettings>

namespace platform {
namespace {

QSettings storeFor(const QString& application) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QCoreApplication::organizationName(), application);
}

QString entry(const QString& section, const QString& key) {
    return section + u'/' + key;
}

}  // namespace

QString SettingsStore::read(const QString& application, const QString& section,
                            const QString& key, const QString& fallback) const {
    return storeFor(application).value(entry(section, key), fallback).toString();
}

void SettingsStore::write(const QString& application, const QString& section,
                          const QString& key, const QString& value) {
    QSettings store = storeFor(application);
    store.setValue(entry(section, key), value);
    store.sync();  // another run may read it next; do not wait for exit
}

}  // namespace platform
