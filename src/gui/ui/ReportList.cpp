/*
 * Puts a table model and an item delegate behind a tree view used as a flat list, and forwards
 * row, column and tick calls to the model, which checks the numbers it is given. Signals from the
 * model come back here to drive the optional column fitting and the click signals. A header click
 * rewrites the direction markers in the titles and then sorts the model. Painting lays the
 * alternating bands first and lets the tree view draw its cells over them. Printing reads the same
 * texts and column widths but draws with the caller's painter.
 */
#include "gui/ui/ReportList.h"

#include "gui/ui/FittingText.h"
#include "gui/ui/ReportListDelegate.h"
#include "gui/ui/ReportListModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <vector>

namespace
{

// Each marker is a single UTF-16 unit, which is why withoutMarker can cut it off with chop(1).
const QString kAscendingMarker = QStringLiteral("\u25B3");
const QString kDescendingMarker = QStringLiteral("\u25BD");

const QString &marker(bool ascending)
{
    return ascending ? kAscendingMarker : kDescendingMarker;
}

QString withoutMarker(QString title)
{
    if (title.endsWith(kAscendingMarker) || title.endsWith(kDescendingMarker))
        title.chop(1);
    return title;
}

} // namespace

// The list is the QObject parent of both helpers, so Qt deletes the model and the delegate
// together with it.
ReportList::ReportList(QWidget *parent)
    : QTreeView(parent), m_model(new ReportListModel(this)),
      m_delegate(new ReportListDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The tree view may then measure one row for all; bandHeight relies on this when it takes row
    // 0 for the whole list.
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFullRowSelect(false);

    QHeaderView *columns = header();
    columns->setSectionsClickable(true);
    columns->setSectionsMovable(false);
    columns->setSortIndicatorShown(false);
    columns->setStretchLastSection(false);
    columns->setMinimumSectionSize(0);
    connect(columns, &QHeaderView::sectionClicked, this, &ReportList::onHeaderClicked);

    // The model emits this for a tick made through setData, not for setChecked calls. The flag set
    // here is what rowClicked reports below.
    connect(m_model, &ReportListModel::checkToggled, this, [this](int row, bool checked) {
        m_toggledByClick = true;
        emit checkToggled(row, checked);
    });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { emit rowClicked(index.row(), m_toggledByClick); });
}

// The model has to accept the column first, because the header has no section to size until then.
// An index equal to the column count appends.
int ReportList::insertColumn(int index, const QString &title, int width, Qt::Alignment alignment)
{
    if (!m_model->addColumn(index, title, alignment))
        return -1;
    setColumnWidth(index, width);
    return index;
}

int ReportList::columnCount() const
{
    return m_model->columnCount();
}

QString ReportList::columnTitle(int column) const
{
    return m_model->columnTitle(column);
}

Qt::Alignment ReportList::columnAlignment(int column) const
{
    return m_model->columnAlignment(column);
}

void ReportList::setCheckBoxes(bool on)
{
    m_model->setCheckBoxes(on);
}

bool ReportList::hasCheckBoxes() const
{
    return m_model->hasCheckBoxes();
}

void ReportList::setFullRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(on);
}

bool ReportList::fullRowSelect() const
{
    return selectionBehavior() == QAbstractItemView::SelectRows;
}

// The delegate only stores the number. Without a new layout, rows already laid out would keep
// their old height.
void ReportList::setFixedRowHeight(int pixels)
{
    m_delegate->setRowHeight(pixels);
    scheduleDelayedItemsLayout();
}

int ReportList::fixedRowHeight() const
{
    return m_delegate->rowHeight();
}

// m_givenWidths holds the lower limits and is also the switch: scheduleFit and widenFor return at
// once while it is empty, so turning fitting off needs no disconnecting.
void ReportList::setFitColumnsToContents(bool on)
{
    m_givenWidths.clear();
    if (!on)
        return;
    for (int column = 0; column < columnCount(); ++column)
        m_givenWidths.append(columnWidth(column));
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, &ReportList::scheduleFit);
    // widenFor needs the cell range this signal carries; the other signals only ask for a complete
    // fit.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &ReportList::widenFor);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, &ReportList::scheduleFit);
    // clear() resets the model and raises no rowsRemoved, so an emptied list is refitted through
    // this signal.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ReportList::scheduleFit);
    fitColumns();
}

// Rows come one by one from the list helpers: the widths are worked out once
// control is back in the event loop.
void ReportList::scheduleFit()
{
    // The flag folds a burst into one fit: of 500 insertRow calls in a row, the first queues
    // fitColumns and the other 499 return here.
    if (m_fitPending || m_givenWidths.isEmpty())
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(this, &ReportList::fitColumns, Qt::QueuedConnection);
}

