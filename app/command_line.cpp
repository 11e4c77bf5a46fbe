#include "app/command_line.h"

#include "app/qt_options.h"
#include "platform/system/file_type_notice.h"
#include "platform/system/modal_prompts.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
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

// A box shows what is wrong with this line alone: a player needs no options.
QString usageLine() {
    return QStringLiteral("Usage: %1 [file]").arg(kProgram);
}

// What is wrong, then how it is right.
QString wrongThenRight(const QString& problem, const QString& usageText) {
    return QStringLiteral("%1: %2\n\n").arg(kProgram, problem) + usageText;
}

Answer usageError(const QString& problem) {
    return {.text = wrongThenRight(problem, usage()), .usageError = true, .problem = problem};
}

// The option an argument names: without its dashes and a value after "=".
QString optionName(const QString& argument) {
    return argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1).section(u'=', 0, 0);
}

// The option as the command line spells it, one dash or two.
QString spelled(const QString& name, const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-') && optionName(argument) == name) {
            return argument.section(u'=', 0, 0);
        }
    }
    return QStringLiteral("--") + name;
}

// QCommandLineParser names an option without its dashes; what is wrong is
// said with the option as given.
QString whatIsWrong(const QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                    const QStringList& arguments) {
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        return QStringLiteral("unknown option \"%1\"").arg(spelled(unknown.front(), arguments));
    }
    const auto takesValue = [&options](const QString& name) {
        return std::ranges::any_of(options, [&name](const QCommandLineOption& option) {
            return option.names().contains(name) && !option.valueName().isEmpty();
        });
    };
    // A value can be missing only after the last option of all; otherwise
    // one was given to an option that takes none.
    const QStringList found = parser.optionNames();
    if (found.isEmpty()) {
        return parser.errorText();
    }
    const QString& last = found.back();
    if (takesValue(last) && found.count(last) > parser.values(last).size()) {
        return QStringLiteral("option \"%1\" needs a value").arg(spelled(last, arguments));
    }
    for (const QString& argument : arguments) {
        const QString name = optionName(argument);
        if (argument.startsWith(u'-') && argument.contains(u'=') && found.contains(name) &&
            !takesValue(name)) {
            return QStringLiteral("option \"%1\" takes no value").arg(argument.section(u'=', 0, 0));
        }
    }
    return parser.errorText();
}

}  // namespace

Request read(const std::vector<platform::ProgramArgument>& arguments) {
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption announceFileTypes(QStringLiteral("announce-file-types"));
    QList<QCommandLineOption> options = qt_options::ownOptions();
    options << help << version;
    if constexpr (platform::kAnnouncesFileTypes) {
        options << announceFileTypes;
    }
    QCommandLineParser parser;
    // Qt's own options are words after one dash, as "-style".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    QStringList texts;
    for (const platform::ProgramArgument& argument : arguments) {
        texts.append(argument.text);
    }
    if (!parser.parse(QStringList{kProgram} + texts)) {
        return usageError(whatIsWrong(parser, options, texts));
    }

    const QStringList files = parser.positionalArguments();
    if (files.contains(QString())) {
        return usageError(QStringLiteral("an empty argument names no file"));
    }
    if (files.size() > 1) {
        return usageError(QStringLiteral("one party file at most, not %1").arg(files.size()));
    }
    if (parser.isSet(help)) {
        return Answer{.text = usage()};
    }
    if (parser.isSet(version)) {
        return Answer{.text =
                          QStringLiteral("%1 %2\n").arg(kProgram, QStringLiteral(PARTY_VERSION))};
    }
    if (platform::kAnnouncesFileTypes && parser.isSet(announceFileTypes)) {
        return AnnounceFileTypes{};
    }
    if (files.empty()) {
        return Start{};
    }
    const QString& file = files.front();
    // The file is told from an option's value by its text alone: where an
    // argument of that text is no exact name, none is opened, rather than
    // perhaps another file.
    const bool exact = std::ranges::none_of(arguments, [&file](const auto& argument) {
        return !argument.exact && argument.text == file;
    });
    if (!exact) {
        return Start{std::nullopt,
                     QStringLiteral("%1\ncannot be opened: its name is not valid UTF-8, which "
                                    "the program cannot pass on. Rename the file.")
                         .arg(file)};
    }
    return Start{file, std::nullopt};
}

int printAnswer(const Answer& answer) {
    QTextStream(answer.usageError ? stderr : stdout) << answer.text;
    return answer.exitCode();
}

int showAnswer(const Answer& answer, platform::ModalPrompts& prompts) {
    prompts.showMessage(
        answer.usageError ? wrongThenRight(answer.problem, usageLine()) : answer.text.trimmed(),
        answer.usageError ? platform::MessageStyle::CriticalOk : platform::MessageStyle::Ok,
        QStringLiteral("Keldrath Party Generator"));
    return answer.exitCode();
}

}  // namespace command_line
