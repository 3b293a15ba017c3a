#include "gui/ui/FormView.h"

#include <QLayout>

#include <algorithm>

FormView::FormView(QWidget *parent) : QWidget(parent) {}

void FormView::setForm(QWidget *form, QWidget *frame)
{
    m_form = form;
    m_frame = frame;
    // The frame's place on the form is needed before the form is first shown.
    form->resize(form->sizeHint());
    if (QLayout *layout = form->layout())
        layout->activate();
    placeForm();
}

void FormView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeForm();
}

void FormView::placeForm()
{
    if (!m_form)
        return;
    const QPoint frameOnForm = m_frame->mapTo(m_form, QPoint());
    const int frameLeft = std::max(0, (width() - m_frame->width()) / 2);
    m_form->move(frameLeft - frameOnForm.x(), kFrameTop - frameOnForm.y());
}
