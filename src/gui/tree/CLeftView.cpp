/*
 * Turns the node tree from BuildFacilityTree() into widget items and later reads a click back from
 * the items' texts: labelsOf() gathers the labels of a node, its parent and its grandparent, and
 * core/tree decides from them what the sink does. Mouse and key handlers meet in OnClick() and
 * OnRightClick(), which do nothing until a sink is set. The presence of m_images also tells
 * showEvent() that the tree has been built.
 */
#include "gui/tree/CLeftView.h"

#include "core/app/ProcessState.h"
#include "core/db/DbLoss.h"
#include "core/tree/GroupCount.h"
#include "core/tree/TreeBuilder.h"
#include "core/tree/TreeClick.h"
#include "gui/tree/NodeMenuWidget.h"
#include "gui/tree/TreeBranches.h"
#include "gui/tree/TreeImages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

CLeftView::CLeftView(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("leftView"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(TreeImages::kSize, TreeImages::kSize));
    setUniformRowHeights(true);
    // Labels are shown whole; a wide tree scrolls sideways.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    processState().tree.view = this;
}

CLeftView::~CLeftView()
{
    // A view created later may have taken over the registration, and its pointer must stay.
    if (processState().tree.view == this)
        processState().tree.view = nullptr;
}

void CLeftView::BuildTree()
{
    m_images = std::make_unique<TreeImages>();
    build();
}

void CLeftView::RefreshTree()
{
    // Deletes the items, so no item pointer may be kept across a refresh.
    clear();
    // A refresh can come before the first show. Creating the images here keeps showEvent() from
    // building again and adding a second root.
    if (!m_images)
        m_images = std::make_unique<TreeImages>();
    build();
}

void CLeftView::showEvent(QShowEvent *event)
{
    QTreeWidget::showEvent(event);
    if (!m_images)
        BuildTree();
}

void CLeftView::build()
{
    const std::optional<TreeNode> root = BuildFacilityTree();
    // Asked after the build and before the root is looked at, so a loss that shows up during the
    // build wins over whatever tree came back.
    if (DatabaseLost()) {
        // Not an empty facility: one greyed node that no click acts on.
        auto *item = new QTreeWidgetItem(QStringList(QStringLiteral("Database not available")));
        item->setFlags(Qt::NoItemFlags);
        addTopLevelItem(item);
        return;
    }
    if (!root)
        return;
    QTreeWidgetItem *item = makeItem(*root);
    // The item must be in the tree before expandAsBuilt() runs, because setExpanded() has no
    // effect on an item without a view.
    addTopLevelItem(item);
    expandAsBuilt(item, *root);
}

QTreeWidgetItem *CLeftView::makeItem(const TreeNode &node) const
{
    auto *item = new QTreeWidgetItem(QStringList(node.label));
    item->setIcon(0, m_images->icon(node.image));
    for (const TreeNode &child : node.children)
        item->addChild(makeItem(child));
    return item;
}

void CLeftView::expandAsBuilt(QTreeWidgetItem *item, const TreeNode &node)
{
    if (node.expanded)
        item->setExpanded(true);
    // makeItem() adds children in order, so item child i belongs to node.children[i]. Leaves are
    // skipped, since they have nothing to expand.
    for (std::size_t i = 0; i < node.children.size(); ++i)
        if (!node.children[i].children.empty())
            expandAsBuilt(item->child(static_cast<int>(i)), node.children[i]);
}

NodeLabels CLeftView::labelsOf(const QTreeWidgetItem *item) const
{
    NodeLabels labels;
    // The greyed database node has no flags, so it counts as no hit although its label is still
    // filled in.
    labels.hit = item != nullptr && (item->flags() & Qt::ItemIsEnabled);
    if (!item)
        return labels;
    labels.self = item->text(0);
    if (const QTreeWidgetItem *parent = item->parent()) {
        labels.parent = parent->text(0);
        if (const QTreeWidgetItem *grandParent = parent->parent())
            labels.grandParent = grandParent->text(0);
    }
    return labels;
}

// A right click highlights the node first, so that the highlight and the
// right pane agree while the menu is open.
void CLeftView::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        QTreeWidget::mousePressEvent(event);
        // A press on empty space gives a null item, which still reaches the sink's logic as labels
        // without a hit.
        OnClick(itemAt(position));
    } else if (event->button() == Qt::RightButton) {
        event->accept();
        QTreeWidgetItem *item = itemAt(position);
        if (item && (item->flags() & Qt::ItemIsEnabled))
            setCurrentItem(item);
        OnRightClick(item, event->globalPosition().toPoint());
    } else {
        QTreeWidget::mousePressEvent(event);
    }
}

// Only a move made by a key acts: the highlight that the tree sets on its own
// (on focus, after a rebuild) leaves the right pane as it is.
void CLeftView::keyPressEvent(QKeyEvent *event)
{
    // Kept for the comparison after the base class has handled the key. Up on the first row, for
    // example, leaves the item the same and triggers no click.
    QTreeWidgetItem *item = currentItem();
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        event->accept();
        // A key press has no cursor position, so the menu opens at the middle of the highlighted
        // row.
        const QRect row = item ? visualItemRect(item) : QRect();
        OnRightClick(item, viewport()->mapToGlobal(row.center()));
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        OnClick(item);
        return;
    }
    QTreeWidget::keyPressEvent(event);
    if (currentItem() != item)
        OnClick(currentItem());
}

void CLeftView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    DrawTreeBranches(*painter, rect, *this, index);
}

void CLeftView::OnClick(const QTreeWidgetItem *item)
{
    if (m_sink)
        OnTreeClick(labelsOf(item), *m_sink);
}

void CLeftView::OnRightClick(const QTreeWidgetItem *item, const QPoint &globalPosition)
{
    if (!m_sink)
        return;
    // OnTreeRightClick() hands over only the menu choice, so the lambda carries the position.
    OnTreeRightClick(labelsOf(item), *m_sink, [this, globalPosition](const MenuChoice &choice) {
        return ShowNodeMenu(choice, globalPosition);
    });
}

int CLeftView::ShowNodeMenu(const MenuChoice &choice, const QPoint &globalPosition)
{
    const bool greyed = choice.greyAddGroupByCount && AddGroupGreyed();
    const std::unique_ptr<QMenu> menu = CreateNodeMenu(choice.menu, greyed, this);
    int chosen = 0;
    // exec() blocks until the menu closes and the signal arrives before it returns, so the
    // reference to the local stays valid. Closing the menu without a choice leaves 0.
    connect(menu.get(), &QMenu::triggered, this,
            [&chosen](QAction *action) { chosen = action->data().toInt(); });
    menu->exec(globalPosition);
    return chosen;
}
