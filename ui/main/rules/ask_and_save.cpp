#include "ui/main/rules/ask_and_save.h"

#include "party/party_file.h"
#include "party/party_model.h"
#include "platform/system/asking.h"
#include "platform/system/file_system.h"
#include "platform/system/folder_for_parties.h"
#include "platform/system/services.h"
#include "ui/errors/mod_error.h"

#include <QDir>
#include <QFileInfo>

namespace main_window {
namespace {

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

// How the failure handler's own step came out.
enum class StartOver {
    Again,       // a folder to start from is current; ask again
    UsedUp,      // the handler ran before; the failure ends the command
    Impossible,  // no folder to start from; the user has been told
    GivenUp,     // the user gave up waiting for a folder
};

using Entered = std::expected<void, platform::Failure>;

// Why a folder could not be entered; given up by the user, or not.
struct EnterFailure {
    platform::Failure failure;
    bool givenUp = false;
};

// Runs on a worker: may wait on a volume that does not answer.
Entered enterNow(platform::FileSystem files, const QString& folder) {
    if (auto made = files.makeDriveCurrent(folder); !made) {
        return made;
    }
    return files.setCurrentFolder(folder);
}

// A volume that did not answer, as the system's reason for a failure.
std::unexpected<platform::Failure> unanswered(const platform::NoAnswer& noAnswer) {
    return std::unexpected(platform::Failure{noAnswer.reason()});
}

template <typename Answer>
bool isGivenUp(const platform::Answered<Answer>& answer) {
    return !answer && answer.error().why == platform::NoAnswer::Why::GivenUp;
}

const QString kNotSaved = QStringLiteral("Party Not Saved");

void reportNotSaved(platform::ModalPrompts& prompts, const QString& message,
                    const QString& title = kNotSaved) {
    modError::ReportError(prompts, message, title, platform::MessageStyle::CriticalOk);
}

// A path as the user reads it: absolute, without "." or "..", with the
// system's separators.
QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(platform::normalizedPath(path));
}

// Before the first failure the command may start over once from the folder
// for parties (the program's folder, or the user's for an installed program),
// or, when that cannot be entered (deleted or renamed while the program runs),
// from the user's home folder; never from wherever the program happened to be
// started. After that a failure ends the command.
class FailureHandler {
public:
    FailureHandler(platform::Services& services, platform::WaitLook& look)
        : services_(services), look_(look) {}

    // Uses up the handler.
    StartOver startOver() {
        if (!armed_) {
            return StartOver::UsedUp;
        }
        armed_ = false;
        const platform::FileSystem& files = services_.files;
        // Made when missing, for an installed program: on the disk too.
        const auto parties = onDisk<std::pair<QString, Entered>>(files.programFolder(), [files] {
            const QString folder = platform::folderForParties(files.programFolder());
            return std::pair(folder, enterNow(files, folder));
        });
        if (isGivenUp(parties)) {
            return StartOver::GivenUp;
        }
        const QString partiesFolder = parties ? parties->first : files.programFolder();
        const Entered partiesEntered = parties ? parties->second : unanswered(parties.error());
        if (partiesEntered) {
            return StartOver::Again;
        }
        const QString folder = shownPath(partiesFolder);
        const auto homeEntered = enterFolder(files.homeFolder());
        if (!homeEntered && homeEntered.error().givenUp) {
            return StartOver::GivenUp;
        }
        if (homeEntered) {
            report(QStringLiteral("The folder\n%1\ncannot be opened: %2\n\n"
                                  "The save dialog starts in your home folder instead.")
                       .arg(folder, partiesEntered.error().reason),
                   QStringLiteral("Error Accessing Folder"));
            return StartOver::Again;
        }
        report(QStringLiteral("The save dialog has no folder to start in. Neither the "
                              "folder\n%1\n(%2)\nnor your home folder\n%3\n(%4)\n"
                              "can be opened.\n\nYour party has not been saved.")
                   .arg(folder, partiesEntered.error().reason, shownPath(files.homeFolder()),
                        homeEntered.error().failure.reason),
               kNotSaved);
        return StartOver::Impossible;
    }

    void report(const QString& message, const QString& title = kNotSaved) {
        reportNotSaved(services_.prompts, message, title);
    }

    // Runs `work` on the worker of `path`'s volume, the window waiting.
    template <typename Answer>
    platform::Answered<Answer> onDisk(const QString& path, std::function<Answer()> work) {
        return platform::ask<Answer>(services_.workers, path, std::move(work), look_);
    }

