#include "app/command_line.h"

#include "platform/system/modal_prompts.h"
#include "platform/system/program_arguments.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <vector>

namespace {

enum class Outcome { Start, Help, Version, UsageError, AnnounceFileTypes };

std::vector<platform::ProgramArgument> exactly(const QStringList& texts) {
    std::vector<platform::ProgramArgument> arguments;
    for (const QString& text : texts) {
        arguments.push_back({text});
    }
    return arguments;
}

}  // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(platform::MessageStyle)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // `says` is part of the text shown: the help, the version, what is
    // wrong, or why the file given cannot be opened.
    void readsWhatTheCommandLineAsks_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("exact");  // false: the last argument's bytes are no text
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("says");
        const QString usage = QStringLiteral("Usage: party-generator [options] [--] [file]");

        QTest::newRow("nothing") << QStringList{} << true << Outcome::Start << QString()
                                 << QString();
        QTest::newRow("a party file")
            << QStringList{"a b.pty"} << true << Outcome::Start << "a b.pty" << QString();
        QTest::newRow("a file named -")
            << QStringList{"-"} << true << Outcome::Start << "-" << QString();
        QTest::newRow("a name with a dash after --")
            << QStringList{"--", "-x.pty"} << true << Outcome::Start << "-x.pty" << QString();
        QTest::newRow("-- after --")
            << QStringList{"--", "--"} << true << Outcome::Start << "--" << QString();
        QTest::newRow("Qt's own option and its value")
            << QStringList{"-style", "fusion", "a.pty", "--reverse"} << true << Outcome::Start
            << "a.pty" << QString();
        // Each as Qt takes it (see qt_options_test); its value is no file.
        const QList<QStringList> qtOptions{
            {"-style=fusion"},      {"--style=fusion"},        {"-style", "fusion"},
            {"--style", "fusion"},  {"-stylesheet=party.qss"}, {"-stylesheet", "party.qss"},
            {"-title", "Keldrath"}, {"-qwindowtitle", "K"},    {"-geometry", "640x480+0+0"},
            {"-name", "keldrath"},  {"--display", ":1"},       {"-platform", "offscreen"},
            {"-reverse"},           {"--widgetcount"}};
        for (const QStringList& option : qtOptions) {
            QTest::addRow("Qt's %s", qPrintable(option.join(u' ')))
                << option + QStringList{"a.pty"} << true << Outcome::Start << "a.pty" << QString();
        }
        QTest::newRow("Qt's option with a value that reads as an option")
            << QStringList{"-title", "-x.pty", "a.pty"} << true << Outcome::Start << "a.pty"
            << QString();
        QTest::newRow("Qt's option with -- for its value")
            << QStringList{"-title", "--", "a.pty"} << true << Outcome::Start << "a.pty"
            << QString();
        QTest::newRow("a name that is no text")
            << QStringList{QStringLiteral("\uFFFDt\uFFFD.pty")} << false << Outcome::Start
            << QString()
            << QStringLiteral("\uFFFDt\uFFFD.pty\ncannot be opened: its name is not valid UTF-8");

        for (const char* help : {"-h", "-?", "--help"}) {
            QTest::newRow(help) << QStringList{help} << true << Outcome::Help << QString() << usage;
        }
        for (const char* version : {"-v", "--version"}) {
            QTest::newRow(version) << QStringList{version} << true << Outcome::Version << QString()
                                   << QStringLiteral("party-generator 1.");
        }

        // The installer's option: only a Windows build has it, where the
        // installer writes the file type as plain registry values. Before
        // a file, as help is; never with a wrong command line.
#ifdef Q_OS_WIN
        QTest::newRow("the installer's option")
            << QStringList{"--announce-file-types"} << true << Outcome::AnnounceFileTypes
            << QString() << QString();
        QTest::newRow("the installer's option beside a file")
            << QStringList{"--announce-file-types", "a.pty"} << true << Outcome::AnnounceFileTypes
            << QString() << QString();
        QTest::newRow("the installer's option beside a wrong one")
            << QStringList{"--announce-file-types", "--bogus"} << true << Outcome::UsageError
            << QString() << "unknown option \"--bogus\"";
        QTest::newRow("the installer's option with a value")
            << QStringList{"--announce-file-types=yes"} << true << Outcome::UsageError << QString()
            << "option \"--announce-file-types\" takes no value";
#else
        QTest::newRow("the Windows installer's option")
            << QStringList{"--announce-file-types"} << true << Outcome::UsageError << QString()
            << "unknown option \"--announce-file-types\"";