// Each width is worked out from the given one, not the present one, so a column can shrink again
// after rows are removed. With 80 given, cells needing 120 and a title needing 95, the column
// becomes 120.
void ReportList::fitColumns()
{
    m_fitPending = false;
    for (int column = 0; column < m_givenWidths.size(); ++column)
        setColumnWidth(column, std::max({m_givenWidths[column], widestCell(column),
                                         header()->sectionSizeHint(column)}));
    askForColumnsRoom();
}

// Filling the option from the view makes the delegate measure with the list's own font and
// settings.
int ReportList::cellWidth(int row, int column) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return itemDelegate()->sizeHint(option, m_model->index(row, column)).width();
}

// The delegate lays each text out and the font shapes it, which costs for
// thousands of rows; the delegate's margins and tick box are alike on every
// row of a column. So each text is estimated by the advances of its
// characters, the few widest by that estimate are measured by the
// delegate, and a little room covers what kerning moves. As many rows are
// looked at as the header would for its own fitting.
int ReportList::widestCell(int column) const
{
    constexpr int kMeasured = 8;
    constexpr int kKerningRoom = 2; // pixels
    const int rows = std::min(itemCount(), header()->resizeContentsPrecision());
    const QFontMetrics metrics = fontMetrics();
    // Advances of the characters below 256, measured on first use; -1 marks one not measured yet.
    std::array<int, 256> latin;
    latin.fill(-1);
    auto estimate = [&](const QString &text) {
        int width = 0;
        for (const QChar c : text) {
            // One character outside the table sends the whole text to the font, and the sum so far
            // is dropped.
            if (c.unicode() >= latin.size())
                return metrics.horizontalAdvance(text);
            int &advance = latin[c.unicode()];
            if (advance < 0)
                advance = metrics.horizontalAdvance(c);
            width += advance;
        }
        return width;
    };
    std::vector<std::pair<int, int>> widths; // estimate, row
    widths.reserve(static_cast<std::size_t>(std::max(rows, 0)));
    for (int row = 0; row < rows; ++row)
        widths.emplace_back(estimate(m_model->text(row, column)), row);
    // With 3 rows all 3 are measured, with 1000 only the 8 of largest estimate. Pairs compare by
    // estimate first, so the sort brings those to the front.
    const auto measured = widths.begin() + std::min<std::ptrdiff_t>(kMeasured, rows);
    std::partial_sort(widths.begin(), measured, widths.end(), std::greater<>());
    int needed = 0;
    for (auto w = widths.begin(); w != measured; ++w)
        needed = std::max(needed, cellWidth(w->second, column) + kKerningRoom);
    return needed;
}

// A changed cell (a status written after each exchange) widens its column
// at once if it needs to; the other rows are not measured again. A tick
// changes no width.
void ReportList::widenFor(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                          const QList<int> &roles)
{
    // In Qt an empty role list means that anything may have changed, so it is treated like a new
    // text.
    if (m_givenWidths.isEmpty() || (!roles.isEmpty() && !roles.contains(Qt::DisplayRole)))
        return;
    bool widened = false;
    const int lastColumn = std::min(bottomRight.column(), int(m_givenWidths.size()) - 1);
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        for (int column = topLeft.column(); column <= lastColumn; ++column) {
            const int needed = cellWidth(row, column);
            // Columns only grow here; after a shorter text the width stays until the next complete
            // fit.
            if (needed > columnWidth(column)) {
                setColumnWidth(column, needed);
                widened = true;
            }
        }
    if (widened)
        askForColumnsRoom();
}