    // Makes `folder` the current folder, on its volume's worker.
    std::expected<void, EnterFailure> enterFolder(const QString& folder) {
        const auto entered = onDisk<Entered>(
            folder, [files = services_.files, folder] { return enterNow(files, folder); });
        if (!entered) {
            return std::unexpected(
                EnterFailure{unanswered(entered.error()).error(), isGivenUp(entered)});
        }
        if (!*entered) {
            return std::unexpected(EnterFailure{entered->error(), false});
        }
        return {};
    }

private:
    platform::Services& services_;
    platform::WaitLook& look_;
    bool armed_ = true;
};

enum class StartFolder {
    PartyFilesFolder,  // the folder of the file the party belongs to
    Saves,             // the Saves folder beside the program's folder
};

// The folder of the file the party belongs to, when there is one and it is
// still there (and answers); else the Saves folder beside the program's
// folder.
std::expected<StartFolder, EnterFailure> enterStartFolder(FailureHandler& handler,
                                                          const platform::FileSystem& files,
                                                          const QString& partyFile) {
    if (!partyFile.isEmpty()) {
        const auto entered = handler.enterFolder(QFileInfo(partyFile).absolutePath());
        if (entered) {
            return StartFolder::PartyFilesFolder;
        }
        if (entered.error().givenUp) {
            return std::unexpected(entered.error());
        }
    }
    if (auto entered = handler.enterFolder(platform::savesBeside(files.programFolder()));
        !entered) {
        return std::unexpected(entered.error());
    }
    return StartFolder::Saves;
}

// The first words of a report of a write that failed: the file and the
// system's reason.
QString cannotBeWritten(const party::WriteError& error) {
    return QStringLiteral("The party could not be saved as\n%1\n\n%2")
        .arg(shownPath(error.path), error.reason);
}

using Write = std::expected<void, party::WriteError>;

// Writes `party` into `path` on the worker of its volume, the window
// waiting as `look` says. Should the window stop waiting, the write goes on
// to its end there: into a file of its own, renamed over `path` only once
// whole, so that `path` never holds half a party.
platform::Answered<Write> writeOnDisk(platform::Services& services, platform::WaitLook& look,
                                      const party::PartyModel& party, const QString& path) {
    return platform::ask<Write>(
        services.workers, path, [path, party] { return party::WritePartyFile(path, party); }, look,
        QStringLiteral("Saving %1\u2026").arg(QFileInfo(path).fileName()));
}

// Why the write failed, a volume that did not answer included; nothing
// when it was written or given up.
std::optional<party::WriteError> writeFailure(const platform::Answered<Write>& written,
                                              const QString& path) {
    if (!written) {
        return isGivenUp(written)
                   ? std::nullopt
                   : std::optional(party::WriteError{path, written.error().reason()});
    }
    if (!*written) {
        return written->error();
    }
    return std::nullopt;
}

// Asks once, starting in the current folder, and writes the party under the
// name given: how that ended, or what went wrong in words for the user.
std::expected<SaveResult, platform::Failure> askAndWrite(platform::Services& services,
                                                         platform::WaitLook& look,
                                                         const AskFileName& askFileName,
                                                         const party::PartyModel& party,
                                                         const QString& proposedName) {
    const auto answer = askFileName(services.files.currentFolder(), party::partyFilePattern(),
                                    QStringLiteral("Save File"), proposedName);
    if (!answer) {
        return std::unexpected(
            platform::Failure{QStringLiteral("The save dialog could not be opened: %1\n\n"
                                             "Your party has not been saved.")
                                  .arg(answer.error().reason)});
    }
    const QString fileName = withoutOuterSpaces(*answer);
    if (fileName.isEmpty()) {
        return SaveResult{SaveOutcome::Cancelled, {}};
    }
    const QString path = party::withPartyFileExtension(fileName);
    const auto written = writeOnDisk(services, look, party, path);
    if (const auto failure = writeFailure(written, path)) {
        return std::unexpected(platform::Failure{
            cannotBeWritten(*failure) +
            QStringLiteral("\n\nYour party is unchanged; choose another name or folder.")});
    }
    if (isGivenUp(written)) {
        return SaveResult{SaveOutcome::Cancelled, {}};
    }
    // Absolute: the process's current folder moves with the next save.
    return SaveResult{SaveOutcome::Written, platform::normalizedPath(path)};
}

// How the command ends when it cannot start over; nothing when it asks
// again.
std::optional<SaveOutcome> endOf(StartOver startOver) {
    switch (startOver) {
    case StartOver::Again:
        break;
    case StartOver::GivenUp:
        return SaveOutcome::Cancelled;
    case StartOver::UsedUp:
    case StartOver::Impossible:
        return SaveOutcome::Failed;
    }
    return std::nullopt;
}

}  // namespace

SaveResult AskAndSave(platform::Services& services, platform::WaitLook& look,
                      const AskFileName& askFileName, const party::PartyModel& party,
                      const QString& partyFile) {
    FailureHandler handler(services, look);
    const auto startFolder = enterStartFolder(handler, services.files, partyFile);
    if (!startFolder) {
        if (startFolder.error().givenUp) {
            return SaveResult{SaveOutcome::Cancelled, {}};
        }
        if (const auto end = endOf(handler.startOver())) {
            return SaveResult{*end, {}};
        }
    }
    // The party's file's name belongs to its own folder: Enter there saves
    // the party back over it, and nowhere else may it go unnoticed.
    QString proposedName =
        startFolder == StartFolder::PartyFilesFolder ? QFileInfo(partyFile).fileName() : QString();
    while (true) {
        const auto attempt = askAndWrite(services, look, askFileName, party, proposedName);
        if (attempt) {
            return *attempt;
        }
        // Said before the question comes back from another folder, so that
        // the party never goes elsewhere without a word.
        handler.report(attempt.error().reason);
        if (const auto end = endOf(handler.startOver())) {
            return SaveResult{*end, {}};
        }
        proposedName.clear();
    }
}

SaveOutcome SaveInto(platform::Services& services, platform::WaitLook& look,
                     const party::PartyModel& party, const QString& file) {
    const auto written = writeOnDisk(services, look, party, file);
    if (const auto failure = writeFailure(written, file)) {
        reportNotSaved(services.prompts,
                       cannotBeWritten(*failure) +
                           QStringLiteral("\n\nThe party stays on screen; Save As\u2026 "
                                          "saves it under another name."));
        return SaveOutcome::Failed;
    }
    return isGivenUp(written) ? SaveOutcome::Cancelled : SaveOutcome::Written;
}

}  // namespace main_window
