#include "ui/save_dialog/frm_save.h"
#include "ui/save_dialog/mod_file_sys.h"

#include "platform/widgets/twips.h"
#include "tests/support/fake_mount_table.h"
#include "tests/support/find_control.h"
#include "tests/support/modal_driver.h"
#include "tests/support/off_window_thread.h"
#include "tests/support/shown_tool_tip.h"
#include "tests/support/test_main.h"
#include "tests/support/test_services.h"
#include "tests/ui/save_dialog/disk.h"
#include "tests/ui/save_dialog/lists_filled.h"
#include "ui/save_dialog/rules/answer_keys.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

using modFileSys::ShowOpenDialog;
using modFileSys::ShowSaveDialog;
using platform::MessageButton;
using platform::MessageStyle;
using save_dialog::frmSave;
using test_support::control;
using test_support::makeFile;
using test_support::makeFolder;
using test_support::makeSystemFile;
namespace answer_keys = save_dialog::answer_keys;
namespace twips = platform::twips;

namespace {

// A game folder on a drive of its own: the program in bin/ among a few
// files, the parties in Saves/ beside it, with things that are no parties.
struct GameDisk {
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("bin"));
    QString saves = root.filePath(QStringLiteral("Saves"));
    test_support::TestServices machine{program, {root.path()}};
    save_dialog::FileDialogHolder holder{machine.services};

    GameDisk() {
        makeFolder(program);
        makeFolder(saves + QStringLiteral("/Old"));
        for (const QString& name : {QStringLiteral("party-generator"), QStringLiteral("readme.txt"),
                                    QStringLiteral(".config")}) {
            makeFile(program + u'/' + name);
        }
        for (const QString& name : {QStringLiteral("one.pty"), QStringLiteral("Two.PTY"),
                                    QStringLiteral("notes.txt"), QStringLiteral(".hidden.pty")}) {
            makeFile(saves + u'/' + name);
        }
        makeSystemFile(saves + QStringLiteral("/pipe.pty"));
    }
};

// Acts on the save dialog once it is shown modally. Whatever the action
// leaves open is cancelled, so that a failed check cannot hang the test.
void whenDialogShown(std::function<void(frmSave&)> act) {
    test_support::whenModalShown([act = std::move(act)](QWidget& modal) {
        QPointer<frmSave> dialog = qobject_cast<frmSave*>(&modal);
        if (dialog.isNull()) {
            modal.close();
            QFAIL("the modal window is not the save dialog");
        }
        // On the screen at once, its lists filling as they come: the user
        // looks at them once they are there.
        QVERIFY(test_support::listsFilled(dialog->state()));
        act(*dialog);
        if (dialog && dialog->isVisible()) {
            dialog->reject();
        }
    });
}

QStringList rowsOf(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        rows << model.index(row, 0, parent).data().toString();
    }
    return rows;
}

QString readKey(const QString& key) {
    return test_support::offWindowThread([&key] {
        return platform::SettingsStore().read(answer_keys::kApplication, answer_keys::kSection, key,
                                              QStringLiteral("<missing>"));
    });
}

QStringList allKeys() {
    return {readKey(answer_keys::kFullName), readKey(answer_keys::kName),
            readKey(answer_keys::kFolder)};
}

void clickFileEntry(frmSave& dialog, int row) {
    auto& files = control<QListView>(dialog, "lstFile");
    const QRect entry = files.visualRect(files.model()->index(row, 0));
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, entry.center());
}

// Two presses as quick as a double click, the first of them a click.
void doubleClickFileEntry(frmSave& dialog, int row) {
    clickFileEntry(dialog, row);
    auto& files = control<QListView>(dialog, "lstFile");
    const QRect entry = files.visualRect(files.model()->index(row, 0));
    QTest::mouseDClick(files.viewport(), Qt::LeftButton, {}, entry.center());
}

}  // namespace

