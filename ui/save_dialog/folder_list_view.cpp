#include "ui/save_dialog/folder_list_view.h"

#include "platform/file_system.h"
#include "ui/save_dialog/folder_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kIndentPixels = 12;

QStandardItem* folderItem(const QString& label, const QString& path, const QIcon& icon) {
    auto* item = new QStandardItem(icon, label);
    item->setData(path, kPathRole);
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
    expandAll();
    if (parent != folders_.invisibleRootItem()) {
        setCurrentIndex(parent->index());
        scrollTo(parent->index());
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

void FolderListView::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {}

void FolderListView::openAt(const QModelIndex& index) {
    emit folderOpened(index.data(kPathRole).toString());
}
