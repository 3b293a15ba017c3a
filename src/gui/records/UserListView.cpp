#include "gui/records/UserListView.h"

#include "core/db/ListHelpers.h"
#include "gui/records/FormFrameLayout.h"
#include "gui/records/UserListSupport.h"
#include "gui/ui/ReportList.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace
{

// The form, from the frame's top left corner.
const QRect kFrame(0, 0, 700, 520);
const QRect kCount(20, 16, 660, 20);
const QRect kList(20, 44, 660, 400);
constexpr int kButtonTop = 462;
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
    m_frame->setGeometry(kFrame);
    m_frame->lower();
    m_count->setObjectName(QStringLiteral("countLabel"));
    m_count->setGeometry(kCount);
    m_list->setObjectName(QStringLiteral("userList"));
    m_list->setGeometry(kList);
    addUserListColumns(*m_list);
}

QPushButton *UserListView::addButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setGeometry(m_frame->x() + kList.x() + m_buttons++ * kButtonStep,
                        m_frame->y() + kButtonTop, kButtonWidth, kButtonHeight);
    return button;
}

int UserListView::fill(const std::string &query)
{
    FillUserList(*m_list, query, 4);
    m_filled = true;
    return m_list->itemCount();
}

void UserListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_filled)
        centreOnFrame(*this, *m_frame);
}