class SaveDialogWindowTest : public QObject {
    Q_OBJECT

private slots:
    void controlsStandWhereDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsRect");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");

        QTest::newRow("lstDir") << "lstDir" << QRect(120, 120, 2775, 1665) << ""
                                << "";
        QTest::newRow("lstFile") << "lstFile" << QRect(3000, 120, 2295, 2175) << ""
                                 << "Files of specified type";
        QTest::newRow("cmdMakeDir") << "cmdMakeDir" << QRect(120, 1920, 375, 375) << ""
                                    << "";
        QTest::newRow("lstDrive") << "lstDrive" << QRect(600, 1920, 2295, 315) << ""
                                  << "";
        QTest::newRow("Label2") << "Label2" << QRect(120, 2400, 855, 255) << "File Name"
                                << "";
        QTest::newRow("txtFile") << "txtFile" << QRect(1080, 2400, 1815, 285) << ""
                                 << "Name of file to save";
        QTest::newRow("cmdSave") << "cmdSave" << QRect(3000, 2400, 1095, 375) << "&Save"
                                 << "Save the specified file";
        QTest::newRow("cmdCancel") << "cmdCancel" << QRect(4200, 2400, 1095, 375) << "&Cancel"
                                   << "Cancel save";
    }

    void controlsStandWhereDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, twipsRect);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        GameDisk disk;
        const auto& widget = control<QWidget>(disk.holder.dialog(), name);
        QCOMPARE(widget.geometry(), twips::toPixels(twipsRect));
        QCOMPARE(widget.property("text").toString(), caption);
        QCOMPARE(widget.toolTip(), hint);
    }

    void isAFixedDialogWithSaveAndCancelRoles() {
        GameDisk disk;
        frmSave& dialog = disk.holder.dialog();

        QCOMPARE(dialog.size(), QSize(364, 191));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save File"));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(control<QPushButton>(dialog, "cmdSave").isDefault());
        QVERIFY(!control<QPushButton>(dialog, "cmdCancel").isDefault());

        QStringList focusOrder;
        QWidget* next = &control<QWidget>(dialog, "lstDir");
        do {
            if (next->focusPolicy() & Qt::TabFocus) {
                focusOrder << next->objectName();
            }
            next = next->nextInFocusChain();
        } while (next != &control<QWidget>(dialog, "lstDir"));
        QCOMPARE(focusOrder, (QStringList{"lstDir", "lstFile", "cmdMakeDir", "lstDrive", "txtFile",
                                          "cmdSave", "cmdCancel"}));
    }

    void newFolderButtonShowsItsPictureOnly() {
        GameDisk disk;
        auto& button = control<QPushButton>(disk.holder.dialog(), "cmdMakeDir");
        QCOMPARE(button.iconSize(), QSize(19, 18));
        const QImage picture = button.icon().pixmap(QSize(19, 18), 1.0).toImage();
        QCOMPARE(picture.size(), QSize(19, 18));
        const QColor ground = picture.pixelColor(0, 17);
        const QColor folder = picture.pixelColor(6, 11);
        QVERIFY2(ground.blue() > ground.red(), "blue-grey ground");
        QVERIFY2(folder.red() > 200 && folder.green() > 150 && folder.blue() < 100,
                 "yellow folder");
        QCOMPARE(picture.pixelColor(15, 3), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(17, 1), QColor(Qt::black));
        QCOMPARE(button.text(), QString());
        QCOMPARE(button.toolTip(), QString());
    }

    // On a screen that scales, the picture is painted for the screen's
    // pixels rather than enlarged: as many pixels as the scaling asks, and
    // hard edges, every pixel of the folder one of its own colours.
    void newFolderPictureStaysSharpWhenScaled_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("150 %") << 1.5 << QSize(29, 27);
        QTest::newRow("200 %") << 2.0 << QSize(38, 36);
        QTest::newRow("300 %") << 3.0 << QSize(57, 54);
    }

    void newFolderPictureStaysSharpWhenScaled() {
        QFETCH(qreal, scale);
        QFETCH(QSize, pixels);

        GameDisk disk;
        const auto& button = control<QPushButton>(disk.holder.dialog(), "cmdMakeDir");
        const QImage picture = button.icon().pixmap(button.iconSize(), scale).toImage();
        QCOMPARE(picture.size(), pixels);
        const QList<QColor> own{QColor(120, 136, 160), QColor(0, 0, 0), QColor(255, 224, 64),
                                QColor(192, 150, 0)};
        // All but the star at the upper right, whose slanted strokes are
        // smoothed.
        const QRectF star(12 * scale, 0, picture.width(), 7 * scale);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (star.contains(QPointF(x + 0.5, y + 0.5))) {
                    continue;
                }
                QVERIFY2(own.contains(picture.pixelColor(x, y)),
                         qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }

    // Screen readers name every control as it reads, and describe it by
    // its hint where it has one.
    void controlsAreNamedForScreenReaders_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("description");

        QTest::newRow("lstDir") << "lstDir"
                                << "Folders" << QAccessible::Tree << QString();
        QTest::newRow("lstFile") << "lstFile"
                                 << "Files" << QAccessible::List << "Files of specified type";
        QTest::newRow("cmdMakeDir")
            << "cmdMakeDir"
            << "New folder" << QAccessible::Button << "Make a folder in the folder shown";
        QTest::newRow("lstDrive") << "lstDrive"
                                  << "Drives" << QAccessible::ComboBox << QString();
        QTest::newRow("txtFile") << "txtFile"
                                 << "File Name" << QAccessible::EditableText
                                 << "Name of file to save";
        QTest::newRow("cmdSave") << "cmdSave"
                                 << "Save" << QAccessible::Button << "Save the specified file";
        QTest::newRow("cmdCancel") << "cmdCancel"
                                   << "Cancel" << QAccessible::Button << "Cancel save";
    }

    void controlsAreNamedForScreenReaders() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, description);

        GameDisk disk;
        auto& widget = test_support::control<QWidget>(disk.holder.dialog(), control);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&widget);
        QVERIFY(spoken != nullptr);
        // On Linux Qt names a drop-down list by its value and leaves its
        // purpose to a label; elsewhere the name given is spoken.
        QCOMPARE(role == QAccessible::ComboBox ? widget.accessibleName()
                                               : spoken->text(QAccessible::Name),
                 name);
        QCOMPARE(spoken->role(), role);
        QCOMPARE(spoken->text(QAccessible::Description), description);
    }

    void withoutArgumentsShowsTheProgramsFolderAsOpenFile() {
        GameDisk disk;
        whenDialogShown([&disk](frmSave& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Open File"));
            QCOMPARE(dialog.state().folder(), disk.program);
            QCOMPARE(dialog.state().fileListFolder(), disk.program);
            QCOMPARE(dialog.state().pattern(), QStringLiteral("*.*"));
            QCOMPARE(rowsOf(*control<QListView>(dialog, "lstFile").model()),
                     (QStringList{"party-generator", "readme.txt"}));
        });
        const auto answer = ShowSaveDialog(disk.holder, {}, {}, {});
        QVERIFY(answer.has_value());
        QCOMPARE(answer.value(), QString());
    }

    // Only the party files of Saves: no notes, no hidden file, no pipe.
    void startsInTheGivenFolderWithOrWithoutSeparator_data() {
        QTest::addColumn<bool>("withSeparator");
        QTest::newRow("without separator") << false;
        QTest::newRow("with separator") << true;
    }

    void startsInTheGivenFolderWithOrWithoutSeparator() {
        QFETCH(bool, withSeparator);
        GameDisk disk;
        whenDialogShown([&disk](frmSave& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Save File"));
            QCOMPARE(dialog.state().drive(), disk.root.path());
            QCOMPARE(dialog.state().folder(), disk.saves);
            QCOMPARE(dialog.state().fileListFolder(), disk.saves);
            QCOMPARE(dialog.state().lastGoodPath(), disk.saves);
            QCOMPARE(rowsOf(*control<QListView>(dialog, "lstFile").model()),
                     (QStringList{"one.pty", "Two.PTY"}));
            const auto& folders = control<QTreeView>(dialog, "lstDir");
            QCOMPARE(folders.currentIndex().data().toString(), QStringLiteral("Saves"));
            QCOMPARE(rowsOf(*folders.model(), folders.currentIndex()), QStringList{"Old"});
            QCOMPARE(control<QComboBox>(dialog, "lstDrive").currentData().toString(),
                     disk.root.path());
        });
        const QString start = withSeparator ? disk.saves + u'/' : disk.saves;
        const auto answer = ShowSaveDialog(disk.holder, start, QStringLiteral("*.pty"),
                                           QStringLiteral("Save File"));
        QVERIFY(answer.has_value());
    }

    void saveAnswersTheFullNameAndUnloads_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name");
        QTest::newRow("typed, Save clicked") << "click"
                                             << "party";
        QTest::newRow("typed, Enter pressed") << "enter"
                                              << "party";
        QTest::newRow("file clicked, Save clicked") << "file"
                                                    << "Two.PTY";
        QTest::newRow("file double-clicked") << "double"
                                             << "Two.PTY";
    }

    void saveAnswersTheFullNameAndUnloads() {
        QFETCH(QString, how);
        QFETCH(QString, name);
        GameDisk disk;
        whenDialogShown([how](frmSave& dialog) {
            auto& nameBox = control<QLineEdit>(dialog, "txtFile");
            if (how == u"double") {
                doubleClickFileEntry(dialog, 1);
                return;
            }
            if (how == u"file") {
                clickFileEntry(dialog, 1);
                QCOMPARE(nameBox.text(), QStringLiteral("Two.PTY"));
            } else {
                QTest::keyClicks(&nameBox, QStringLiteral("party"));
            }
            if (how == u"enter") {
                QTest::keyClick(&nameBox, Qt::Key_Return);
            } else {
                QTest::mouseClick(&control<QPushButton>(dialog, "cmdSave"), Qt::LeftButton);
            }
        });
        const auto answer = ShowSaveDialog(disk.holder, disk.saves, QStringLiteral("*.pty"),
                                           QStringLiteral("Save File"));
        QVERIFY(answer.has_value());
        QCOMPARE(answer.value(), disk.saves + u'/' + name);
        QCOMPARE(allKeys(), (QStringList{QDir::toNativeSeparators(disk.saves + u'/' + name), name,
                                         QDir::toNativeSeparators(disk.saves + u'/')}));
        QVERIFY(!disk.holder.isLoaded());
    }

    // The dialog is on the screen while a big folder is still being read:
    // a name typed and Enter at once save into that folder, and the file
    // list, still filling or full, takes nothing from the name box.
    void aNameTypedWhileTheListFillsIsSaved() {
        GameDisk disk;
        const QString big = disk.root.filePath(QStringLiteral("Big"));
        QVERIFY(makeFolder(big));
        for (int i = 0; i < 5000; ++i) {
            QVERIFY(makeFile(big + QStringLiteral("/party%1.pty").arg(i)));
        }
        QString nameOnEnter;
        test_support::whenModalShown([&nameOnEnter](QWidget& modal) {
            auto& nameBox = control<QLineEdit>(static_cast<frmSave&>(modal), "txtFile");
            QTest::keyClicks(&nameBox, QStringLiteral("new"));
            QCoreApplication::processEvents();
            nameOnEnter = nameBox.text();
            QTest::keyClick(&nameBox, Qt::Key_Return);
        });

        const auto answer =
            ShowSaveDialog(disk.holder, big, QStringLiteral("*.pty"), QStringLiteral("Save File"));

        QCOMPARE(nameOnEnter, QStringLiteral("new"));
        QCOMPARE(answer.value(), big + QStringLiteral("/new"));
    }

    // A name proposed (the file the party came from) stands in the name
    // box, focused and selected: Enter saves over it, typing replaces it.
    void aProposedNameIsOneEnterAway_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Enter") << "" << "one.pty";
        QTest::newRow("typed over") << "other" << "other";
    }

    void aProposedNameIsOneEnterAway() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        GameDisk disk;
        whenDialogShown([&typed](frmSave& dialog) {
            auto& nameBox = control<QLineEdit>(dialog, "txtFile");
            QCOMPARE(nameBox.text(), QStringLiteral("one.pty"));
            QCOMPARE(dialog.focusWidget(), &nameBox);
            QCOMPARE(nameBox.selectedText(), QStringLiteral("one.pty"));
            QTest::keyClicks(&nameBox, typed);
            QTest::keyClick(&nameBox, Qt::Key_Return);
        });
        const auto answer = ShowSaveDialog(disk.holder, disk.saves, QStringLiteral("*.pty"),
                                           QStringLiteral("Save File"), QStringLiteral("one.pty"));
        QCOMPARE(answer.value(), disk.saves + u'/' + chosen);
    }

    // Asking for a file to open: its own caption and button, the party
    // files of the folder, and only a file that exists is taken; a folder's
    // name opens the folder. Whatever happens, it writes no settings.
    void openingTakesAnExistingFileAndWritesNothing_data() {
        QTest::addColumn<QStringList>("typed");  // one name per press of Open
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("chosen");  // relative to Saves; empty: cancelled
        QTest::newRow("an existing file") << QStringList{"one.pty"} << QStringList{} << "one.pty";
        QTest::newRow("a file that is not listed")
            << QStringList{"notes.txt"} << QStringList{} << "notes.txt";
        QTest::newRow("a missing file, then one that exists")
            << QStringList{"gone.pty", "Two.PTY"} << QStringList{"File not found"} << "Two.PTY";
        QTest::newRow("a folder, then a file in it")
            << QStringList{"Old", "old.pty"} << QStringList{} << "Old/old.pty";
        QTest::newRow("no name, then Cancel")
            << QStringList{""} << QStringList{"A file name must be specified"} << "";
    }

    void openingTakesAnExistingFileAndWritesNothing() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, messages);
        QFETCH(QString, chosen);
        GameDisk disk;
        QVERIFY(makeFile(disk.saves + QStringLiteral("/Old/old.pty")));
        for (int i = 0; i < messages.size(); ++i) {
            disk.machine.prompts.expectMessageTitled(QStringLiteral("Error Opening"),
                                                     MessageStyle::Ok, MessageButton::Ok);
        }
        whenDialogShown([&](frmSave& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Open File"));
            auto& open = control<QPushButton>(dialog, "cmdSave");
            QCOMPARE(open.text(), QStringLiteral("&Open"));
            QCOMPARE(open.toolTip(), QStringLiteral("Open the specified file"));
            QCOMPARE(rowsOf(*control<QListView>(dialog, "lstFile").model()),
                     (QStringList{"one.pty", "Two.PTY"}));
            auto& nameBox = control<QLineEdit>(dialog, "txtFile");
            for (const QString& name : typed) {
                nameBox.setText(name);
                Q_EMIT nameBox.textEdited(name);
                QTest::mouseClick(&open, Qt::LeftButton);
            }
        });
        const auto answer = ShowOpenDialog(disk.holder, disk.saves, QStringLiteral("*.pty"));
        QCOMPARE(answer.value(), chosen.isEmpty() ? QString() : disk.saves + u'/' + chosen);
        QCOMPARE(allKeys(), (QStringList{"<missing>", "<missing>", "<missing>"}));
        QCOMPARE(disk.machine.prompts.shown().size(), std::size_t(messages.size()));
        for (std::size_t i = 0; i < disk.machine.prompts.shown().size(); ++i) {
            const auto& shown = std::get<test_support::ScriptedPrompts::Message>(
                disk.machine.prompts.shown().at(i));
            QVERIFY2(shown.text.contains(messages.at(qsizetype(i))), qPrintable(shown.text));
        }
    }

    void openingTakesADoubleClickedFile() {
        GameDisk disk;
        whenDialogShown([](frmSave& dialog) { doubleClickFileEntry(dialog, 1); });
        const auto answer = ShowOpenDialog(disk.holder, disk.saves, QStringLiteral("*.pty"));
        QCOMPARE(answer.value(), disk.saves + QStringLiteral("/Two.PTY"));
    }

    // The one dialog serves both: a save after an open is a save again.
    void aSaveAfterAnOpenSavesAgain() {
        GameDisk disk;
        whenDialogShown([](frmSave& dialog) { dialog.reject(); });
        QCOMPARE(ShowOpenDialog(disk.holder, disk.saves, QStringLiteral("*.pty")).value(),
                 QString());
        whenDialogShown([](frmSave& dialog) {
            QCOMPARE(control<QPushButton>(dialog, "cmdSave").text(), QStringLiteral("&Save"));
            QTest::keyClicks(&control<QLineEdit>(dialog, "txtFile"), QStringLiteral("new"));
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdSave"), Qt::LeftButton);
        });
        QCOMPARE(ShowSaveDialog(disk.holder, disk.saves, QStringLiteral("*.pty"),
                                QStringLiteral("Save File"))
                     .value(),
                 disk.saves + QStringLiteral("/new"));
        QCOMPARE(allKeys(),
                 (QStringList{QDir::toNativeSeparators(disk.saves + QStringLiteral("/new")), "new",
                              QDir::toNativeSeparators(disk.saves + u'/')}));
    }

    // Enter, or the keypad's Enter, presses the focused button, not Save.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("keypad");
        QTest::newRow("Enter on cmdCancel") << "cmdCancel" << false;
        QTest::newRow("keypad Enter on cmdCancel") << "cmdCancel" << true;
        QTest::newRow("Enter on cmdMakeDir") << "cmdMakeDir" << false;
        QTest::newRow("keypad Enter on cmdMakeDir") << "cmdMakeDir" << true;
    }

    void enterPressesTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(bool, keypad);
        GameDisk disk;
        const bool makesFolder = button == u"cmdMakeDir";
        if (makesFolder) {
            disk.machine.prompts.expectTextPrompt(
                QStringLiteral("Enter New Directory Name"), QStringLiteral("Create Directory"),
                QStringLiteral("New Folder"), QStringLiteral("Maps"));
        }
        whenDialogShown([&](frmSave& dialog) {
            QTest::keyClicks(&control<QLineEdit>(dialog, "txtFile"), QStringLiteral("typed"));
            auto& focused = control<QPushButton>(dialog, button);
            focused.setFocus();
            QTest::keyClick(&focused, keypad ? Qt::Key_Enter : Qt::Key_Return,
                            keypad ? Qt::KeypadModifier : Qt::NoModifier);
            QCOMPARE(dialog.isVisible(), makesFolder);
        });
        const auto answer = ShowSaveDialog(disk.holder, disk.saves, {}, {});
        QCOMPARE(answer.value(), QString());
        QCOMPARE(QFileInfo(disk.saves + QStringLiteral("/Maps")).isDir(), makesFolder);
    }

    // An earlier run stored a name; closing without Save forgets it.
    void closingWithoutSaveAnswersNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cmdCancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "close";
    }

    void closingWithoutSaveAnswersNothing() {
        QFETCH(QString, how);
        GameDisk disk;
        whenDialogShown([](frmSave& dialog) {
            QTest::keyClicks(&control<QLineEdit>(dialog, "txtFile"), QStringLiteral("first"));
            control<QPushButton>(dialog, "cmdSave").click();
        });
        QCOMPARE(ShowSaveDialog(disk.holder, disk.saves, {}, {}).value(), disk.saves + "/first");

        whenDialogShown([how](frmSave& dialog) {
            QTest::keyClicks(&control<QLineEdit>(dialog, "txtFile"), QStringLiteral("second"));
            if (how == u"cancel") {
                QTest::mouseClick(&control<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
            } else if (how == u"escape") {
                QTest::keyClick(&control<QLineEdit>(dialog, "txtFile"), Qt::Key_Escape);
            } else {
                QVERIFY(dialog.close());
            }
            QVERIFY(!dialog.isVisible());
        });
        const auto answer = ShowSaveDialog(disk.holder, disk.saves, {}, {});
        QVERIFY(answer.has_value());
        QCOMPARE(answer.value(), QString());
        QCOMPARE(allKeys(), (QStringList{"", "", ""}));
        QVERIFY(!disk.holder.isLoaded());
    }

#ifdef Q_OS_UNIX
    // Settings that cannot be written (here a file where their folder
    // belongs, as Linux keeps them in a file) must not turn Save into
    // Cancel: the user is told, naming the file, and the name typed is the
    // answer all the same.
    void anAnswerTheSettingsCannotKeepIsShownAndStillGiven() {
        GameDisk disk;
        const QString settingsFolder = disk.machine.isolatedSettings.filePath("Keldrath");
        QVERIFY(makeFile(settingsFolder));
        disk.machine.prompts.expectMessageTitled(QStringLiteral("Error Saving Settings"),
                                                 MessageStyle::CriticalOk, MessageButton::Ok);
        whenDialogShown([](frmSave& dialog) {
            QTest::keyClicks(&control<QLineEdit>(dialog, "txtFile"), QStringLiteral("party"));
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdSave"), Qt::LeftButton);
        });

        const auto answer = ShowSaveDialog(disk.holder, disk.saves, QStringLiteral("*.pty"),
                                           QStringLiteral("Save File"));

        QVERIFY(answer.has_value());
        QCOMPARE(answer.value(), disk.saves + QStringLiteral("/party"));
        QVERIFY(!disk.holder.isLoaded());
        QCOMPARE(disk.machine.prompts.shown().size(), std::size_t{1});
        const auto& shown =
            std::get<test_support::ScriptedPrompts::Message>(disk.machine.prompts.shown().front());
        QVERIFY2(shown.text.contains(settingsFolder + QStringLiteral("/COMMONDIALOGS.conf")),
                 qPrintable(shown.text));
    }

#endif

    // The settings are shared by every running copy of the program: another
    // copy answering its own dialog after this one wrote its keys must not
    // change where this one saves.
    void anotherCopysAnswerDoesNotRedirectThisOne() {
        GameDisk disk;
        whenDialogShown([&disk](frmSave& dialog) {
            QTest::keyClicks(&control<QLineEdit>(dialog, "txtFile"), QStringLiteral("mine"));
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdSave"), Qt::LeftButton);
            QVERIFY(test_support::offWindowThread([&disk] {
                return platform::SettingsStore().write(
                    answer_keys::kApplication, answer_keys::kSection, answer_keys::kFullName,
                    disk.saves + QStringLiteral("/victim.pty"));
            }));
        });

        const auto answer = ShowSaveDialog(disk.holder, disk.saves, QStringLiteral("*.pty"),
                                           QStringLiteral("Save File"));

        QCOMPARE(answer.value(), disk.saves + QStringLiteral("/mine"));
    }

    void saveWithoutANameWarnsAndStaysOpen() {
        GameDisk disk;
        disk.machine.prompts.expectMessage({QStringLiteral("A file name must be specified"),
                                            MessageStyle::Ok, QStringLiteral("Error Saving")},
                                           MessageButton::Ok);
        whenDialogShown([](frmSave& dialog) {
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdSave"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            QCOMPARE(allKeys(), (QStringList{"", "", ""}));
            QTest::keyClicks(&control<QLineEdit>(dialog, "txtFile"), QStringLiteral("late"));
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdSave"), Qt::LeftButton);
        });
        const auto answer = ShowSaveDialog(disk.holder, disk.saves, {}, {});
        QCOMPARE(answer.value(), disk.saves + QStringLiteral("/late"));
    }

    void aMissingStartFolderFailsAndTheNextCallReusesTheDialog() {
        GameDisk disk;
        const QString missing = disk.root.filePath(QStringLiteral("Nowhere"));

        const auto failed = ShowSaveDialog(disk.holder, missing, {}, {});

        QVERIFY(!failed.has_value());
        QVERIFY2(failed.error().reason.contains(QDir::toNativeSeparators(missing)),
                 qPrintable(failed.error().reason));
        QVERIFY(disk.holder.isLoaded());
        const QPointer<frmSave> loaded = &disk.holder.dialog();
        QVERIFY(!loaded->isVisible());

        whenDialogShown([loaded](frmSave& dialog) { QCOMPARE(&dialog, loaded.data()); });
        const auto answer = ShowSaveDialog(disk.holder, disk.saves, {}, {});
        QVERIFY(answer.has_value());
        QVERIFY(loaded.isNull());
    }

    // Events let run while the dialog is up may ask for it again (a second
    // click on the main window's button that was already waiting).
    void askingAgainWhileItIsInUseFailsAndLeavesItOpen() {
        GameDisk disk;
        whenDialogShown([&disk](frmSave& dialog) {
            const auto nested = ShowSaveDialog(disk.holder, disk.saves, {}, {});
            QVERIFY(!nested.has_value());
            QVERIFY(dialog.isVisible());
            QTest::keyClicks(&control<QLineEdit>(dialog, "txtFile"), QStringLiteral("party"));
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdSave"), Qt::LeftButton);
        });
        const auto answer = ShowSaveDialog(disk.holder, disk.saves, {}, {});
        QCOMPARE(answer.value(), disk.saves + QStringLiteral("/party"));
    }

    void newFolderIsMadeInTheShownFolderAndListed() {
        GameDisk disk;
        disk.machine.prompts.expectTextPrompt(QStringLiteral("Enter New Directory Name"),
                                              QStringLiteral("Create Directory"),
                                              QStringLiteral("New Folder"), QStringLiteral("Maps"));
        QPoint dialogTwips;
        whenDialogShown([&dialogTwips](frmSave& dialog) {
            const QPoint topLeft = dialog.frameGeometry().topLeft();
            dialogTwips = {twips::fromPixels(topLeft.x()), twips::fromPixels(topLeft.y())};
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdMakeDir"), Qt::LeftButton);
            QVERIFY(test_support::listsFilled(dialog.state()));
            const auto& folders = control<QTreeView>(dialog, "lstDir");
            QCOMPARE(rowsOf(*folders.model(), folders.currentIndex()),
                     (QStringList{"Maps", "Old"}));
        });
        QVERIFY(ShowSaveDialog(disk.holder, disk.saves, {}, {}).has_value());

        QVERIFY(QFileInfo(disk.saves + QStringLiteral("/Maps")).isDir());
        const auto& asked = std::get<test_support::ScriptedPrompts::TextPrompt>(
            disk.machine.prompts.shown().back());
        QCOMPARE(asked.topLeftTwips, dialogTwips);
    }

    // The folder was deleted from outside: the failed make-folder is the one
    // box, and the lists go to the closest folder left.
    void newFolderInADeletedFolderShowsOneBoxAndMovesOn() {
        GameDisk disk;
        disk.machine.prompts.expectTextPrompt(QStringLiteral("Enter New Directory Name"),
                                              QStringLiteral("Create Directory"),
                                              QStringLiteral("New Folder"), QStringLiteral("Maps"));
        disk.machine.prompts.expectMessage({QStringLiteral("Invalid Directory or Path"),
                                            MessageStyle::CriticalOk, QStringLiteral("Error")},
                                           MessageButton::Ok);
        whenDialogShown([&disk](frmSave& dialog) {
            QVERIFY(QDir(disk.saves).removeRecursively());
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdMakeDir"), Qt::LeftButton);
            QVERIFY(test_support::listsFilled(dialog.state()));
            QCOMPARE(dialog.state().folder(), disk.root.path());
            const auto& folders = control<QTreeView>(dialog, "lstDir");
            QCOMPARE(folders.currentIndex().data(Qt::UserRole).toString(), disk.root.path());
            QCOMPARE(rowsOf(*folders.model(), folders.currentIndex()), QStringList{"bin"});
        });
        QVERIFY(ShowSaveDialog(disk.holder, disk.saves, {}, {}).has_value());
        QCOMPARE(disk.machine.prompts.shown().size(), std::size_t{2});
    }

    // Opening on a folder, or opening a folder in the list, shows it and its
    // first subfolders, each name in full (a long one can be scrolled to
    // sideways), also deep down a tree; a tooltip gives the full path of any
    // folder.
    void folderListShowsTheCurrentFolderAndItsSubfolders_data() {
        QTest::addColumn<QString>("below");
        QTest::addColumn<QStringList>("subfolders");
        QTest::addColumn<bool>("openedInTheList");
        const QStringList three{"Alpha", "Beta", "The Tournament of the Northern Kingdoms"};
        QTest::newRow("one level down") << "Games" << three << false;
        QStringList deep{"Games"};
        for (const char* name : {"Campaigns", "Tournaments", "Northern Kingdoms", "Season 3",
                                 "Week 12", "Heroes of the Vale", "Archive", "Old Parties", "Keep",
                                 "2024", "Spring", "Castle Tour", "Final Round", "Winners"}) {
            deep << QString::fromLatin1(name);
        }
        QTest::newRow("fifteen levels down") << deep.join(u'/') << three << false;
#ifndef Q_OS_WIN
        // Names Qt would take for markup, shown as named (Windows has no
        // '<' in names).
        QTest::newRow("names that look like markup")
            << "<b>Games" << QStringList{"<i>Old", "a <br> b"} << true;
#endif
        // A name wider than the list brings up its horizontal scroll bar,
        // which must not cover the current folder or its first subfolder.
        const QString longName = QStringLiteral("A folder named at great length, ") +
                                 QStringLiteral("far wider than the list of folders");
        QStringList levels;
        for (const int depth : {2, 5, 12}) {
            while (levels.size() < depth - 1) {
                levels << QStringLiteral("Level %1").arg(levels.size() + 1);
            }
            for (const QStringList& subfolders : {QStringList(), QStringList{"Alpha"}, three}) {
                for (const bool opened : {false, true}) {
                    const char* arrival = opened ? "opened in the list" : "shown first";
                    const auto count = int(subfolders.size());
                    QTest::addRow("%d down, in a long name, %d below, %s", depth, count, arrival)
                        << (levels + QStringList{longName}).join(u'/') << subfolders << opened;
                    QTest::addRow("%d down, below a long name, %d below, %s", depth, count, arrival)
                        << (QStringList{longName} + levels.mid(1) + QStringList{"Here"}).join(u'/')
                        << subfolders << opened;
                }
            }
        }
    }

    void folderListShowsTheCurrentFolderAndItsSubfolders() {
        QFETCH(QString, below);
        QFETCH(QStringList, subfolders);
        QFETCH(bool, openedInTheList);
        GameDisk disk;
        const QString current = disk.root.filePath(below);
        QVERIFY(makeFolder(current));
        for (const QString& name : subfolders) {
            QVERIFY(makeFolder(current + u'/' + name));
        }
        whenDialogShown([&](frmSave& dialog) {
            auto& folders = control<QTreeView>(dialog, "lstDir");
            if (openedInTheList) {
                const QModelIndex parent = folders.currentIndex();
                const int row =
                    rowsOf(*folders.model(), parent).indexOf(QFileInfo(current).fileName());
                folders.setCurrentIndex(folders.model()->index(row, 0, parent));
                QTest::keyClick(&folders, Qt::Key_Return);
                QVERIFY(test_support::listsFilled(dialog.state()));
            }
            // As the user sees it: with the scroll bars shown or hidden,
            // which Qt does in an event of its own.
            QCoreApplication::processEvents();
            const QModelIndex shown = folders.currentIndex();
            const auto toolTip = [](const QModelIndex& index) {
                return test_support::shownToolTip(index.data(Qt::ToolTipRole).toString());
            };
            QCOMPARE(toolTip(shown), QDir::toNativeSeparators(current));
            QCOMPARE(rowsOf(*folders.model(), shown), subfolders);
            // Icon and name of each, as the list draws them.
            const auto nameArea = [&folders](const QModelIndex& index) {
                const QRect row = folders.visualRect(index);
                return QRect(row.topLeft(),
                             QSize(folders.sizeHintForIndex(index).width(), row.height()));
            };
            const QRect view = folders.viewport()->rect();
            QModelIndexList inSight{shown};
            if (!subfolders.isEmpty()) {
                inSight << folders.model()->index(0, 0, shown);
            }
            for (const QModelIndex& index : inSight) {
                // A name wider than the list shows from its start.
                QRect area = nameArea(index);
                area.setWidth(std::min(area.width(), view.width()));
                QVERIFY2(view.contains(area),
                         qPrintable(index.data().toString() + QStringLiteral(" is out of view")));
            }
            for (QModelIndex index = folders.model()->index(0, 0); index.isValid();
                 index = folders.indexBelow(index)) {
                QVERIFY2(folders.visualRect(index).width() >= nameArea(index).width(),
                         qPrintable(index.data().toString() + QStringLiteral(" is cut")));
            }
            for (int row = 0; row < subfolders.size(); ++row) {
                QCOMPARE(toolTip(folders.model()->index(row, 0, shown)),
                         QDir::toNativeSeparators(current + u'/' + subfolders.at(row)));
            }
        });
        const QString start = openedInTheList ? QFileInfo(current).path() : current;
        QVERIFY(ShowSaveDialog(disk.holder, start, {}, {}).has_value());
    }

    // Enter opens the highlighted folder rather than pressing Save (which,
    // with no name typed, would warn); a double click opens one too.
    void folderListOpensWithEnterAndDoubleClick() {
        GameDisk disk;
        whenDialogShown([&disk](frmSave& dialog) {
            auto& folders = control<QTreeView>(dialog, "lstDir");
            folders.setCurrentIndex(folders.model()->index(0, 0, folders.currentIndex()));
            QTest::keyClick(&folders, Qt::Key_Return);
            QCOMPARE(dialog.state().folder(), disk.saves + QStringLiteral("/Old"));
            QCOMPARE(rowsOf(*control<QListView>(dialog, "lstFile").model()), QStringList{});
            QVERIFY(dialog.isVisible());

            const QModelIndex driveRoot = folders.model()->index(0, 0);
            // The root's row is as wide as its path, which may reach past the list.
            const QPoint onRoot =
                folders.visualRect(driveRoot).intersected(folders.viewport()->rect()).center();
            // As a mouse does it: a click, then the double click.
            QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, onRoot);
            QCOMPARE(dialog.state().folder(), disk.saves + QStringLiteral("/Old"));
            QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, onRoot);
            QCOMPARE(dialog.state().folder(), disk.root.path());
            // The root as the system writes it: "C:\Games" on Windows.
            QCOMPARE(rowsOf(*folders.model()),
                     QStringList{QDir::toNativeSeparators(disk.root.path())});
        });
        QVERIFY(ShowSaveDialog(disk.holder, disk.saves, {}, {}).has_value());
    }

