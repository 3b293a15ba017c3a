/*
 * Lays out a framed count text, a user list and a row of buttons by direct geometry instead of a
 * Qt layout. One placement routine derives every position from the current sizes; it runs at
 * construction and again after each added button, resize or layout request. Derived views add
 * their buttons and pass a query to fill the list.
 */
#include "gui/records/UserListView.h"

#include "core/db/ListHelpers.h"
#include "gui/records/UserListSupport.h"
#include "gui/ui/ReportList.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace
{

// The form, from the frame's top left corner; the list and the buttons
// keep their distances to the frame's edges when it grows.
const QSize kFrame(700, 520);
constexpr int kFrameTop = 70;
constexpr int kMargin = 20;
const QRect kCount(20, 16, 660, 20);
const QRect kList(20, 44, 660, 400);
constexpr int kButtonBelowFrameTop = 462;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 30;
constexpr int kButtonStep = 130;

} // namespace

UserListView::UserListView(QWidget *parent)
    : QWidget(parent), m_list(new ReportList(this)), m_count(new QLabel(this)),
      m_frame(new QFrame(this))
{
    m_frame->setObjectName(QStringLiteral("formFrame"));
    m_frame->setFrameShape(QFrame::Box);
    // The frame is created after the list and the count text and would be stacked over them;
    // lowering it keeps it behind.
    m_frame->lower();
    m_count->setObjectName(QStringLiteral("countLabel"));
    m_list->setObjectName(QStringLiteral("userList"));
    addUserListColumns(*m_list);
    m_list->setFitColumnsToContents(true);
    placeForm();
}

QPushButton *UserListView::addButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    m_buttons.append(button);
    placeForm();
    return button;
}

int UserListView::fill(const std::string &query)
{
    FillUserList(*m_list, query, 4);
    return m_list->itemCount();
}

void UserListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeForm();
}

// A list widened to its columns asks for a wider frame.
bool UserListView::event(QEvent *event)
{
    // Only triggers a new placement; the base class still gets the event.
    if (event->type() == QEvent::LayoutRequest)
        placeForm();
    return QWidget::event(event);
}

void UserListView::placeForm()
{
    const int listWidth = std::max(kList.width(), m_list->minimumWidth());
    // The widest need wins: the form's own width, the list's minimum plus the 40 pixels around it,
    // or the view less its margins. A view 1000 wide with no wider list gives max(700, 700, 960) =
    // 960, so the frame starts at 20 and the list grows by 260 to 920.
    const int frameWidth = std::max(
        {kFrame.width(), listWidth + kFrame.width() - kList.width(), width() - 2 * kMargin});
    const int frameHeight = std::max(kFrame.height(), height() - kFrameTop - kMargin);
    // In a view narrower than the frame the offset would be negative; 0 keeps the left edge
    // reachable.
    const QPoint frame(std::max(0, (width() - frameWidth) / 2), kFrameTop);
    const int grownBy = frameWidth - kFrame.width();
    const int lowerBy = frameHeight - kFrame.height();
    m_frame->setGeometry(QRect(frame, QSize(frameWidth, frameHeight)));
    m_count->setGeometry(kCount.translated(frame).adjusted(0, 0, grownBy, 0));
    m_list->setGeometry(kList.translated(frame).adjusted(0, 0, grownBy, lowerBy));
    // Buttons keep their size and step and only move down with the frame's growth; the third one
    // starts 260 pixels right of the list's left edge.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(frame.x() + kList.x() + i * kButtonStep,
                                  frame.y() + kButtonBelowFrameTop + lowerBy, kButtonWidth,
                                  kButtonHeight);
}
