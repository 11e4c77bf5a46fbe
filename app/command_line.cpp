#include "app/command_line.h"

#include "platform/system/modal_prompts.h"

#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace command_line {
namespace {

const QString kProgram = QStringLiteral("party-generator");

QString usage() {
    return QStringLiteral(
               "Usage: %1 [options] [--] [file]\n"
               "Put together the starting party for a Keldrath game.\n"
               "\n"
               "Options:\n"
               "  -h, -?, --help  Show this help.\n"
               "  -v, --version   Show the program's version.\n"
               "\n"
               "Arguments:\n"
               "  file            A party file (.pty) to open. A name that starts with\n"
               "                  \"-\" goes after \"--\": %1 -- -party.pty\n")
        .arg(kProgram);
}

Answer usageError(const QString& problem) {
    return {QStringLiteral("%1: %2\n\n").arg(kProgram, problem) + usage(), true};
}

// Qt's own options for every program with windows, which QApplication takes
// from the command line after this (as "-style fusion" or "--style fusion").
bool isQtOption(const QString& option, bool& takesValue) {
    static const QStringList withValue{
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("style"),
        QStringLiteral("stylesheet"),      QStringLiteral("display"),
        QStringLiteral("session")};
    static const QStringList alone{QStringLiteral("reverse"), QStringLiteral("widgetcount")};
    const QString name = option.mid(option.startsWith(QStringLiteral("--")) ? 2 : 1);
    takesValue = withValue.contains(name);
    return takesValue || alone.contains(name);
}

}  // namespace

Request read(const std::vector<platform::ProgramArgument>& arguments) {
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    std::vector<platform::ProgramArgument> files;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const QString& text = argument->text;
        if (text.isEmpty()) {
            return usageError(QStringLiteral("an empty argument names no file"));
        }
        if (optionsEnded || !text.startsWith(u'-') || text == QStringLiteral("-")) {
            files.push_back(*argument);
            continue;
        }
        bool takesValue = false;
        if (text == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (text == QStringLiteral("-h") || text == QStringLiteral("-?") ||
                   text == QStringLiteral("--help")) {
            help = true;
        } else if (text == QStringLiteral("-v") || text == QStringLiteral("--version")) {
            version = true;
        } else if (isQtOption(text, takesValue)) {
            if (takesValue && ++argument == arguments.end()) {
                return usageError(QStringLiteral("option \"%1\" needs a value").arg(text));
            }
        } else {
            return usageError(QStringLiteral("unknown option \"%1\"").arg(text));
        }
    }
    if (files.size() > 1) {
        return usageError(QStringLiteral("one party file at most, not %1").arg(files.size()));
    }
    if (help) {
        return Answer{usage()};
    }
    if (version) {
        return Answer{QStringLiteral("%1 %2\n").arg(kProgram, QStringLiteral(PARTY_VERSION))};
    }
    if (files.empty()) {
        return Start{};
    }
    const platform::ProgramArgument& file = files.front();
    if (!file.exact) {
        return Start{std::nullopt,
                     QStringLiteral("%1\ncannot be opened: its name is not valid UTF-8, which "
                                    "the program cannot pass on. Rename the file.")
                         .arg(file.text)};
    }
    return Start{file.text, std::nullopt};
}

int printAnswer(const Answer& answer) {
    QTextStream(answer.usageError ? stderr : stdout) << answer.text;
    return answer.exitCode();
}

int showAnswer(const Answer& answer, platform::ModalPrompts& prompts) {
    prompts.showMessage(
        answer.text.trimmed(),
        answer.usageError ? platform::MessageStyle::CriticalOk : platform::MessageStyle::Ok,
        QStringLiteral("Keldrath Party Generator"));
    return answer.exitCode();
}

}  // namespace command_line