#ifdef Q_OS_UNIX
    // Names that are not valid UTF-8 could not be saved to or opened: they
    // are left out, and the lists' hints say how many and why. (Linux names
    // are bytes; Windows names are text already.)
    void entriesWithUnreadableNamesAreLeftOutAndCounted() {
        GameDisk disk;
        using test_support::EntryNamedBytes;
        using Kind = EntryNamedBytes::Kind;
        const EntryNamedBytes latin1File(disk.saves, "caf\xE9.pty", Kind::File);
        const EntryNamedBytes overlongFile(disk.saves, "\xC0\xAF.pty", Kind::File);
        const EntryNamedBytes latin1Folder(disk.saves, "D\xE9j\xE0", Kind::Folder);
        QVERIFY(latin1File.made() && overlongFile.made() && latin1Folder.made());
        whenDialogShown([&disk](frmSave& dialog) {
            const auto& files = control<QListView>(dialog, "lstFile");
            const auto& folders = control<QTreeView>(dialog, "lstDir");
            QCOMPARE(rowsOf(*files.model()), (QStringList{"one.pty", "Two.PTY"}));
            QCOMPARE(files.toolTip(), QStringLiteral("Files of specified type\n2 files are not "
                                                     "shown: their names are not valid UTF-8."));
            QCOMPARE(rowsOf(*folders.model(), folders.currentIndex()), QStringList{"Old"});
            QCOMPARE(folders.toolTip(),
                     QStringLiteral("1 folder is not shown: its name is not valid UTF-8."));

            dialog.state().openFolder(disk.saves + QStringLiteral("/Old"));
            QCOMPARE(files.toolTip(), QStringLiteral("Files of specified type"));
            QCOMPARE(folders.toolTip(), QString());
        });
        QVERIFY(ShowSaveDialog(disk.holder, disk.saves, QStringLiteral("*.pty"),
                               QStringLiteral("Save File"))
                    .has_value());
    }