#endif
        QTest::newRow("an unknown option") << QStringList{"--bogus"} << true << Outcome::UsageError
                                           << QString() << "unknown option \"--bogus\"";
        QTest::newRow("a name with a dash before --")
            << QStringList{"-x.pty"} << true << Outcome::UsageError << QString()
            << "unknown option \"-x.pty\"";
        QTest::newRow("two party files")
            << QStringList{"a.pty", "b.pty"} << true << Outcome::UsageError << QString()
            << "one party file at most, not 2";
        QTest::newRow("an empty argument")
            << QStringList{"a.pty", ""} << true << Outcome::UsageError << QString()
            << "an empty argument names no file";
        QTest::newRow("help and a wrong option") << QStringList{"--help", "--bogus"} << true
                                                 << Outcome::UsageError << QString() << usage;
        QTest::newRow("Qt's own option without its value")
            << QStringList{"a.pty", "-style"} << true << Outcome::UsageError << QString()
            << "option \"-style\" needs a value";
        QTest::newRow("Qt's option without its value, after one with its value")
            << QStringList{"-title", "-style", "-style"} << true << Outcome::UsageError << QString()
            << "option \"-style\" needs a value";
        QTest::newRow("a value for Qt's option that takes none")
            << QStringList{"-title", "--x=1", "--reverse=yes"} << true << Outcome::UsageError
            << QString() << "option \"--reverse\" takes no value";
        QTest::newRow("a value for an unknown option")
            << QStringList{"-bogus=1", "-style=fusion"} << true << Outcome::UsageError << QString()
            << "unknown option \"-bogus\"";
        QTest::newRow("two party files beside Qt's options")
            << QStringList{"-geometry", "640x480", "a.pty", "b.pty"} << true << Outcome::UsageError
            << QString() << "one party file at most, not 2";
        QTest::newRow("a name that is no text, beside the same name as Qt's value")
            << QStringList{"-title", "party.pty", "party.pty"} << false << Outcome::Start
            << QString() << QStringLiteral("party.pty\ncannot be opened");
    }

    void readsWhatTheCommandLineAsks() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, exact);
        QFETCH(Outcome, outcome);
        QFETCH(QString, file);
        QFETCH(QString, says);
        auto given = exactly(arguments);
        if (!exact) {
            given.back().exact = false;
        }

        const command_line::Request request = command_line::read(given);

        if (outcome == Outcome::AnnounceFileTypes) {
            QVERIFY(std::holds_alternative<command_line::AnnounceFileTypes>(request));
            return;
        }
        if (outcome == Outcome::Start) {
            const auto* start = std::get_if<command_line::Start>(&request);
            QVERIFY(start);
            QCOMPARE(start->file.value_or(QString()), file);
            QCOMPARE(start->refusal.has_value(), !says.isEmpty());
            QVERIFY2(start->refusal.value_or(QString()).startsWith(says),
                     qPrintable(start->refusal.value_or(QString())));
            return;
        }
        const auto* answer = std::get_if<command_line::Answer>(&request);
        QVERIFY(answer);
        QCOMPARE(answer->usageError, outcome == Outcome::UsageError);
        QCOMPARE(answer->exitCode(), outcome == Outcome::UsageError ? 2 : 0);
        QVERIFY2(answer->text.contains(says), qPrintable(answer->text));
        // The installer's option is no player's.
        QVERIFY2(!answer->text.contains(QStringLiteral("announce-file-types")) ||
                     outcome == Outcome::UsageError,
                 qPrintable(answer->text));
        if (outcome == Outcome::UsageError) {  // what is wrong first, then how it is right
            QVERIFY2(answer->text.startsWith(QStringLiteral("party-generator: ")),
                     qPrintable(answer->text));
            QVERIFY2(answer->text.contains(QStringLiteral("Usage: ")), qPrintable(answer->text));
        }
    }

#ifndef Q_OS_WIN
    // A file name is bytes; those that are no UTF-8 are marked, not turned
    // into another name.
    void readsArgumentsAsTheSystemEncodesFileNames() {
        char program[] = "party-generator";
        char utf8[] = "\xc3\xa9t\xc3\xa9.pty";
        char latin1[] = "\xe9t\xe9.pty";
        // Decoding drops a leading byte order mark: another name.
        char byteOrderMark[] = "\xef\xbb\xbfparty.pty";
        char* argv[] = {program, utf8, latin1, byteOrderMark, nullptr};

        const auto arguments = platform::programArguments(4, argv);

        QCOMPARE(arguments.size(), std::size_t{3});
        QCOMPARE(arguments[0].text, QStringLiteral("\u00e9t\u00e9.pty"));
        QVERIFY(arguments[0].exact);
        QVERIFY(!arguments[1].exact);
        QVERIFY(!arguments[2].exact);
    }
#endif

    // Where a desktop program has no terminal (Windows), the answer comes in
    // a box: what is wrong with the command line, not only the help. A
    // usage error says it with one line of usage, for a player, not the
    // whole help with its options.
    void answersInABoxWithoutATerminal_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<platform::MessageStyle>("style");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("whole");  // `says` is all the box says
        QTest::addColumn<int>("exitCode");
        const QString usageLine = QStringLiteral("\n\nUsage: party-generator [file]");
        QTest::newRow("two party files dropped on the program")
            << QStringList{"C:\\Games\\a.pty", "C:\\Games\\b.pty"}
            << platform::MessageStyle::CriticalOk
            << QStringLiteral("party-generator: one party file at most, not 2") + usageLine << true
            << 2;
        QTest::newRow("an unknown option")
            << QStringList{"--bogus"} << platform::MessageStyle::CriticalOk
            << QStringLiteral("party-generator: unknown option \"--bogus\"") + usageLine << true
            << 2;
        QTest::newRow("help") << QStringList{"-?"} << platform::MessageStyle::Ok
                              << QStringLiteral("Usage: ") << false << 0;
        QTest::newRow("version") << QStringList{"--version"} << platform::MessageStyle::Ok
                                 << QStringLiteral("party-generator 1.") << false << 0;
    }

    void answersInABoxWithoutATerminal() {
        QFETCH(QStringList, arguments);
        QFETCH(platform::MessageStyle, style);
        QFETCH(QString, says);
        QFETCH(bool, whole);
        QFETCH(int, exitCode);
        const auto answer = std::get<command_line::Answer>(command_line::read(exactly(arguments)));
        test_support::ScriptedPrompts prompts;
        prompts.expectMessageTitled(QStringLiteral("Keldrath Party Generator"), style,
                                    platform::MessageButton::Ok);

        QCOMPARE(command_line::showAnswer(answer, prompts), exitCode);

        const auto& shown =
            std::get<test_support::ScriptedPrompts::Message>(prompts.shown().back());
        QVERIFY2(shown.text.startsWith(says), qPrintable(shown.text));
        if (whole) {
            QCOMPARE(shown.text, says);
        }
    }
};

ISOLATED_TEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
