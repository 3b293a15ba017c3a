#pragma once

// What an administrator does with the mouse, for the day's test: clicks on
// tree nodes, menu choices and work inside modal dialogs. A dialog or menu
// opens inside the click that asks for it, so each wait is set up before
// that click and runs from the nested event loop. Every wait names the step
// in its failure. User-interface thread.

#include "support/WidgetPaths.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class CLeftView;
class QTreeWidgetItem;
class QWidget;

// Runs the body in the modal dialog of that objectName once it shows; a
// dialog that the body leaves open is closed, and a dialog that never opens
// is a failure.
void whenDialogOpens(const QString &objectName, const std::string &step,
                     std::function<void(QDialog &)> body);
// Chooses the item of that text in the next context menu.
void whenMenuOpens(const QString &itemText, const std::string &step);
// True when every wait has run; waits still set up are dropped.
bool noWaitLeft();

// Every label of the tree, depth first, two blanks of indent per level.
QStringList treeLabels(const CLeftView &tree);
// Left click on the node (its parents opened first); false without the node.
bool leftClickNode(CLeftView &tree, const QStringList &path);
// Right click on the node and the menu item of that text.
bool chooseOnNode(CLeftView &tree, const QStringList &path, const QString &itemText,
                  const std::string &step);

// Presses the push button of that objectName inside the widget; false
// without it.
bool press(QWidget &inside, const char *buttonName);
// Replaces the text of the line edit of that objectName as typed.
bool type(QWidget &inside, const char *editName, const QString &text);
// Picks the item of that text, or at that index, in the combo box of that
// objectName.
bool pick(QWidget &inside, const char *comboName, const QString &itemText);
bool pickAt(QWidget &inside, const char *comboName, int index);
