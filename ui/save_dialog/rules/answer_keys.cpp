#include "ui/save_dialog/rules/answer_keys.h"

#include "platform/system/asking.h"
#include "platform/system/events.h"
#include "platform/system/file_system.h"
#include "platform/system/services.h"
#include "platform/system/settings_store.h"

#include <QDir>

namespace save_dialog::answer_keys {
namespace {

using Written = std::expected<void, platform::Failure>;

// FILENAMEPATH, FILENAME, FILEPATH: always written in this order, on the
// worker of the settings' volume.
Written writeAll(platform::Services& services, const QString& fullName, const QString& name,
                 const QString& folder) {
    platform::SettingsStore& settings = services.settings;
    platform::letPendingEventsRun();
    const auto written = platform::ask<Written>(
        services.workers, settings.volumePath(kApplication),
        [settings, fullName, name, folder]() mutable {
            Written allWritten;
            for (const auto& [key, value] : {std::pair(kFullName, fullName), std::pair(kName, name),
                                             std::pair(kFolder, folder)}) {
                auto keyWritten = settings.write(kApplication, kSection, key, value);
                if (allWritten && !keyWritten) {
                    allWritten = std::move(keyWritten);
                }
            }
            return allWritten;
        });
    platform::letPendingEventsRun();
    if (!written) {
        return std::unexpected(settings.notWrittenFor(kApplication, written.error().reason()));
    }
    return *written;
}

}  // namespace

QString fullName(const QString& folder, const QString& name) {
    return platform::withTrailingSeparator(folder) + name;
}

// Stored as the user's system writes paths (backslashes on Windows), for
// whoever reads the keys; the name is stored as typed.
std::expected<void, platform::Failure> writeChosen(platform::Services& services,
                                                   const QString& folder, const QString& name) {
    return writeAll(services, QDir::toNativeSeparators(fullName(folder, name)), name,
                    QDir::toNativeSeparators(platform::withTrailingSeparator(folder)));
}

std::expected<void, platform::Failure> writeNothingChosen(platform::Services& services) {
    return writeAll(services, {}, {}, {});
}

}  // namespace save_dialog::answer_keys
