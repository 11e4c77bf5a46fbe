#include "app/command_line.h"
#include "app/program_icon.h"
#include "platform/system/drives.h"
#include "platform/system/file_system.h"
#include "platform/system/program_arguments.h"
#include "platform/system/services.h"
#include "platform/system/settings_store.h"
#include "platform/system/volume_workers.h"
#include "platform/widgets/qt_modal_prompts.h"
#include "platform/widgets/readable_font.h"
#include "ui/errors/mod_error.h"
#include "ui/main/form1.h"

#include <QApplication>
#include <QTextStream>

#include <variant>

#ifndef Q_OS_WIN
namespace {

// Without one, Qt would end the program with an abort and lines of its own.
bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace
#endif

int main(int argc, char* argv[]) {
    // The file manager's "Open with", a double click on a party file, or a
    // party file dropped on the program name the file to open. The command
    // line is read before anything needs a display.
    const command_line::Request request =
        command_line::read(platform::programArguments(argc, argv));
#ifndef Q_OS_WIN
    if (const auto* answer = std::get_if<command_line::Answer>(&request)) {
        return command_line::printAnswer(*answer);
    }
    if (!hasDisplay()) {
        QTextStream(stderr) << "party-generator: no display to show the window on "
                               "(DISPLAY and WAYLAND_DISPLAY are not set)\n";
        return 1;
    }
#endif

    QApplication app(argc, argv);
    // The settings store files the user's settings under the organization.
    QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
    QCoreApplication::setApplicationName(QStringLiteral("party-generator"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PARTY_VERSION));
    // Lets the desktop match the window with its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PARTY_APP_ID));
    // Every window's icon, also where no icon is installed.
    QApplication::setWindowIcon(program_icon::programIcon(QStringLiteral(PARTY_APP_ID)));

    // Before any window: every one is laid out in this font.
    platform::useReadableApplicationFont();
    platform::QtModalPrompts prompts;
#ifdef Q_OS_WIN
    // A desktop program has no terminal to answer on.
    if (const auto* answer = std::get_if<command_line::Answer>(&request)) {
        return command_line::showAnswer(*answer, prompts);
    }
#endif
    const auto& start = std::get<command_line::Start>(request);
    platform::SettingsStore settings;
    platform::FileSystem files(QCoreApplication::applicationDirPath());
    platform::Drives drives = platform::Drives::ofThisMachine();
    platform::VolumeWorkers workers;
    platform::Services services{prompts, settings, files, drives, workers};

    // Closing the window by any means ends the program: it is the last one.
    main_window::Form1 window(services);
    window.show();
    // Before the first event: the window is never seen without the party,
    // and no key pressed early lands in the start-up party. A file that is
    // refused is reported, and the start-up party stays.
    if (start.refusal) {
        modError::ReportError(prompts, *start.refusal, QStringLiteral("Party Not Opened"),
                              platform::MessageStyle::CriticalOk);
    } else if (start.file) {
        window.openFile(*start.file);
        // Closed while the file was waited for: there is no event loop yet
        // to end.
        if (!window.isVisible()) {
            return 0;
        }
    }
    return QApplication::exec();
}
