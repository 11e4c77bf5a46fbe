#include "ui/main/save_and_exit.h"

#include "party/party_file.h"
#include "party/party_model.h"
#include "platform/file_system.h"
#include "platform/services.h"
#include "ui/errors/mod_error.h"

#include <QDir>

namespace {

const QString kExtension = QStringLiteral(".pty");

// Only spaces, as a typed name may end in them; other white space is kept.
QString withoutOuterSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text.at(first) == u' ') {
        ++first;
    }
    while (end > first && text.at(end - 1) == u' ') {
        --end;
    }
    return text.sliced(first, end - first);
}

QString withPartyExtension(const QString& fileName) {
    return fileName.right(kExtension.size()).toLower() == kExtension ? fileName
                                                                      : fileName + kExtension;
}

// Before the first failure the command may start over once from the
// program's folder; after that a failure ends the command and is shown.
class FailureHandler {
public:
    explicit FailureHandler(platform::Services& services) : services_(services) {}

    // Uses up the handler: true when the command may start over.
    bool startOver() {
        if (!armed_) {
            return false;
        }
        armed_ = false;
        return !services_.files.setCurrentFolder(services_.files.programFolder()).has_value();
    }

    void report(const QString& message) {
        modError::ReportError(services_.prompts, message, QStringLiteral("Party Not Saved"),
                              platform::MessageStyle::CriticalOk);
    }

private:
    platform::Services& services_;
    bool armed_ = true;
};

platform::MaybeFailure enterSavesFolder(platform::FileSystem& files) {
    if (auto failure = files.makeDriveCurrent(files.programFolder())) {
        return failure;
    }
    return files.setCurrentFolder(files.programFolder() + QStringLiteral("/../Saves"));
}

}  // namespace

SaveOutcome SaveAndExit(platform::Services& services, const AskFileName& askFileName,
                        party::PartyModel& model, const CopyEntries& copyEntries) {
    FailureHandler handler(services);
    if (enterSavesFolder(services.files)) {
        handler.startOver();
    }
    while (true) {
        const auto answer = askFileName(services.files.currentFolder(), QStringLiteral("*.pty"),
                                        QStringLiteral("Save File"));
        if (!answer.ok()) {
            if (handler.startOver()) {
                continue;
            }
            handler.report(QStringLiteral("The save dialog could not be opened: %1\n\n"
                                          "Your party has not been saved.")
                               .arg(answer.failure().reason));
            return SaveOutcome::Failed;
        }
        const QString fileName = withoutOuterSpaces(answer.value());
        if (fileName.isEmpty()) {
            return SaveOutcome::Cancelled;
        }
        const QString path = withPartyExtension(fileName);
        copyEntries(model);
        const auto error = party::WritePartyFile(path, model);
        if (!error) {
            return SaveOutcome::Written;
        }
        if (handler.startOver()) {
            continue;
        }
        handler.report(QStringLiteral("The party could not be saved as\n%1\n\n%2\n\n"
                                      "Your party is unchanged; choose another name or folder.")
                           .arg(QDir::toNativeSeparators(error->path), error->reason));
        return SaveOutcome::Failed;
    }
}
