#pragma once

// Draws the cells of a ReportList as the standard item delegate does, and
// gives every row the list's fixed height when one is set. Used on the
// user-interface thread only.

#include <QStyledItemDelegate>

class ReportListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

  public:
    explicit ReportListDelegate(QObject *parent = nullptr);

    // 0: the height the style gives a row.
    void setRowHeight(int pixels) { m_rowHeight = pixels; }
    int rowHeight() const { return m_rowHeight; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  private:
    int m_rowHeight = 0;
};
