#pragma once

// The form shared by the group view and the all-users view: a frame with
// the count text (control 1036) and a user list over a row of buttons,
// placed from the frame's top left corner. The frame is centred in the view,
// but never left of the view's left edge, with its top 70 pixels below the
// view's top; it fills the view beyond its own size, less a margin, so that
// a larger window gives the list more room. The views make their own buttons
// and fill the list. User-interface thread only.

#include <QWidget>

#include <string>

class QFrame;
class QLabel;
class QPushButton;
class ReportList;

class UserListView : public QWidget
{
    Q_OBJECT
  public:
    explicit UserListView(QWidget *parent = nullptr);

  protected:
    // The next button of the row below the list.
    QPushButton *addButton(const QString &text, const QString &objectName);
    // FillUserList with the query; the number of rows listed.
    int fill(const std::string &query);

    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

    ReportList *m_list;
    QLabel *m_count;

  private:
    void placeForm();

    QFrame *m_frame;
    QList<QPushButton *> m_buttons;
};
