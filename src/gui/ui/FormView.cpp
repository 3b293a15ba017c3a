#include "gui/ui/FormView.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>

FormView::FormView(QWidget *parent) : QWidget(parent) {}

void FormView::setForm(QWidget *form, QWidget *frame, bool grows)
{
    m_form = form;
    m_frame = frame;
    m_grows = grows;
    // The frame's place on the form is needed before the form is first shown.
    form->resize(form->sizeHint());
    if (QLayout *layout = form->layout())
        layout->activate();
    placeForm();
    // A list that widens to its columns asks the form for more room.
    form->installEventFilter(this);
}

void FormView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeForm();
}

bool FormView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &FormView::placeForm, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void FormView::placeForm()
{
    if (!m_form)
        return;
    if (m_grows) {
        const QSize hint = m_form->minimumSizeHint().expandedTo(m_form->sizeHint());
        const int top = kFrameTop - m_frame->mapTo(m_form, QPoint()).y();
        m_form->resize(std::max(hint.width(), width() - 2 * kGrowthMargin),
                       std::max(hint.height(), height() - top - kGrowthMargin));
        // The frame is centred by its new width: lay the form out now, not
        // when its resize event comes (a form not yet shown waits for it).
        if (QLayout *layout = m_form->layout())
            layout->setGeometry(m_form->rect());
    }
    const QPoint frameOnForm = m_frame->mapTo(m_form, QPoint());
    const int frameLeft = std::max(0, (width() - m_frame->width()) / 2);
    m_form->move(frameLeft - frameOnForm.x(), kFrameTop - frameOnForm.y());
}
