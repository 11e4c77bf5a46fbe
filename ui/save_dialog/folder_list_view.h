#pragma once

#include <QStandardItemModel>
#include <QTreeView>

#include <utility>

namespace save_dialog {

struct FolderTree;

// The folder list: the open path from the drive's root down to the current
// folder, each folder one step further in, and the current folder's
// subfolders below it. Double-clicking a folder, or pressing Enter on it,
// opens it; a single click only moves the highlight.
//
// Names are never cut: the list scrolls sideways where they are long or the
// tree is deep, and a folder's tooltip gives its full path. Only a folder
// that does not answer shows its name cut short where its mark would be out
// of view (see NotAnsweringDelegate), until the list scrolls to its end. On showing a
// folder the list scrolls to it and to as many of its subfolders as fit.
class FolderListView final : public QTreeView {
    Q_OBJECT

public:
    explicit FolderListView(QWidget* parent);

    void showTree(const FolderTree& tree);

    // Also sideways, to the folder's name rather than to the column's start.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void folderOpened(const QString& path);

protected:
    // Enter opens the folder here instead of reaching the dialog's default
    // button.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Nothing to draw: every folder shown is open or a leaf, so the tree's
    // expand arrows would only mislead; the indentation shows the path.
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void openAt(const QModelIndex& index);
    void revealCurrentFolder();
    // Scrolls sideways as little as needed to show the stretch from `left`
    // to `right` (in the list's contents), its left end first.
    void revealSideways(int left, int right);
    // Where the name of the folder at `index` starts and ends in the list's
    // contents.
    std::pair<int, int> extentOf(const QModelIndex& index) const;

    QStandardItemModel folders_;
};

}  // namespace save_dialog