#endif

    void driveListOffersEachDriveAndFollowsTheFolder() {
        GameDisk disk;
        const QString stick = disk.root.filePath(QStringLiteral("stick"));
        QVERIFY(makeFolder(stick));
        disk.machine.drives = platform::Drives({disk.root.path(), stick});
        save_dialog::FileDialogHolder holder(disk.machine.services);
        auto& driveList = control<QComboBox>(holder.dialog(), "lstDrive");
        QCOMPARE(driveList.count(), 2);
        QCOMPARE(driveList.itemData(0).toString(), disk.root.path());
        QCOMPARE(driveList.itemText(1), QDir::toNativeSeparators(stick));

        holder.dialog().state().openFolder(stick);

        QCOMPARE(driveList.currentData().toString(), stick);
    }

    // A stick pulled out and another put in while the dialog is open show
    // when the list is opened next.
    void driveListIsReadAfreshEachTimeItOpens() {
        GameDisk disk;
        const QString stick = disk.root.filePath(QStringLiteral("stick"));
        const QString other = disk.root.filePath(QStringLiteral("other"));
        QVERIFY(makeFolder(stick));
        QVERIFY(makeFolder(other));
        test_support::FakeMountTable mountTable({disk.root.path(), stick});
        disk.machine.drives = platform::Drives::fromMountTable(mountTable.path());
        save_dialog::FileDialogHolder holder(disk.machine.services);
        auto& driveList = control<QComboBox>(holder.dialog(), "lstDrive");
        QCOMPARE(driveList.count(), 2);

        mountTable.unmount(stick);
        mountTable.mount(other);
        driveList.showPopup();

        QStringList offered;
        for (int item = 0; item < driveList.count(); ++item) {
            offered << driveList.itemData(item).toString();
        }
        QCOMPARE(offered, (QStringList{disk.root.path(), other}));
        QCOMPARE(driveList.currentData().toString(), disk.root.path());
        driveList.hidePopup();
    }
};

ISOLATED_TEST_MAIN(SaveDialogWindowTest)
#include "save_dialog_window_test.moc"
