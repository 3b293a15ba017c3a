/*
 * Walks the item list of the given menu number and stores each command id in its action, so that
 * the caller can turn a triggered action back into a command without comparing texts.
 */
#include "gui/tree/NodeMenuWidget.h"

#include "core/tree/NodeMenus.h"

std::unique_ptr<QMenu> CreateNodeMenu(int menu, bool addGroupGreyed, QWidget *parent)
{
    auto widget = std::make_unique<QMenu>(parent);
    widget->setObjectName(QStringLiteral("nodeMenu"));
    widget->setProperty("menuId", menu);
    for (const NodeMenuItem &item : NodeMenuItems(menu)) {
        if (item.command == TreeCommand::Separator) {
            widget->addSeparator();
            continue;
        }
        QAction *action = widget->addAction(QString::fromUtf8(item.text));
        action->setData(item.command);
        if (item.command == TreeCommand::AddGroup)
            action->setEnabled(!addGroupGreyed);
    }
    return widget;
}
