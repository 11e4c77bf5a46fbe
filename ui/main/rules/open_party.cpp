#include "ui/main/rules/open_party.h"

#include "party/party_reader.h"
#include "platform/system/asking.h"
#include "platform/system/file_system.h"
#include "platform/system/folder_for_parties.h"
#include "platform/system/modal_prompts.h"
#include "platform/system/services.h"
#include "ui/errors/mod_error.h"
#include "ui/main/rules/party_document.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace main_window {
namespace {

const QString kNotOpened = QStringLiteral("Party Not Opened");

bool isGivenUp(const platform::NoAnswer& noAnswer) {
    return noAnswer.why == platform::NoAnswer::Why::GivenUp;
}

}  // namespace

PartyOpener::PartyOpener(platform::Services& services, PartyDocument& document,
                         platform::WaitLook& look, AskFileName askFileName)
    : services_(services),
      document_(document),
      look_(look),
      question_(services, document, look, std::move(askFileName)) {}

OpenOutcome PartyOpener::openChosen(const AskFileToOpen& askFile) {
    if (!mayReplaceTheParty()) {
        return OpenOutcome::Kept;
    }
    const std::optional<QString> start = startFolder();
    if (!start) {
        return OpenOutcome::Kept;
    }
    const auto chosen = askFile(*start);
    if (!chosen) {
        refuse(QStringLiteral("The open dialog could not be shown: %1").arg(chosen.error().reason));
        return OpenOutcome::Refused;
    }
    if (chosen->isEmpty()) {
        return OpenOutcome::Kept;
    }
    return read(*chosen);
}

OpenOutcome PartyOpener::open(const QString& path) {
    if (!mayReplaceTheParty()) {
        return OpenOutcome::Kept;
    }
    return read(path);
}

bool PartyOpener::mayReplaceTheParty() {
    return !document_.changed() ||
           question_.mayReplace(QStringLiteral("Discard the changes to the party on screen?"),
                                QStringLiteral("Open Party"));
}

OpenOutcome PartyOpener::read(const QString& path) {
    // Absolute now: the process's current folder moves when a party is saved.
    const QString file = platform::normalizedPath(path);
    using Read = std::expected<party::PartyModel, party::ReadError>;
    const platform::Answered<Read> answer = platform::ask<Read>(
        services_.workers, file, [file] { return party::ReadPartyFile(file); }, look_,
        QStringLiteral("Opening %1\u2026").arg(QFileInfo(file).fileName()));
    if (!answer && isGivenUp(answer.error())) {
        return OpenOutcome::Kept;
    }
    const QString why = !answer    ? answer.error().reason()
                        : !*answer ? answer->error().reason
                                   : QString();
    if (!why.isEmpty()) {
        refuse(
            QStringLiteral("%1\ncannot be opened: %2.").arg(QDir::toNativeSeparators(file), why));
        return OpenOutcome::Refused;
    }
    const auto& party = *answer;
    document_.open(file, *party);
    return OpenOutcome::Opened;
}

// Where a save would start: the party's file's folder, the Saves folder
// beside the program's folder, the folder for parties; looked for, never made.
// Each is looked for on the worker of its volume; one that does not answer
// is passed over.
std::optional<QString> PartyOpener::startFolder() {
    const platform::FileSystem& files = services_.files;
    const QString& partyFile = document_.path();
    const QString programFolder = files.programFolder();
    // Each with the folder whose volume holds it, and the way to find it.
    const std::initializer_list<std::pair<QString, std::function<QString()>>> candidates{
        {QFileInfo(partyFile).absolutePath(),
         [partyFile] {
             return partyFile.isEmpty() ? QString() : QFileInfo(partyFile).absolutePath();
         }},
        {programFolder, [programFolder] { return platform::savesBeside(programFolder); }},
        {programFolder,
         [programFolder] { return platform::existingFolderForParties(programFolder); }},
    };
    for (const auto& [volumeOf, folderNow] : candidates) {
        const auto there = platform::ask<QString>(
            services_.workers, volumeOf,
            [folderNow] {
                const QString folder = folderNow();
                return !folder.isEmpty() && QFileInfo(folder).isDir()
                           ? platform::normalizedPath(folder)
                           : QString();
            },
            look_);
        if (!there && isGivenUp(there.error())) {
            return std::nullopt;
        }
        if (there && !there->isEmpty()) {
            return *there;
        }
    }
    return files.homeFolder();
}

void PartyOpener::refuse(const QString& message) {
    modError::ReportError(services_.prompts,
                          message + QStringLiteral("\n\nThe party on screen is unchanged."),
                          kNotOpened, platform::MessageStyle::CriticalOk);
}

}  // namespace main_window