void ReportList::askForColumnsRoom()
{
    // Counts the scroll bar whether or not it is showing: columns of 400 pixels, a frame of 1 and
    // a bar of 16 ask for 418.
    setMinimumWidth(header()->length() + 2 * frameWidth() +
                    style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

int ReportList::itemCount() const
{
    return m_model->rowCount();
}

void ReportList::insertRow(int index, const QStringList &texts)
{
    m_model->addRow(index, texts);
}

void ReportList::appendRows(std::span<const QStringList> rows)
{
    m_model->appendRows(rows);
}

bool ReportList::deleteRow(int row)
{
    return m_model->removeRow(row);
}

void ReportList::clear()
{
    m_model->removeAllRows();
}

QString ReportList::text(int row, int column) const
{
    return m_model->text(row, column);
}

const QStringList &ReportList::rowTexts(int row) const
{
    return m_model->rowTexts(row);
}

bool ReportList::setText(int row, int column, const QString &text)
{
    return m_model->setText(row, column, text);
}

bool ReportList::isChecked(int row) const
{
    return m_model->isChecked(row);
}

bool ReportList::setChecked(int row, bool checked)
{
    return m_model->setChecked(row, checked);
}

void ReportList::setAllChecked(bool checked)
{
    m_model->setAllChecked(checked);
}

std::int32_t ReportList::itemValue(int row) const
{
    return m_model->itemValue(row);
}

bool ReportList::setItemValue(int row, std::int32_t value)
{
    return m_model->setItemValue(row, value);
}

int ReportList::imageIndex(int row) const
{
    return m_model->imageIndex(row);
}

bool ReportList::setImageIndex(int row, int image)
{
    return m_model->setImageIndex(row, image);
}

// Several ranges can touch one row when single cells are selected: cells (4, 0) and (4, 2) give
// row 4 once. The set also puts the rows in ascending order.
QList<int> ReportList::selectedRows() const
{
    std::set<int> rows;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.insert(row);
    return QList<int>(rows.begin(), rows.end());
}

// Ticks count even while the boxes are hidden, since isChecked reads the row itself. With rows 2
// and 5 ticked and row 7 highlighted, the result is 2 and 5.
QList<int> ReportList::chosenRows() const
{
    QList<int> ticked;
    for (int row = 0; row < itemCount(); ++row)
        if (isChecked(row))
            ticked.append(row);
    return ticked.isEmpty() ? selectedRows() : ticked;
}

int ReportList::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ReportList::selectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid())
        return;
    // Select without Clear is what keeps the rows selected earlier.
    selectionModel()->setCurrentIndex(index,
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollTo(index);
}

bool ReportList::SortByColumn(int column, bool ascending, int first, int last)
{
    return m_model->sortRows(column, ascending, first, last);
}

// The start row itself is examined, so a search goes on from the returned row plus one; passing
// the returned row again finds it again. A negative start begins at the top.
int ReportList::FindNextChecked(int start)
{
    for (int row = std::max(start, 0); row < itemCount(); ++row) {
        if (isChecked(row)) {
            selectRow(row);
            return row;
        }
    }
    return -1;
}

int ReportList::PrintPageRows(QPainter &painter, int W, int H, int M, int N, int L,
                              int firstRow) const
{
    if (N < 1 || L < 1)
        return 0;
    // T is the blank band above the table and h the height of one row. With H = 1200 and L = 20, T
    // is 100 and h is 50; the header row then spans 150 to 200 and the first list row 200 to 250.
    const int T = H / 12;
    const int h = (H - 2 * T) / L;

    // Column boundaries in proportion to the on-screen widths; a list whose
    // columns are all zero wide gets equal columns instead of a division by
    // zero.
    std::vector<qint64> widthBefore(std::size_t(N) + 1, 0);
    for (int i = 0; i < N; ++i)
        widthBefore[std::size_t(i) + 1] = widthBefore[std::size_t(i)] + columnWidth(i);
    const bool evenColumns = widthBefore[std::size_t(N)] <= 0;
    std::vector<int> x(std::size_t(N) + 1);
    x[0] = M;
    for (int i = 1; i < N; ++i) {
        const qint64 before = evenColumns ? i : widthBefore[std::size_t(i)];
        const qint64 total = evenColumns ? N : widthBefore[std::size_t(N)];
        // The product is formed in 64 bits and before the division, so it neither overflows an int
        // nor loses the proportion. With W = 1000, M = 50 and widths 100 and 200, the inner
        // boundary is 100 * 900 / 300 + 50 = 350.
        x[std::size_t(i)] = int(before * (W - 2 * M) / total + M);
    }
    x[std::size_t(N)] = W - M;

    const QPen previousPen = painter.pen();
    const QPen solidPen(Qt::black, 3, Qt::SolidLine);
    QPen dottedPen(Qt::black, 1, Qt::DotLine);
    dottedPen.setCapStyle(Qt::FlatCap);

    const QFontMetrics metrics(painter.font(), painter.device());
    // Draws one table row: each text 10 units inside its column boundaries, and the left edge of
    // each cell. The table's right edge is left to the single line drawn after the loop.
    const auto drawCells = [&](int top, auto textOf) {
        for (int i = 0; i < N; ++i) {
            const int left = x[std::size_t(i)] + 10;
            const int right = x[std::size_t(i) + 1] - 10;
            const Qt::Alignment alignment = columnAlignment(i);
            painter.drawText(QRect(left, top, right - left, h),
                             int(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                             FittingText(metrics, textOf(i), right - left, alignment));
            painter.drawLine(x[std::size_t(i)], top, x[std::size_t(i)], top + h);
        }
    };

    painter.setPen(solidPen);
    painter.drawLine(x[0], T + h, x[std::size_t(N)], T + h);
    painter.drawLine(x[0], T + 2 * h, x[std::size_t(N)], T + 2 * h);
    painter.setPen(dottedPen);
    drawCells(T + h, [&](int i) { return columnTitle(i); });

    int drawn = 0;
    for (int k = 1; k <= L; ++k) {
        const int row = firstRow + k - 1;
        // The first row that does not exist ends the page, so a negative firstRow prints the
        // header alone and returns 0.
        if (row < 0 || row >= itemCount())
            break;
        const int top = T + (k + 1) * h;
        drawCells(top, [&](int i) { return text(row, i); });
        // One line from x0 to x_N covers the bottom segments x0..x_(i+1) of all columns.
        painter.drawLine(x[0], top + h, x[std::size_t(N)], top + h);
        drawn = k;
    }
    // The length follows the rows really drawn: after 3 rows the line runs from T + h to T + 5 *
    // h, the header and three rows.
    painter.drawLine(x[std::size_t(N)], T + h, x[std::size_t(N)], T + (drawn + 2) * h);
    painter.setPen(previousPen);
    return drawn;
}

// The bands must come first or they would cover the cells. paintRowBands has destroyed its painter
// by the time the base class opens its own on the viewport, as Qt allows only one active painter
// there.
void ReportList::paintEvent(QPaintEvent *event)
{
    paintRowBands();
    QTreeView::paintEvent(event);
}

// The base class toggles a tick box and then emits clicked, both inside this call. Clearing the
// flag beforehand keeps an earlier tick, for instance one made by key, from being reported with
// this click.
void ReportList::mouseReleaseEvent(QMouseEvent *event)
{
    m_toggledByClick = false;
    QTreeView::mouseReleaseEvent(event);
}

// "Name" becomes "Name△" on the first click and "Name▽" on the second; a click on another column
// strips it and starts ascending there. m_sortColumn is updated last because the old number is
// needed to find the title to strip.
void ReportList::onHeaderClicked(int column)
{
    if (column == m_sortColumn) {
        m_sortAscending = !m_sortAscending;
        m_model->setColumnTitle(column,
                                withoutMarker(columnTitle(column)) + marker(m_sortAscending));
    } else {
        m_sortAscending = true;
        m_model->setColumnTitle(column, columnTitle(column) + marker(true));
        if (m_sortColumn >= 0)
            m_model->setColumnTitle(m_sortColumn, withoutMarker(columnTitle(m_sortColumn)));
    }
    m_sortColumn = column;
    SortByColumn(column, m_sortAscending);
}

// The pending layout is carried out first, since the scroll position and row height read next
// depend on it.
void ReportList::paintRowBands()
{
    // Bands run on below the last row, so the empty part of the list keeps
    // the alternating colours.
    executeDelayedItemsLayout();
    const int rowHeight = bandHeight();
    const QRect area = viewport()->rect();
    const int scrolled = verticalScrollBar()->value();
    const bool perItem = verticalScrollMode() == QAbstractItemView::ScrollPerItem;
    // The scroll bar counts rows in one mode and pixels in the other. With rows of 20 pixels
    // scrolled by 50 pixels, the first band belongs to row 2 and starts at -10.
    const int firstRow = perItem ? scrolled : scrolled / rowHeight;
    const int offset = perItem ? 0 : -(scrolled % rowHeight);
    const int rowsInView = area.height() / rowHeight;

    QPainter painter(viewport());
    painter.fillRect(area, ReportListModel::rowColour(1));
    // The extra bands cover rows cut off at the top and bottom: with that offset and a height of
    // 115, bands 0 to 5 end at 110 and band 6 fills the rest.
    for (int k = 0; k <= rowsInView + 1; ++k) {
        painter.fillRect(QRect(0, offset + k * rowHeight, area.width(), rowHeight),
                         ReportListModel::rowColour(firstRow + k));
    }
}

// An empty list has no row to measure, so the fixed height is used, or the font height plus
// margins when that is 0. The result is at least 1 because paintRowBands divides by it.
int ReportList::bandHeight()
{
    int height = itemCount() > 0 ? rowHeight(m_model->index(0, 0)) : fixedRowHeight();
    if (height <= 0)
        height = fontMetrics().height() + 2 * style()->pixelMetric(QStyle::PM_FocusFrameVMargin);
    return std::max(height, 1);
}
