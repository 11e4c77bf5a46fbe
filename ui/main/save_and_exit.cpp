#include "ui/main/save_and_exit.h"

#include "party/party_file.h"
#include "party/party_model.h"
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
};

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
    explicit FailureHandler(platform::Services& services) : services_(services) {}

    // Uses up the handler.
    StartOver startOver() {
        if (!armed_) {
            return StartOver::UsedUp;
        }
        armed_ = false;
        platform::FileSystem& files = services_.files;
        const QString partiesFolder = platform::folderForParties(files.programFolder());
        const auto partiesEntered = files.setCurrentFolder(partiesFolder);
        if (partiesEntered) {
            return StartOver::Again;
        }
        const QString folder = shownPath(partiesFolder);
        const auto homeEntered = files.setCurrentFolder(files.homeFolder());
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
                        homeEntered.error().reason),
               kNotSaved);
        return StartOver::Impossible;
    }

    void report(const QString& message, const QString& title = kNotSaved) {
        reportNotSaved(services_.prompts, message, title);
    }

private:
    platform::Services& services_;
    bool armed_ = true;
};

std::expected<void, platform::Failure> enterFolder(platform::FileSystem& files,
                                                   const QString& folder) {
    if (auto made = files.makeDriveCurrent(folder); !made) {
        return made;
    }
    return files.setCurrentFolder(folder);
}

enum class StartFolder {
    PartyFilesFolder,  // the folder of the file the party belongs to
    Saves,             // the Saves folder beside the program's folder
};

// The folder of the file the party belongs to, when there is one and it is
// still there; else the Saves folder beside the program's folder.
std::expected<StartFolder, platform::Failure> enterStartFolder(platform::FileSystem& files,
                                                               const QString& partyFile) {
    if (!partyFile.isEmpty() && enterFolder(files, QFileInfo(partyFile).absolutePath())) {
        return StartFolder::PartyFilesFolder;
    }
    if (auto entered = enterFolder(files, platform::savesBeside(files.programFolder())); !entered) {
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

// Asks once, starting in the current folder, and writes the party under the
// name given: how that ended, or what went wrong in words for the user.
std::expected<SaveResult, platform::Failure> askAndWrite(platform::Services& services,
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
    const auto written = party::WritePartyFile(path, party);
    if (!written) {
        return std::unexpected(platform::Failure{
            cannotBeWritten(written.error()) +
            QStringLiteral("\n\nYour party is unchanged; choose another name or folder.")});
    }
    // Absolute: the process's current folder moves with the next save.
    return SaveResult{SaveOutcome::Written, platform::normalizedPath(path)};
}

}  // namespace

SaveResult AskAndSave(platform::Services& services, const AskFileName& askFileName,
                      const party::PartyModel& party, const QString& partyFile) {
    FailureHandler handler(services);
    const auto startFolder = enterStartFolder(services.files, partyFile);
    if (!startFolder && handler.startOver() == StartOver::Impossible) {
        return SaveResult{SaveOutcome::Failed, {}};
    }
    // The party's file's name belongs to its own folder: Enter there saves
    // the party back over it, and nowhere else may it go unnoticed.
    QString proposedName =
        startFolder == StartFolder::PartyFilesFolder ? QFileInfo(partyFile).fileName() : QString();
    while (true) {
        const auto attempt = askAndWrite(services, askFileName, party, proposedName);
        if (attempt) {
            return *attempt;
        }
        // Said before the question comes back from another folder, so that
        // the party never goes elsewhere without a word.
        handler.report(attempt.error().reason);
        if (handler.startOver() != StartOver::Again) {
            return SaveResult{SaveOutcome::Failed, {}};
        }
        proposedName.clear();
    }
}

SaveOutcome SaveAndExit(platform::Services& services, const AskFileName& askFileName,
                        const party::PartyModel& party, const QString& partyFile) {
    return AskAndSave(services, askFileName, party, partyFile).outcome;
}

SaveOutcome SaveInto(platform::ModalPrompts& prompts, const party::PartyModel& party,
                     const QString& file) {
    if (const auto written = party::WritePartyFile(file, party); !written) {
        reportNotSaved(prompts, cannotBeWritten(written.error()) +
                                    QStringLiteral("\n\nThe party stays on screen; Save As\u2026 "
                                                   "saves it under another name."));
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Written;
}

}  // namespace main_window
