#include "ui/save_dialog/answer_keys.h"

#include "platform/events.h"
#include "platform/file_system.h"
#include "platform/settings_store.h"

namespace answer_keys {
namespace {

// FILENAMEPATH, FILENAME, FILEPATH: always written in this order.
void writeAll(platform::SettingsStore& settings, const QString& fullName, const QString& name,
              const QString& folder) {
    platform::letPendingEventsRun();
    settings.write(kApplication, kSection, kFullName, fullName);
    platform::letPendingEventsRun();
    settings.write(kApplication, kSection, kName, name);
    platform::letPendingEventsRun();
    settings.write(kApplication, kSection, kFolder, folder);
    platform::letPendingEventsRun();
}

}  // namespace

void writeChosen(platform::SettingsStore& settings, const QString& folder, const QString& name) {
    const QString folderWithSeparator = platform::withTrailingSeparator(folder);
    writeAll(settings, folderWithSeparator + name, name, folderWithSeparator);
}

void writeNothingChosen(platform::SettingsStore& settings) {
    writeAll(settings, {}, {}, {});
}

QString readChosenFullName(const platform::SettingsStore& settings) {
    return settings.read(kApplication, kSection, kFullName, QString());
}

}  // namespace answer_keys
