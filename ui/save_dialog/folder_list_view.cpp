#include "ui/save_dialog/folder_list_view.h"

#include "platform/system/file_system.h"
#include "platform/widgets/plain_tool_tip.h"
#include "ui/save_dialog/not_answering_delegate.h"
#include "ui/save_dialog/not_answering_label.h"
#include "ui/save_dialog/rules/folder_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace save_dialog {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kIndentPixels = 12;

QStandardItem* folderItem(const QString& label, const QString& path, const QIcon& icon) {
    auto* item = new QStandardItem(icon, label);
    item->setData(path, kPathRole);
    item->setToolTip(platform::plainToolTip(QDir::toNativeSeparators(path)));
    item->setEditable(false);
    return item;
}

}  // namespace

FolderListView::FolderListView(QWidget* parent) : QTreeView(parent) {
    setModel(&folders_);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setIndentation(kIndentPixels);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One column as wide as the widest name: long names scroll sideways
    // instead of being cut short.
    header()->setStretchLastSection(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    new NotAnsweringDelegate(*this);
    connect(this, &QTreeView::doubleClicked, this, &FolderListView::openAt);
}

void FolderListView::showTree(const FolderTree& tree) {
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    folders_.clear();
    QStandardItem* parent = folders_.invisibleRootItem();
    for (const QString& path : tree.openPath) {
        const QString label = parent == folders_.invisibleRootItem()
                                  ? QDir::toNativeSeparators(path)
                                  : QFileInfo(path).fileName();
        QStandardItem* item = folderItem(label, path, openIcon);
        parent->appendRow(item);
        parent = item;
    }
    const QString current = tree.openPath.value(tree.openPath.size() - 1);
    const QString prefix = platform::withTrailingSeparator(current);
    for (const QString& name : tree.subfolders) {
        parent->appendRow(folderItem(name, prefix + name, closedIcon));
    }
    for (const QString& name : tree.notAnswering) {
        parent->appendRow(folderItem(notAnsweringLabel(name), prefix + name, closedIcon));
    }
    expandAll();
    if (parent != folders_.invisibleRootItem()) {
        setCurrentIndex(parent->index());
    }
    // A hidden list has not been laid out for good yet: it waits for its
    // showing.
    if (isVisible()) {
        revealCurrentFolder();
    }
}

void FolderListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Qt's own step scrolls sideways to the start of the column, which in a
    // deep tree hides the folder's name.
    const int sideways = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
    if (index.isValid()) {
        const auto [left, right] = extentOf(index);
        revealSideways(left, right);
    }
}

void FolderListView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        openAt(currentIndex());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void FolderListView::showEvent(QShowEvent* event) {
    QTreeView::showEvent(event);
    revealCurrentFolder();
}

void FolderListView::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {}

void FolderListView::openAt(const QModelIndex& index) {
    emit folderOpened(index.data(kPathRole).toString());
}

// The current folder with as many of its subfolders as fit below it, and as
// much of the path above as there is room for; sideways, the current folder's
// name and its subfolders' names, as far as they fit.
void FolderListView::revealCurrentFolder() {
    resizeColumnToContents(0);
    updateGeometries();
    // Qt would show or hide the scroll bars only in an event of its own,
    // later; setting their policy lays them out now, so that the rows that
    // fit are counted in the room the bars leave.
    setHorizontalScrollBarPolicy(horizontalScrollBarPolicy());
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return;
    }
    // Only the subfolders that can come into view below the current folder.
    const int rowsInView = std::max(1, viewport()->height() / std::max(1, rowHeight(current)));
    const int subfolders = std::min(folders_.rowCount(current), rowsInView - 1);
    auto [left, right] = extentOf(current);
    if (subfolders > 0) {
        QTreeView::scrollTo(folders_.index(subfolders - 1, 0, current));
        for (int row = 0; row < subfolders; ++row) {
            right = std::max(right, extentOf(folders_.index(row, 0, current)).second);
        }
    }
    QTreeView::scrollTo(current);
    horizontalScrollBar()->setValue(0);
    revealSideways(left, right);
}

void FolderListView::revealSideways(int left, int right) {
    horizontalScrollBar()->setValue(
        std::min(left, std::max(horizontalOffset(), right - viewport()->width())));
}

std::pair<int, int> FolderListView::extentOf(const QModelIndex& index) const {
    const int left = visualRect(index).left() + horizontalOffset();
    return {left, left + sizeHintForIndex(index).width()};
}

}  // namespace save_dialog
