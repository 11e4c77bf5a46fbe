#include "ui/save_dialog/disk_questions.h"

#include "platform/system/drives.h"
#include "platform/system/events.h"
#include "platform/system/folder_reader.h"
#include "platform/system/services.h"

#include <QDir>

#include <chrono>
#include <future>

namespace save_dialog {

using platform::Failure;

namespace {

using namespace std::chrono_literals;

// As long as a drive the user picks may take to show it is there.
constexpr auto kAnswerWait = 1s;

// INTERIM: replaced by the program's per-volume workers.
template <typename Answer>
std::optional<Answer> awaitAnswer(std::function<Answer()> question) {
    const std::shared_future<Answer> answer =
        platform::answerOnThreadOfItsOwn<Answer>(std::move(question));
    const bool answered = platform::waitLettingWindowsPaint(
        [&answer](std::chrono::milliseconds slice) {
            return answer.wait_for(slice) == std::future_status::ready;
        },
        std::chrono::steady_clock::now() + kAnswerWait);
    if (!answered) {
        return std::nullopt;
    }
    return answer.get();
}

}  // namespace

DiskQuestions::DiskQuestions(platform::Services& services)
    : services_(services), linkTargets_(std::make_shared<platform::PathKinds>()) {}

std::expected<void, Failure> DiskQuestions::checkDriveReady(const QString& root) {
    if (auto there = services_.drives.checkStillThere(root); !there) {
        return there;
    }
    const auto readable = awaitAnswer<std::expected<void, Failure>>(
        [root] { return platform::Drives::checkReadable(root); });
    if (!readable) {
        return std::unexpected(platform::Drives::notAnswering(root));
    }
    return *readable;
}

QString DiskQuestions::currentFolderOf(const QString& root) {
    const QString remembered = services_.drives.rememberedFolderOf(root);
    return awaitAnswer<QString>([remembered, root] {
               return platform::Drives::nearestExistingFolder(remembered, root);
           })
        .value_or(remembered);
}

std::optional<platform::PathKind> DiskQuestions::kindOf(const QString& path) {
    return awaitAnswer<platform::PathKind>([path] { return platform::kindOfNow(path); });
}

std::expected<void, Failure> DiskQuestions::checkCanRead(const QString& folder) {
    const auto readable = awaitAnswer<std::expected<void, Failure>>(
        [folder] { return platform::folder_reader::checkCanRead(folder); });
    if (!readable) {
        return std::unexpected(
            Failure{QStringLiteral("%1 does not answer.").arg(QDir::toNativeSeparators(folder))});
    }
    return *readable;
}

void DiskQuestions::readFolder(const QString&, std::function<void()> read) {
    platform::answerOnThreadOfItsOwn<bool>([read = std::move(read)] {
        read();
        return true;
    });
}

}  // namespace save_dialog
