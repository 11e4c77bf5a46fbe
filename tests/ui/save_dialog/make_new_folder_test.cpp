#include "ui/save_dialog/mod_file_sys.h"

#include "tests/support/read_only_folder.h"
#include "tests/support/test_main.h"
#include "tests/support/test_services.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using platform::MessageButton;
using platform::MessageStyle;

namespace {

const QString kPrompt = QStringLiteral("Enter New Directory Name");
const QString kTitle = QStringLiteral("Create Directory");
const QString kProposed = QStringLiteral("New Folder");

const test_support::ScriptedPrompts::Message kInvalidPath{
    QStringLiteral("Invalid Directory or Path"), MessageStyle::CriticalOk, QStringLiteral("Error")};

QStringList entriesBelow(const QString& folder) {
    QStringList found;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        found << name;
        for (const QString& inner : entriesBelow(dir.filePath(name))) {
            found << name + u'/' + inner;
        }
    }
    found.sort();
    return found;
}

}  // namespace

class MakeNewFolderTest : public QObject {
    Q_OBJECT

private slots:
    void createsTheCleanedName_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QStringList>("foldersAfter");
        QTest::addColumn<bool>("reportsFailure");

        const QStringList existing{"Old"};
        auto plus = [&](QStringList more) { return QStringList(existing) << more; };
        QTest::newRow("proposed name accepted")
            << std::optional<QString>(kProposed) << plus({"New Folder"}) << false;
        QTest::newRow("a backslash at each end")
            << std::optional<QString>("\\Maps\\") << plus({"Maps"}) << false;
        QTest::newRow("a slash at each end")
            << std::optional<QString>("/Maps/") << plus({"Maps"}) << false;
        QTest::newRow("both kinds at both ends")
            << std::optional<QString>("\\/Maps/\\") << plus({"Maps"}) << false;
        // A backslash is an ordinary character in a Linux name, so what is
        // left of the doubled ones shows in the folder's name; on Windows it
        // is a separator, and the folder is Maps.
#ifdef Q_OS_WIN
        QTest::newRow("two backslashes keep one at each end")
            << std::optional<QString>("\\\\Maps\\\\") << plus({"Maps"}) << false;
        QTest::newRow("a character Windows refuses in names")
            << std::optional<QString>("Ma?ps") << existing << true;
#else
        QTest::newRow("two backslashes keep one at each end")
            << std::optional<QString>("\\\\Maps\\\\") << plus({"\\Maps\\"}) << false;
#endif
        QTest::newRow("a lone backslash names the parent itself")
            << std::optional<QString>("\\") << existing << true;
        QTest::newRow("already there") << std::optional<QString>("Old") << existing << true;
        QTest::newRow("inside an existing folder")
            << std::optional<QString>("Old/Inner") << plus({"Old/Inner"}) << false;
        QTest::newRow("inside a missing folder")
            << std::optional<QString>("Gone/Inner") << existing << true;
        QTest::newRow("a line break pasted along")
            << std::optional<QString>("Maps\n") << existing << true;
        QTest::newRow("a tab inside") << std::optional<QString>("Ma\tps") << existing << true;
        QTest::newRow("cancelled") << std::optional<QString>() << existing << false;
        QTest::newRow("emptied") << std::optional<QString>("") << existing << false;
    }

    void createsTheCleanedName() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QStringList, foldersAfter);
        QFETCH(bool, reportsFailure);

        QTemporaryDir parent;
        QVERIFY(QDir(parent.path()).mkdir(QStringLiteral("Old")));
        test_support::TestServices machine(parent.path(), {parent.path()});
        machine.prompts.expectTextPrompt(kPrompt, kTitle, kProposed, answer);
        if (reportsFailure) {
            machine.prompts.expectMessage(kInvalidPath, MessageButton::Ok);
        }

        // The parent is given without a trailing separator, as a folder list reports it.
        modFileSys::MakeNewFolder(machine.services, parent.path(), 1500, 3000);

        foldersAfter.sort();
        QCOMPARE(entriesBelow(parent.path()), foldersAfter);
    }

    void placesThePromptWhereItIsTold() {
        QTemporaryDir parent;
        test_support::TestServices machine(parent.path(), {parent.path()});
        machine.prompts.expectTextPrompt(kPrompt, kTitle, kProposed, std::nullopt);
        modFileSys::MakeNewFolder(machine.services, parent.path() + u'/', 1500, 3000);
        const auto& shown =
            std::get<test_support::ScriptedPrompts::TextPrompt>(machine.prompts.shown().at(0));
        QCOMPARE(shown.topLeftTwips, QPoint(1500, 3000));
    }

#ifdef Q_OS_UNIX
    // Linux's permissions; a Windows folder refuses new folders through its
    // access list, which Wine, where the Windows build's tests run, does not
    // enforce.
    void reportsAReadOnlyParent() {
        QTemporaryDir parent;
        const test_support::ReadOnlyFolder readOnly(parent.path());
        if (!readOnly.refusesNewFiles()) {
            QSKIP("This file system lets a folder without write permission take new files.");
        }
        test_support::TestServices machine(parent.path(), {parent.path()});
        machine.prompts.expectTextPrompt(kPrompt, kTitle, kProposed, QStringLiteral("Maps"));
        machine.prompts.expectMessage(kInvalidPath, MessageButton::Ok);
        modFileSys::MakeNewFolder(machine.services, parent.path(), 0, 0);
        QVERIFY(!QDir(parent.filePath(QStringLiteral("Maps"))).exists());
    }
#endif
};

ISOLATED_TEST_MAIN(MakeNewFolderTest)
#include "make_new_folder_test.moc"
