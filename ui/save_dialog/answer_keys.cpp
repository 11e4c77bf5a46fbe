#include "ui/save_dialog/answer_keys.h"

#include "platform/system/events.h"
#include "platform/system/file_system.h"
#include "platform/system/settings_store.h"

#include <QDir>

namespace save_dialog::answer_keys {
namespace {

// FILENAMEPATH, FILENAME, FILEPATH: always written in this order.
std::expected<void, platform::Failure> writeAll(platform::SettingsStore& settings,
                                                const QString& fullName, const QString& name,
                                                const QString& folder) {
    std::expected<void, platform::Failure> allWritten;
    const auto write = [&](const QString& key, const QString& value) {
        platform::letPendingEventsRun();
        auto written = settings.write(kApplication, kSection, key, value);
        if (allWritten && !written) {
            allWritten = std::move(written);
        }
    };
    write(kFullName, fullName);
    write(kName, name);
    write(kFolder, folder);
    platform::letPendingEventsRun();
    return allWritten;
}

}  // namespace

QString fullName(const QString& folder, const QString& name) {
    return platform::withTrailingSeparator(folder) + name;
}

// Stored as the user's system writes paths (backslashes on Windows), for
// whoever reads the keys; the name is stored as typed.
std::expected<void, platform::Failure> writeChosen(platform::SettingsStore& settings,
                                                   const QString& folder, const QString& name) {
    return writeAll(settings, QDir::toNativeSeparators(fullName(folder, name)), name,
                    QDir::toNativeSeparators(platform::withTrailingSeparator(folder)));
}

std::expected<void, platform::Failure> writeNothingChosen(platform::SettingsStore& settings) {
    return writeAll(settings, {}, {}, {});
}

}  // namespace save_dialog::answer_keys
