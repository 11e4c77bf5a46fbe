#include "ui/save_dialog/answer_keys.h"

#include "platform/events.h"
#include "platform/file_system.h"
#include "platform/settings_store.h"

namespace answer_keys {
namespace {

// FILENAMEPATH, FILENAME, FILEPATH: always written in this order.
platform::MaybeFailure writeAll(platform::SettingsStore& settings, const QString& fullName,
                                const QString& name, const QString& folder) {
    platform::MaybeFailure first;
    const auto write = [&](const QString& key, const QString& value) {
        platform::letPendingEventsRun();
        auto failure = settings.write(kApplication, kSection, key, value);
        if (!first) {
            first = std::move(failure);
        }
    };
    write(kFullName, fullName);
    write(kName, name);
    write(kFolder, folder);
    platform::letPendingEventsRun();
    return first;
}

}  // namespace

QString fullName(const QString& folder, const QString& name) {
    return platform::withTrailingSeparator(folder) + name;
}

platform::MaybeFailure writeChosen(platform::SettingsStore& settings, const QString& folder,
                                   const QString& name) {
    return writeAll(settings, fullName(folder, name), name, platform::withTrailingSeparator(folder));
}

platform::MaybeFailure writeNothingChosen(platform::SettingsStore& settings) {
    return writeAll(settings, {}, {}, {});
}

}  // namespace answer_keys
