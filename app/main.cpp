#include "app/command_line.h"
#include "app/program_icon.h"
#include "platform/system/desktop_session.h"
#include "platform/system/drives.h"
#include "platform/system/file_system.h"
#include "platform/system/file_type_notice.h"
#include "platform/system/folder_for_parties.h"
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

int main(int argc, char* argv[]) {
    // The file manager's "Open with", a double click on a party file, or a
    // party file dropped on the program name the file to open. The command
    // line is read before anything needs a display, past the options that
    // QApplication then takes itself.
    const command_line::Request request =
        command_line::read(platform::programArguments(argc, argv));
    // For the installer: no window, no settings.
    if (std::holds_alternative<command_line::AnnounceFileTypes>(request)) {
        platform::announceFileTypesChanged();
        return 0;
    }
    const auto* answer = std::get_if<command_line::Answer>(&request);
    if constexpr (platform::kAnswersOnTerminal) {
        if (answer) {
            return command_line::printAnswer(*answer);
        }
        if (const auto missing = platform::missingDisplay()) {
            QTextStream(stderr) << "party-generator: " << *missing << '\n';
            return 1;
        }
    }

    QApplication app(argc, argv);
    // The settings store files the user's settings under the organization.
    QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
    QCoreApplication::setApplicationName(QStringLiteral("party-generator"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PARTY_VERSION));
    // Lets the desktop match the window with its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PARTY_APP_ID));
    // Every window's icon, also where no icon is installed. Where the
    // windows have the program file's own, decoding pictures for them would
    // only cost the start time and memory.
    if constexpr (!platform::kWindowsTakeTheProgramFilesIcon) {
        QApplication::setWindowIcon(
            program_icon::programIcon(QStringLiteral(PARTY_APP_ID),
                                      platform::isInstalled(QCoreApplication::applicationDirPath())
                                          ? program_icon::Install::System
                                          : program_icon::Install::GameFolder));
    }

    // Before any window: every one is laid out in this font.
    platform::useReadableApplicationFont();
    platform::QtModalPrompts prompts;
    // A desktop program without a terminal answers in a box.
    if (answer) {
        return command_line::showAnswer(*answer, prompts);
    }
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
