#pragma once

#include "platform/system/failure.h"
#include "ui/main/rules/discard_question.h"

#include <QString>

#include <expected>
#include <functional>
#include <optional>

namespace platform {
struct Services;
class WaitLook;
}  // namespace platform

namespace main_window {

class PartyDocument;

// Asks for a file to open, starting in the given folder: the full name
// chosen (empty when cancelled) or why the question failed.
using AskFileToOpen =
    std::function<std::expected<QString, platform::Failure>(const QString& startFolder)>;

enum class OpenOutcome {
    Opened,   // the file's party is on screen
    Kept,     // the user chose no file, or to keep the changes on screen
    Refused,  // the user was told why; the party on screen is as it was
};

// Opening a party file into the document, whose history starts afresh with
// it. Before changes to the party on screen would be lost it asks whether to
// save them first, asking for the name as `askFileName` does when the party
// has no file yet (DiscardQuestion); it reads
// the file strictly and opens its party, or says why not. The party then
// belongs to the file opened: the next save starts there. Opening writes
// nothing. The file is read, and the folders looked at, on the workers of
// their volumes while the window waits as its look says; one that does not
// answer within 3 seconds is refused in those words.
class PartyOpener {
public:
    PartyOpener(platform::Services& services, PartyDocument& document, platform::WaitLook& look,
                AskFileName askFileName);

    // Asks for the file, starting where a save would start.
    OpenOutcome openChosen(const AskFileToOpen& askFile);
    // A file named on the command line or dropped on the window.
    OpenOutcome open(const QString& path);

private:
    bool mayReplaceTheParty();
    OpenOutcome read(const QString& path);
    // Empty when the user gave up waiting for it.
    std::optional<QString> startFolder();
    void refuse(const QString& message);

    platform::Services& services_;
    PartyDocument& document_;
    platform::WaitLook& look_;
    DiscardQuestion question_;
};

}  // namespace main_window
