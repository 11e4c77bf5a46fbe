#include "platform/system/drives.h"
#include "platform/system/file_system.h"
#include "platform/widgets/qt_modal_prompts.h"
#include "platform/system/services.h"
#include "platform/system/settings_store.h"
#include "ui/main/form1.h"

#include <QApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// Help and version are answered on the terminal and need no display.
bool asksForHelpOrVersion(int argc, char* argv[]) {
    constexpr std::array<std::string_view, 6> kTextOnly{"-h", "-?", "--help", "--help-all", "-v",
                                                        "--version"};
    return std::any_of(argv + 1, argv + argc, [&](const char* argument) {
        return std::find(kTextOnly.begin(), kTextOnly.end(), argument) != kTextOnly.end();
    });
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> app =
        asksForHelpOrVersion(argc, argv) ? std::make_unique<QCoreApplication>(argc, argv)
                                         : std::make_unique<QApplication>(argc, argv);
    // The settings store files the user's settings under the organization.
    QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
    QCoreApplication::setApplicationName(QStringLiteral("party-generator"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PARTY_VERSION));
    // Lets the desktop match the window with its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PARTY_APP_ID));

    // The file manager's "Open with", a double click on a party file, or a
    // party file dropped on the program name the file to open.
    QCommandLineParser arguments;
    arguments.setApplicationDescription(
        QStringLiteral("Put together the starting party for a Keldrath game."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(QStringLiteral("file"),
                                    QStringLiteral("A party file (.pty) to open."),
                                    QStringLiteral("[file]"));
    arguments.process(*app);
    if (arguments.positionalArguments().size() > 1) {
        std::fputs("party-generator: one party file at most\n\n", stderr);
        arguments.showHelp(2);
    }

    platform::QtModalPrompts prompts;
    platform::SettingsStore settings;
    platform::FileSystem files(QCoreApplication::applicationDirPath());
    platform::Drives drives = platform::Drives::ofThisMachine();
    platform::Services services{prompts, settings, files, drives};

    // Closing the window by any means ends the program: it is the last one.
    main_window::Form1 window(services);
    window.show();
    // Before the first event: the window is never seen without the party,
    // and no key pressed early lands in the start-up party. A file that is
    // refused is reported, and the start-up party stays.
    if (!arguments.positionalArguments().isEmpty()) {
        window.openFile(arguments.positionalArguments().constFirst());
    }
    return QApplication::exec();
}
