#pragma once

#include <QString>

#include <vector>

namespace platform {

// One argument the program was started with, as text.
struct ProgramArgument {
    QString text;
    // False when the system's bytes make no text that names them again (on
    // Linux, a file name that is not valid UTF-8 or starts with a byte order
    // mark): `text` then shows it, with U+FFFD for what is not, and names no
    // file.
    bool exact = true;
};

// The arguments after the program's own name, read without an application
// object: on Windows from the command line as text, elsewhere from `argv`
// as the system encodes file names.
std::vector<ProgramArgument> programArguments(int argc, char* argv[]);

}  // namespace platform
