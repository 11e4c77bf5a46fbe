#include "ui/save_dialog/file_dialog_holder.h"
#include "ui/save_dialog/folder_list_view.h"
#include "ui/save_dialog/frm_save.h"
#include "ui/save_dialog/not_answering_label.h"
#include "ui/save_dialog/rules/folder_tree.h"

#include "tests/support/find_control.h"
#include "tests/support/test_main.h"
#include "tests/support/test_services.h"
#include "tests/support/uncut_text.h"
#include "tests/ui/save_dialog/lists_filled.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QProxyStyle>
#include <QStringListModel>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <vector>

using test_support::control;

namespace {

// What a list asks its style to draw for each entry: the text, and where
// the style puts it, without the room it keeps free at either end.
class DrawnEntries final : public QProxyStyle {
public:
    DrawnEntries() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    struct Entry {
        QString text;
        QFont font;
        QRect textRoom;
    };

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            element == CE_ItemViewItem && item != nullptr) {
            const int margin = pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
            entries.push_back({item->text, item->font,
                               subElementRect(SE_ItemViewItemText, item, widget)
                                   .adjusted(margin, 0, -margin, 0)});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable std::vector<Entry> entries;
};

// The names screen readers hear for the entries of `list`.
QStringList spokenEntries(QAbstractItemView& list) {
    QStringList names;
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&list);
    for (int i = 0; spoken != nullptr && i < spoken->childCount(); ++i) {
        names << spoken->child(i)->text(QAccessible::Name);
    }
    return names;
}

}  // namespace

// The save dialog as the screen shows it. Run at 100, 150 and 200 % screen
// scaling.
class SaveDialogScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Measured, and as painted at the screen's scaling.
    void fileNameLabelIsNotClipped() {
        QTemporaryDir folder;
        test_support::TestServices machine{folder.path(), {folder.path()}};
        save_dialog::FileDialogHolder holder{machine.services};
        auto& label = control<QLabel>(holder.dialog(), "Label2");
        QVERIFY(QFontMetrics(label.font()).horizontalAdvance(label.text()) <=
                label.contentsRect().width());
        QVERIFY(test_support::showsAllOfItsText(label));
    }

    // A link whose share does not answer says so in either list, however
    // long its name: the name is cut short, the mark shows whole. Screen
    // readers hear the whole name and the mark.
    void theNotAnsweringMarkShowsWhole_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("first");
        QTest::newRow("folders") << "lstDir" << true;
        QTest::newRow("files, first") << "lstFile" << true;
        QTest::newRow("files, after a short name") << "lstFile" << false;
    }

    void theNotAnsweringMarkShowsWhole() {
        QFETCH(QString, list);
        QFETCH(bool, first);
        QTemporaryDir folder;
        test_support::TestServices machine{folder.path(), {folder.path()}};
        // Outlives the dialog that uses it.
        DrawnEntries drawn;
        save_dialog::FileDialogHolder holder{machine.services};
        save_dialog::frmSave& dialog = holder.dialog();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(test_support::listsFilled(dialog.state()));
        const QString name = QStringLiteral("Heroes of the Northern Marches on the old server");
        const QString label = save_dialog::notAnsweringLabel(name);
        QAbstractItemView* entries = nullptr;
        if (list == u"lstDir") {
            auto* folders = qobject_cast<save_dialog::FolderListView*>(
                &control<QTreeView>(dialog, QStringLiteral("lstDir")));
            QVERIFY(folders != nullptr);
            save_dialog::FolderTree tree;
            tree.openPath = {folder.path()};
            tree.notAnswering = {name};
            folders->showTree(tree);
            entries = folders;
        } else {
            entries = &control<QListView>(dialog, QStringLiteral("lstFile"));
            auto* files = qobject_cast<QStringListModel*>(entries->model());
            QVERIFY(files != nullptr);
            files->setStringList(first ? QStringList{label}
                                       : QStringList{QStringLiteral("a.pty"), label});
        }
        entries->setStyle(&drawn);

        entries->grab();

        const auto marked = std::ranges::find_if(
            drawn.entries, [](const auto& entry) { return entry.text.contains(u'('); });
        QVERIFY(marked != drawn.entries.end());
        QVERIFY2(marked->text.endsWith(QStringLiteral(" (not answering)")),
                 qPrintable(marked->text));
        QVERIFY2(marked->text.startsWith(QStringLiteral("Heroes")), qPrintable(marked->text));
        QVERIFY2(
            QFontMetricsF(marked->font).horizontalAdvance(marked->text) <= marked->textRoom.width(),
            qPrintable(marked->text));
        QVERIFY(marked->textRoom.right() < entries->viewport()->width());
        QVERIFY(spokenEntries(*entries).contains(label));
        // The other entries are drawn as they are, for the style to show.
        const QString other = list == u"lstDir" ? QDir::toNativeSeparators(folder.path())
                              : first           ? QString()
                                                : QStringLiteral("a.pty");
        QVERIFY(other.isEmpty() || std::ranges::any_of(drawn.entries, [&other](const auto& entry) {
                    return entry.text == other;
                }));
    }
};

ISOLATED_TEST_MAIN(SaveDialogScreenTest)
#include "save_dialog_screen_test.moc"
