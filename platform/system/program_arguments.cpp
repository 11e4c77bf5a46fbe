#include "platform/system/program_arguments.h"

#include "platform/system/decoded_file_name.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace platform {

std::vector<ProgramArgument> programArguments([[maybe_unused]] int argc,
                                              [[maybe_unused]] char* argv[]) {
    std::vector<ProgramArgument> arguments;
#ifdef Q_OS_WIN
    // argv holds the arguments in the ANSI code page, which cannot spell
    // every file name.
    int count = 0;
    wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide && i < count; ++i) {
        arguments.push_back({QString::fromWCharArray(wide[i])});
    }
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i) {
        const QString text = QFile::decodeName(argv[i]);
        arguments.push_back({text, decodedExactly(argv[i], text)});
    }
#endif
    return arguments;
}

}  // namespace platform
