#pragma once

#include <QStandardItemModel>
#include <QTreeView>

struct FolderTree;

// The folder list: the open path from the drive's root down to the current
// folder, each folder one step further in, and the current folder's
// subfolders below it. Double-clicking a folder, or pressing Enter on it,
// opens it; a single click only moves the highlight.
class FolderListView final : public QTreeView {
    Q_OBJECT

public:
    explicit FolderListView(QWidget* parent);

    void showTree(const FolderTree& tree);

signals:
    void folderOpened(const QString& path);

protected:
    // Enter opens the folder here instead of reaching the dialog's default
    // button.
    void keyPressEvent(QKeyEvent* event) override;
    // Nothing to draw: every folder shown is open or a leaf, so the tree's
    // expand arrows would only mislead; the indentation shows the path.
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void openAt(const QModelIndex& index);

    QStandardItemModel folders_;
};
