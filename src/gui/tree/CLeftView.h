#pragma once

// The navigation tree in the left pane of the main frame: the facility,
// its holidays, the user groups and the locks with the groups placed on
// them, built from the database when the view is first shown and rebuilt
// whole by RefreshTree. A left click on a node shows its view in the right
// pane; a right click does the same, moving the highlight to the node, then
// offers the node's context menu. From the keyboard, Enter and a move of the
// highlight act as a left click on the highlighted node, Shift+F10 and the
// Menu key as a right click on it. Groups without children show no expand
// button. Once the database is lost the
// tree holds one greyed "Database not available" node that no click acts
// on. The view registers itself as the process's tree view
// (core/tree/TreeView.h) while it lives. What a click or command does is
// decided in core/tree; the command sink carries it out.
// User-interface thread only.

#include "core/tree/NodeLabels.h"
#include "core/tree/NodeMenus.h"
#include "core/tree/TreeView.h"

#include <QTreeWidget>

#include <memory>

class TreeCommandSink;
class TreeImages;
struct TreeNode;

class CLeftView : public QTreeWidget, public TreeView
{
    Q_OBJECT
  public:
    explicit CLeftView(QWidget *parent = nullptr);
    ~CLeftView() override;

    // Where clicks and commands go (the main frame's views and dialogs).
    void setCommandSink(TreeCommandSink *sink) { m_sink = sink; }

    // Draws the images and builds the tree; runs when the view is first shown.
    void BuildTree();
    void RefreshTree() override;

  protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void drawBranches(QPainter *painter, const QRect &rect,
                      const QModelIndex &index) const override;

  private:
    void build();
    QTreeWidgetItem *makeItem(const TreeNode &node) const;
    void expandAsBuilt(QTreeWidgetItem *item, const TreeNode &node);
    NodeLabels labelsOf(const QTreeWidgetItem *item) const;
    void OnClick(const QTreeWidgetItem *item);
    void OnRightClick(const QTreeWidgetItem *item, const QPoint &globalPosition);
    // Shows the menu at the cursor; the chosen command id, 0 for none.
    int ShowNodeMenu(const MenuChoice &choice, const QPoint &globalPosition);

    TreeCommandSink *m_sink = nullptr;
    std::unique_ptr<TreeImages> m_images;
};
