#pragma once

// A form view of the right pane whose controls all sit on one form with a
// frame (a group box) among them. Whatever the view's size, the form is
// placed so that the frame is centred horizontally in the view, but never
// left of the view's left edge, and the frame's top lies 70 pixels below the
// view's top; the controls move together, as the form's children. A form
// that grows fills the view beyond its own size, less a margin at the sides
// and the bottom, so that its lists take the room of a larger window. The
// views build the form and hand it over once. User-interface thread only.

#include <QWidget>

class FormView : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int kFrameTop = 70;
    static constexpr int kGrowthMargin = 20;

    explicit FormView(QWidget *parent = nullptr);

  protected:
    // form: a new child of this view holding every control, laid out by its
    // own layout; frame: the frame, a descendant of form.
    void setForm(QWidget *form, QWidget *frame, bool grows = false);

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void placeForm();

    QWidget *m_form = nullptr;
    QWidget *m_frame = nullptr;
    bool m_grows = false;
};
