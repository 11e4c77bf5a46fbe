#include "ui/save_dialog/rules/disk_questions.h"

#include "platform/system/asking.h"
#include "platform/system/drives.h"
#include "platform/system/file_system.h"
#include "platform/system/folder_reader.h"
#include "platform/system/services.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>

namespace save_dialog {

using platform::Failure;
using Clock = platform::Reply::Clock;

namespace {

using namespace std::chrono_literals;

// The program's limit: a question waits in turn behind what the volume's
// worker is doing already (the reading of a big folder, say), and a busy
// machine must not make a healthy disk look dead.
constexpr auto kAnswerWait = platform::kAnswerLimit;

std::chrono::milliseconds leftUntil(Clock::time_point deadline) {
    return std::max(0ms, std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()));
}

Failure doesNotAnswer(const QString& path) {
    return Failure{QStringLiteral("%1 does not answer.").arg(QDir::toNativeSeparators(path))};
}

}  // namespace

DiskQuestions::DiskQuestions(platform::Services& services) : services_(services) {}

std::expected<void, Failure> DiskQuestions::checkDriveReady(const QString& root) {
    if (auto there = services_.drives.checkStillThere(root); !there) {
        return there;
    }
    const auto readable = platform::ask<std::expected<void, Failure>>(
        services_.workers, root, [root] { return platform::Drives::checkReadable(root); },
        kAnswerWait);
    if (!readable) {
        return std::unexpected(platform::Drives::notAnswering(root));
    }
    return *readable;
}

QString DiskQuestions::currentFolderOf(const QString& root) {
    const QString remembered = services_.drives.rememberedFolderOf(root);
    return platform::ask<QString>(
               services_.workers, root,
               [remembered, root] {
                   return platform::Drives::nearestExistingFolder(remembered, root);
               },
               kAnswerWait)
        .value_or(remembered);
}

std::optional<platform::PathKind> DiskQuestions::kindOf(const QString& path) {
    const auto deadline = Clock::now() + kAnswerWait;
    const auto target = leadsOnto(path, deadline);
    if (!target) {
        return std::nullopt;
    }
    const auto kind = platform::ask<platform::PathKind>(
        services_.workers, *target, [at = *target] { return platform::kindOfNow(at); },
        leftUntil(deadline));
    return kind ? std::optional(*kind) : std::nullopt;
}

std::expected<void, Failure> DiskQuestions::checkCanRead(const QString& folder) {
    const auto deadline = Clock::now() + kAnswerWait;
    const auto target = leadsOnto(folder, deadline);
    if (!target) {
        return std::unexpected(doesNotAnswer(folder));
    }
    // The system's reason names the folder as the user knows it.
    const auto readable = platform::ask<std::expected<void, Failure>>(
        services_.workers, *target,
        [folder] { return platform::folder_reader::checkCanRead(folder); }, leftUntil(deadline));
    if (!readable) {
        return std::unexpected(doesNotAnswer(folder));
    }
    return *readable;
}

std::expected<void, Failure> DiskQuestions::createFolder(const QString& path) {
    const auto deadline = Clock::now() + kAnswerWait;
    // Where its parent leads: the new folder lies on that volume.
    const QString parent = QFileInfo(path).path();
    const auto parentTarget = leadsOnto(parent, deadline);
    if (!parentTarget) {
        return std::unexpected(doesNotAnswer(parent));
    }
    const auto created = platform::ask<std::expected<void, Failure>>(
        services_.workers, *parentTarget,
        [&files = services_.files, path] { return files.createFolder(path); }, leftUntil(deadline));
    if (!created) {
        return std::unexpected(doesNotAnswer(parent));
    }
    return *created;
}

bool DiskQuestions::readFolder(
    const QString& folder,
    std::function<void(const platform::VolumeWorkers::LetBriefWorkRun&)> read) {
    return services_.workers.runPausable(leadsTo_.value(folder, folder),
                                         Clock::now() + platform::kAnswerLimit, std::move(read));
}

std::optional<QString> DiskQuestions::leadsOnto(const QString& path, Clock::time_point deadline) {
    const auto target = platform::ask<QString>(
        services_.workers, path, [path] { return platform::leadsOnto(path); }, leftUntil(deadline));
    if (!target) {
        return std::nullopt;
    }
    leadsTo_.insert(path, *target);
    return *target;
}

}  // namespace save_dialog
