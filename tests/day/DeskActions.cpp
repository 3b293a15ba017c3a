/*
 * Plays mouse and keyboard input on the widgets and answers modal dialogs and popup menus from
 * timers. A wait set up through pollFor() registers its timer in waits() and returns at once; the
 * click that follows may block in a nested event loop, and the timer fires there and runs the
 * action. A wait leaves the shared list once it finds its widget or times out, so noWaitLeft()
 * sees only those still pending.
 */
#include "DeskActions.h"

#include "gui/tree/CLeftView.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

constexpr int kPollMs = 5;
constexpr qint64 kOpenLimitMs = 10000;

QList<QPointer<QTimer>> &waits()
{
    static QList<QPointer<QTimer>> timers;
    return timers;
}

// Deletion is deferred because the caller is inside this timer's own slot and still needs the
// lambda's captures for the action.
void finish(QTimer *timer)
{
    timer->stop();
    waits().removeAll(timer);
    timer->deleteLater();
}

// Polls until `found` gives a widget, then hands it to `act`; a failure after
// the limit.
template <class Found, class Act> void pollFor(const std::string &what, Found found, Act act)
{
    auto *timer = new QTimer(qApp);
    QElapsedTimer clock;
    clock.start();
    // The clock is copied already running, so the limit counts from set-up and not from the click.
    // It is checked only on a tick without a widget: one found after 10 seconds is still handled.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, what, found, act] {
        if (auto *widget = found()) {
            finish(timer);
            act(*widget);
        } else if (clock.elapsed() > kOpenLimitMs) {
            finish(timer);
            ADD_FAILURE() << what << " never opened";
        }
    });
    waits().append(timer);
    timer->start(kPollMs);
}

void collect(const QTreeWidgetItem *item, int depth, QStringList &labels)
{
    labels.append(QString(2 * depth, QLatin1Char(' ')) + item->text(0));
    for (int i = 0; i < item->childCount(); ++i)
        collect(item->child(i), depth + 1, labels);
}

QPoint showNode(CLeftView &tree, QTreeWidgetItem *item)
{
    // An item below a collapsed parent has no visible rectangle, and scrolling moves the
    // rectangle, so both steps come before the centre is taken in viewport coordinates.
    for (QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree.scrollToItem(item);
    return tree.visualItemRect(item).center();
}

} // namespace

void whenDialogOpens(const QString &objectName, const std::string &step,
                     std::function<void(QDialog &)> body)
{
    pollFor(
        step + ": the dialog " + objectName.toStdString(),
        [objectName]() -> QDialog * {
            // Another modal dialog in front does not end the wait; polling goes on until the named
            // one is active or the limit passes.
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return dialog && dialog->isVisible() && dialog->objectName() == objectName ? dialog
                                                                                       : nullptr;
        },
        [step, body](QDialog &dialog) {
            body(dialog);
            if (dialog.isVisible()) {
                ADD_FAILURE() << step << ": " << dialog.objectName().toStdString()
                              << " stayed open";
                // Lets a dialog run by exec() return, so the click that opened it can finish too.
                dialog.done(QDialog::Rejected);
            }
        });
}

void whenMenuOpens(const QString &itemText, const std::string &step)
{
    pollFor(
        step + ": the menu with " + itemText.toStdString(),
        []() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
        [itemText, step](QMenu &menu) {
            QAction *chosen = nullptr;
            // Texts must match exactly, a mnemonic's ampersand included; of several matches the
            // last is taken.
            for (QAction *action : menu.actions())
                if (action->text() == itemText)
                    chosen = action;
            if (chosen && chosen->isEnabled()) {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(chosen).center());
            } else {
                ADD_FAILURE() << step << ": no enabled item " << itemText.toStdString();
                menu.close();
            }
        });
}

bool noWaitLeft()
{
    const bool none = waits().isEmpty();
    for (const QPointer<QTimer> &timer : waits())
        if (timer)
            timer->deleteLater();
    waits().clear();
    return none;
}

QStringList treeLabels(const CLeftView &tree)
{
    QStringList labels;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        collect(tree.topLevelItem(i), 0, labels);
    return labels;
}

bool leftClickNode(CLeftView &tree, const QStringList &path)
{
    QTreeWidgetItem *item = treeNode(tree, path);
    if (!item)
        return false;
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, showNode(tree, item));
    return true;
}

bool chooseOnNode(CLeftView &tree, const QStringList &path, const QString &itemText,
                  const std::string &step)
{
    QTreeWidgetItem *item = treeNode(tree, path);
    if (!item)
        return false;
    const QPoint position = showNode(tree, item);
    // Set up only after the node is found, so a missing node leaves no wait pending.
    whenMenuOpens(itemText, step);
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, position);
    return true;
}

bool press(QWidget &inside, const char *buttonName)
{
    auto *button = inside.findChild<QPushButton *>(QLatin1String(buttonName));
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool type(QWidget &inside, const char *editName, const QString &text)
{
    auto *edit = inside.findChild<QLineEdit *>(QLatin1String(editName));
    if (!edit)
        return false;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    // Keys pass through the field's validator and length limit: with a limit of 4, typing 12345
    // leaves 1234 and gives false.
    return edit->text() == text;
}

bool pick(QWidget &inside, const char *comboName, const QString &itemText)
{
    const auto *combo = inside.findChild<QComboBox *>(QLatin1String(comboName));
    // An unknown text gives index -1, which pickAt() refuses; setCurrentIndex(-1) would clear the
    // selection instead.
    return combo && pickAt(inside, comboName, combo->findText(itemText));
}

bool pickAt(QWidget &inside, const char *comboName, int index)
{
    auto *combo = inside.findChild<QComboBox *>(QLatin1String(comboName));
    if (!combo || index < 0 || index >= combo->count())
        return false;
    combo->setCurrentIndex(index);
    return true;
}
