#pragma once

// ReportList: the report-style list of every tabular view and dialog. It owns
// its rows (ReportListModel: cell texts, image index, item value, tick) and
// shows them under a header with optional tick boxes, optional full-row
// selection and an optional fixed row height, in white and light-blue
// alternating rows. A left click on a header sorts by that column (first
// ascending with "△" after the title, then alternating with "▽"); the views
// also sort, search the next ticked row and print page tables through it.
// Selection and current row live in the view's selection model and move
// with their rows when the sort exchanges rows. The views create the
// columns, fill the rows and give the widget its objectName. Used on the
// user-interface thread only.

#include "core/db/ReportSink.h"
#include "core/reports/ReportRows.h"

#include <QStringList>
#include <QTreeView>

#include <cstdint>
#include <span>

class QPainter;
class ReportListDelegate;
class ReportListModel;

class ReportList : public QTreeView, public ReportSink, public ReportRows
{
    Q_OBJECT

  public:
    explicit ReportList(QWidget *parent = nullptr);

    // Columns. Returns the new column's index, -1 when index is out of range.
    int insertColumn(int index, const QString &title, int width,
                     Qt::Alignment alignment = Qt::AlignLeft);
    int columnCount() const;
    QString columnTitle(int column) const;
    Qt::Alignment columnAlignment(int column) const;

    // List styles.
    void setCheckBoxes(bool on);
    bool hasCheckBoxes() const;
    void setFullRowSelect(bool on);
    bool fullRowSelect() const;
    void setFixedRowHeight(int pixels); // 0: the style's row height
    int fixedRowHeight() const;
    // Widens each column, once its rows or title change, to what its title
    // and cells need, never below the width it was given; the list then
    // asks the layout for room for every column. Call after the columns
    // are in.
    void setFitColumnsToContents(bool on);

    // Rows. insertRow puts texts[0] in column 0, texts[1] in column 1, ...
    // in a new row before index, or after the last row when index is past
    // it; a negative index adds nothing. The database list helpers fill the
    // list through these two, as a ReportSink.
    int itemCount() const override;
    void insertRow(int index, const QStringList &texts) override;
    // Appends many rows at once, far faster than one insertRow each.
    void appendRows(std::span<const QStringList> rows);
    bool deleteRow(int row);
    void clear();
    QString text(int row, int column) const;
    // The row's texts, one per column, valid until the rows change; empty for
    // a row that does not exist.
    // The reports read the rows through it, as ReportRows.
    const QStringList &rowTexts(int row) const override;
    bool setText(int row, int column, const QString &text);
    bool isChecked(int row) const;
    bool setChecked(int row, bool checked);
    void setAllChecked(bool checked);
    std::int32_t itemValue(int row) const;
    bool setItemValue(int row, std::int32_t value);
    int imageIndex(int row) const;
    bool setImageIndex(int row, int image);

    // Selection. selectRow adds the row to the selection, makes it the
    // current row and scrolls it into view.
    QList<int> selectedRows() const;
    // The rows an action applies to: the ticked ones, or the highlighted ones
    // when no row is ticked.
    QList<int> chosenRows() const;
    int currentRow() const;
    void selectRow(int row);

    // The column sorted by the last header click (-1 before the first) and
    // its direction.
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }

    bool SortByColumn(int column, bool ascending, int first = 0, int last = -1);
    int FindNextChecked(int start);
    // Draws one page's ruled table of the first N columns on painter: the
    // header row and at most L rows from firstRow on, for a page W by H with
    // left margin M; a cell shows as much of its text as fits (FittingText.h).
    // Returns the number of rows drawn.
    int PrintPageRows(QPainter &painter, int W, int H, int M, int N, int L, int firstRow) const;

  signals:
    // A left click on a row; onCheckBox when the click ticked or unticked
    // the row through its box.
    void rowClicked(int row, bool onCheckBox);
    // The person ticked or unticked a row through its box (mouse or key).
    void checkToggled(int row, bool checked);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void onHeaderClicked(int column);
    void scheduleFit();
    void fitColumns();
    void widenFor(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                  const QList<int> &roles);
    // The width the delegate gives the cell; what the column's widest needs.
    int cellWidth(int row, int column) const;
    int widestCell(int column) const;
    // The room of every column (and a scroll bar) as the list's minimum width.
    void askForColumnsRoom();
    void paintRowBands();
    int bandHeight();

    ReportListModel *m_model;
    ReportListDelegate *m_delegate;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_toggledByClick = false;
    QList<int> m_givenWidths; // the columns' widths before fitting; empty: no fitting
    bool m_fitPending = false;
};
