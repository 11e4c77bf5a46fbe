#pragma once

#include "platform/system/failure.h"
#include "tests/support/scripted_prompts.h"
#include "ui/main/rules/ask_and_save.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <expected>

// The save question without a window: a game folder to save in, and answers
// in place of the save dialog.
namespace test_support {

// A game folder: the program in bin/, maybe a Saves folder beside it.
struct GameFolder {
    QTemporaryDir root;
    QString bin = root.filePath(QStringLiteral("bin"));
    QString saves = root.filePath(QStringLiteral("Saves"));

    explicit GameFolder(bool withSaves) {
        QDir().mkpath(bin);
        if (withSaves) {
            QDir().mkpath(saves);
        }
    }
    // The command leaves the process in the game folder, which Windows
    // cannot remove while it is the current folder.
    ~GameFolder() { QDir::setCurrent(QFileInfo(root.path()).path()); }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;
};

// Stands in for the save dialog: hands out the scripted answers in order and
// notes where each question started.
struct ScriptedFileNames {
    std::deque<std::expected<QString, platform::Failure>> answers;
    QStringList startFolders;
    QStringList proposedNames;
    // How many boxes had been shown when each question came.
    const ScriptedPrompts* prompts = nullptr;
    QList<int> boxesShown;

    main_window::AskFileName asker() {
        return [this](const QString& startFolder, const QString& pattern, const QString& caption,
                      const QString& proposedName) -> std::expected<QString, platform::Failure> {
            startFolders << QDir(startFolder).canonicalPath();
            proposedNames << proposedName;
            if (prompts != nullptr) {
                boxesShown << static_cast<int>(prompts->shown().size());
            }
            if (pattern != QStringLiteral("*.pty") || caption != QStringLiteral("Save File") ||
                answers.empty()) {
                return std::unexpected(platform::Failure{QStringLiteral("unexpected question")});
            }
            std::expected<QString, platform::Failure> next = answers.front();
            answers.pop_front();
            return next;
        };
    }
};

}  // namespace test_support
