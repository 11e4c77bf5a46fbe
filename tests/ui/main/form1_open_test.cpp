#include "tests/ui/main/main_window_fixture.h"

#include "tests/support/modal_driver.h"
#include "tests/support/saved_party.h"
#include "tests/support/test_main.h"
#include "ui/main/party_file_drop.h"
#include "ui/save_dialog/frm_save.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>

using main_window::Form1;
using test_support::control;
using test_support::savedParty;

namespace {

// What the window shows, as a party.
QStringList shown(const Form1& window) {
    QStringList all;
    for (int i = 0; i < party::kCellCount; ++i) {
        all << control<QLineEdit>(window, u"coord", i).text();
    }
    for (int k = 0; k < party::kSlotCount; ++k) {
        all << control<QLineEdit>(window, u"charname", k).text()
            << control<QComboBox>(window, u"class", k).currentText();
    }
    return all;
}

QStringList asShown(const party::PartyModel& party) {
    QStringList all;
    for (int i = 0; i < party::kCellCount; ++i) {
        all << party.cell(i).label;
    }
    for (int k = 0; k < party::kSlotCount; ++k) {
        all << party.slot(k).name << party.slot(k).class_;
    }
    return all;
}

std::unique_ptr<QMimeData> dragOf(const QList<QUrl>& urls, const QString& text = {}) {
    auto data = std::make_unique<QMimeData>();
    if (!urls.isEmpty()) {
        data->setUrls(urls);
    }
    if (!text.isEmpty()) {
        data->setText(text);
    }
    return data;
}

// Drags over `target` and drops there, as the window system delivers it;
// whether the drag was accepted.
bool dragAndDrop(QWidget& target, const QMimeData& data) {
    const QPointF at = QRectF(target.rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

}  // namespace

class Form1OpenTest : public QObject {
    Q_OBJECT

private slots:
    // An opened party replaces the one on screen; a selected cell goes back
    // to the normal look and nothing stays selected.
    void anOpenedPartyShowsNamesClassesAndFormation() {
        test_support::TestForm1 form;
        QTest::mouseClick(&control<QLineEdit>(form.window, u"coord", 0), Qt::LeftButton);
        QCOMPARE(form.window.model().selectedCell(), 0);

        form.open(savedParty());

        QCOMPARE(shown(form.window), asShown(savedParty()));
        QCOMPARE(form.window.model().selectedCell(), party::kNoCell);
        const QPalette cell0 = control<QLineEdit>(form.window, u"coord", 0).palette();
        QCOMPARE(cell0.color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(cell0.color(QPalette::Text), QColor(0, 0, 0));
        QVERIFY(form.window.model().samePartyAs(savedParty()));
    }

    void takesOneLocalPartyFileOnly_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<bool>("taken");
        const QUrl party = QUrl::fromLocalFile(QStringLiteral("/games/Saves/party.pty"));
        QTest::newRow("a party file") << QList<QUrl>{party} << true;
        QTest::newRow("in capitals")
            << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/games/PARTY.PTY"))} << true;
        QTest::newRow("another kind of file")
            << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/games/notes.txt"))} << false;
        QTest::newRow("two party files")
            << QList<QUrl>{party, QUrl::fromLocalFile(QStringLiteral("/games/two.pty"))} << false;
        QTest::newRow("not a local file")
            << QList<QUrl>{QUrl(QStringLiteral("https://example.org/party.pty"))} << false;
        QTest::newRow("no file") << QList<QUrl>{} << false;
    }

    void takesOneLocalPartyFileOnly() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(bool, taken);
        const auto data = dragOf(urls);
        const auto file = main_window::partyFileIn(*data);
        QCOMPARE(file.has_value(), taken);
        if (taken) {
            QCOMPARE(*file, urls.front().toLocalFile());
        }
    }

    // A party file dropped anywhere on the window opens, also on a name box
    // (which takes no file name as text); other files show no drop cursor.
    // Dragged text still goes into a name box.
    void aDroppedPartyFileOpens_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opens");
        QTest::newRow("on the window") << "" << "party.pty" << true;
        QTest::newRow("on a cell") << "coord(9)" << "party.pty" << true;
        QTest::newRow("on a name box") << "charname(2)" << "party.pty" << true;
        QTest::newRow("another file on the window") << "" << "party.txt" << false;
        QTest::newRow("another file on a name box") << "charname(2)" << "party.txt" << false;
    }

    void aDroppedPartyFileOpens() {
        QFETCH(QString, target);
        QFETCH(QString, file);
        QFETCH(bool, opens);
        test_support::TestForm1 form;
        const QString path = form.folder.filePath(file);
        QVERIFY(test_support::writePartyFile(path));
        QWidget& over = target.isEmpty() ? form.window : control<QWidget>(form.window, target);
        // What file managers send: the file, and its path as text.
        const auto data = dragOf({QUrl::fromLocalFile(path)}, path);

        QCOMPARE(dragAndDrop(over, *data), opens);

        const QStringList expected = asShown(opens ? savedParty() : party::PartyModel());
        QTRY_COMPARE(shown(form.window), expected);
        QCOMPARE(form.window.document().path(), opens ? path : QString());

        const auto text = dragOf({}, QStringLiteral("Cy"));
        auto& nameBox = control<QLineEdit>(form.window, u"charname", 3);
        QVERIFY(dragAndDrop(nameBox, *text));
        QCOMPARE(nameBox.text(), QStringLiteral("Cy"));
    }

    // Ctrl+O shows the program's own dialog as an open dialog on the party
    // files; the chosen party is shown. The next save starts beside that
    // file with its name in the name box.
    void ctrlOOpensTheChosenFileAndTheSaveReturnsThere() {
        test_support::TestForm1 form;
        const QString path = form.folder.filePath(QStringLiteral("party.pty"));
        QVERIFY(test_support::writePartyFile(path));
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));

        test_support::whenModalShown([](QWidget& modal) {
            auto& dialog = static_cast<save_dialog::frmSave&>(modal);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Open File"));
            QCOMPARE(control<QPushButton>(dialog, QStringLiteral("cmdSave")).text(),
                     QStringLiteral("&Open"));
            QCOMPARE(dialog.state().pattern(), QStringLiteral("*.pty"));
            auto& name = control<QLineEdit>(dialog, QStringLiteral("txtFile"));
            QTest::keyClicks(&name, QStringLiteral("party.pty"));
            QTest::keyClick(&name, Qt::Key_Return);
        });
        QTest::keyClick(&form.window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(shown(form.window), asShown(savedParty()));
        QCOMPARE(form.window.document().path(), path);

        QString proposed;
        QString folder;
        test_support::whenModalShown([&](QWidget& modal) {
            auto& dialog = static_cast<save_dialog::frmSave&>(modal);
            proposed = control<QLineEdit>(dialog, QStringLiteral("txtFile")).text();
            folder = dialog.state().folder();
            dialog.reject();
        });
        control<QPushButton>(form.window, QStringLiteral("save")).click();
        QCOMPARE(proposed, QStringLiteral("party.pty"));
        QCOMPARE(folder, form.folder.path());
    }
};

ISOLATED_TEST_MAIN(Form1OpenTest)
#include "form1_open_test.moc"
