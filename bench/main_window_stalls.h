#pragma once

// The main window's commands while the disk they need does not answer, and
// Ctrl+S in a huge folder: the longest stretch in which the event loop did
// not run (see Heartbeat) from the command's start to its end. Boxes the
// commands show are closed as soon as they show, and the save and open
// questions are answered at once, with nothing chosen: what is measured is
// the commands' own work on the disk.

#include "bench/heartbeat.h"
#include "bench/machine.h"
#include "party/party_model.h"
#include "platform/system/awaiting.h"
#include "ui/main/rules/open_party.h"
#include "ui/main/rules/party_document.h"
#include "ui/main/rules/save_and_exit.h"
#include "ui/main/rules/save_command.h"
#include "ui/save_dialog/rules/save_dialog_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdio>
#include <functional>

namespace main_window_stalls {

enum Phase {
    SaveOwnFileOnShare,
    SaveAsOwnFileOnShare,
    SaveAndExitOwnFileOnShare,
    OpenOwnFileOnShare,
    SettingsOnShare,
    SaveInHugeFolder,
    kPhases
};
constexpr const char* kPhaseNames[kPhases] = {"Ctrl+S, own file on a hung share",
                                              "Save As, own file on a hung share",
                                              "save & exit, own file on a hung share",
                                              "Ctrl+O, own file on a hung share",
                                              "saving with a name, settings on a hung share",
                                              "Ctrl+S in a folder of 100,000 files"};
constexpr const char* kResultKeys[kPhases] = {"share_save_ms",      "share_save_as_ms",
                                              "share_save_exit_ms", "share_open_ms",
                                              "share_settings_ms",  "huge_folder_save_ms"};

using Stalls = std::array<qint64, kPhases>;

// The worst stall while `command` runs from the event loop.
inline qint64 stallOf(const std::function<void()>& command) {
    const Heartbeat heartbeat;
    // The boxes a command shows would wait for a user.
    QTimer closeBoxes;
    QObject::connect(&closeBoxes, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            modal->close();
        }
    });
    closeBoxes.start(5);
    QEventLoop loop;
    QTimer::singleShot(30, [&] {
        command();
        loop.quit();
    });
    loop.exec();
    return heartbeat.worstGapMs();
}

// One run of every phase. `mountHung` mounts a fresh volume that never
// answers and gives its mount point (empty when it cannot), `unmountHung`
// unmounts it again once the phase is over; `hugeFolder`
// holds 100,000 files, `smallFolder` a few.
inline Stalls oneRun(Machine& machine, const std::function<QString()>& mountHung,
                     const std::function<void()>& unmountHung, const QString& hugeFolder,
                     const QString& smallFolder) {
    Stalls stalls{};
    platform::WaitLook look;
    const auto noName = [](const QString&, const QString&, const QString&, const QString&) {
        return std::expected<QString, platform::Failure>(QString());
    };
    const auto belongingToAFileOn = [](main_window::PartyDocument& document,
                                       const QString& volume) {
        document.open(volume + QStringLiteral("/heroes.pty"), party::PartyModel());
    };
    for (const Phase phase : {SaveOwnFileOnShare, SaveAsOwnFileOnShare, SaveAndExitOwnFileOnShare,
                              OpenOwnFileOnShare}) {
        const QString share = mountHung();
        main_window::PartyDocument document;
        belongingToAFileOn(document, share.isEmpty() ? hugeFolder : share);
        main_window::SaveCommand saver(machine.services, document, look);
        main_window::PartyOpener opener(machine.services, document, look, noName);
        stalls[phase] = stallOf([&] {
            switch (phase) {
            case SaveOwnFileOnShare:
                (void)saver.save(noName);
                break;
            case SaveAsOwnFileOnShare:
                (void)saver.saveAs(noName);
                break;
            case SaveAndExitOwnFileOnShare:
                (void)main_window::SaveAndExit(machine.services, document, look).run(noName);
                break;
            default:
                (void)opener.openChosen([](const QString&) {
                    return std::expected<QString, platform::Failure>(QString());
                });
                break;
            }
        });
        unmountHung();
    }

    const QString settingsShare = mountHung();
    const QByteArray settingsBefore = qgetenv("XDG_CONFIG_HOME");
    if (!settingsShare.isEmpty()) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsShare));
    }
    save_dialog::SaveDialogState state(machine.services);
    if (state.load()) {
        state.openFolder(smallFolder);
        state.setFileName(QStringLiteral("heroes"));
        stalls[SettingsOnShare] = stallOf([&state] { (void)state.save(); });
    }
    qputenv("XDG_CONFIG_HOME", settingsBefore);
    unmountHung();

    main_window::PartyDocument document;
    belongingToAFileOn(document, hugeFolder);
    main_window::SaveCommand saver(machine.services, document, look);
    stalls[SaveInHugeFolder] = stallOf([&] { (void)saver.save(noName); });
    return stalls;
}

}  // namespace main_window_stalls
