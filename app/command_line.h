#pragma once

#include "platform/system/program_arguments.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace platform {
class ModalPrompts;
}

namespace command_line {

// Start the window, opening the party file given, if any.
struct Start {
    std::optional<QString> file;
    // Why the file given cannot be opened, said before trying: its name
    // cannot be passed on. The window starts with the usual party then.
    std::optional<QString> refusal;
};

// Answer in words and end: help, the version, or what is wrong with the
// command line followed by the help.
struct Answer {
    QString text;
    bool usageError = false;
    // For a usage error, what is wrong, without the help: a box says it
    // with one line of usage.
    QString problem{};
    int exitCode() const { return usageError ? 2 : 0; }
};

// Tell the desktop's shell that file types changed, and end at once: for
// the Windows installer, once it has written the party file type. Windows
// builds only; hidden from the help.
struct AnnounceFileTypes {};

using Request = std::variant<Start, Answer, AnnounceFileTypes>;

// Reads the arguments after the program's name, past the options
// QApplication takes itself. Needs no application object, so that every
// answer comes without a display.
Request read(const std::vector<platform::ProgramArgument>& arguments);

// On a terminal: help and version on standard output, usage errors on
// standard error. Returns the exit code.
int printAnswer(const Answer& answer);

// In a box, for a desktop program without a terminal (Windows): a usage
// error says what is wrong and one line of usage. Returns the exit code.
int showAnswer(const Answer& answer, platform::ModalPrompts& prompts);

}  // namespace command_line
