/*
 * Stores the rows and columns of a list and presents them to Qt's views. The accessors that take
 * row and column numbers answer a missing one with a default or false, and changes the views can
 * show are announced by begin/end pairs or change signals. Each row keeps one cell per column,
 * which makeRow ensures for new rows and addColumn for existing ones. Sorting orders light entries
 * that point at the cell texts, moves the rows once, and then redirects the persistent indexes so
 * that selection and current row follow their rows.
 */
#include "gui/ui/ReportListModel.h"

#include <QBrush>

#include <algorithm>
#include <numeric>
#include <utility>

namespace
{

// UTF-16 units ranked so that comparing ranks orders texts by code point,
// which is the order of their UTF-8 bytes: surrogates (code points from
// U+10000 on) come after every other unit.
int codePointRank(char16_t unit)
{
    // Units from 0xE000 move down to 0xD800..0xF7FF and surrogates up to 0xF800..0xFFFF, so the
    // ranks never collide. U+FF5E gets 0xF75E and sorts before U+1F600, whose first unit 0xD83D
    // gets 0xF83D.
    if (unit >= 0xE000)
        return unit - 0x800;
    if (unit >= 0xD800)
        return unit + 0x2000;
    return unit;
}

// a before b in the order of their UTF-8 bytes.
bool bytewiseLess(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t *const unitsA = a.utf16();
    const char16_t *const unitsB = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        if (unitsA[i] != unitsB[i])
            return codePointRank(unitsA[i]) < codePointRank(unitsB[i]);
    }
    // When one text begins the other, the shorter comes first; equal texts give false both ways.
    // Digits compare as characters, so "10" comes before "9".
    return a.size() < b.size();
}

// The view does not own its characters: the row's cell must stay unchanged while entries are being
// compared.
struct SortEntry {
    QStringView text; // the sort column's text
    int row;          // where the row stood before the sort
};

// The list's quicksort on entries[low..high]: byte-wise comparison of the
// texts' UTF-8, pivot the middle entry's text, entries with equal texts
// never exchanged.
void quickSort(std::vector<SortEntry> &entries, bool ascending, int low, int high)
{
    const auto textOf = [&](int i) { return entries[std::size_t(i)].text; };
    // before(a, b): a belongs above b in this direction.
    const auto before = [ascending](QStringView a, QStringView b) {
        return ascending ? bytewiseLess(a, b) : bytewiseLess(b, a);
    };
    while (low < high) {
        // The pivot is a view of the text, not a reference to the entry, so it stays the same when
        // the middle entry is swapped away.
        const QStringView pivot = textOf((low + high) / 2);
        int lo = low;
        int hi = high;
        while (lo <= hi) {
            while (lo < high && before(textOf(lo), pivot))
                ++lo;
            while (hi > low && before(pivot, textOf(hi)))
                --hi;
            if (lo <= hi) {
                // Equal texts stay put, yet the sort is not stable: "b", "b", "a" from rows 0, 1,
                // 2 comes out as rows 2, 1, 0, because the first "b" changes places with "a". Both
                // ends still step on, which lets the loop finish.
                if (textOf(lo) != textOf(hi))
                    std::swap(entries[std::size_t(lo)], entries[std::size_t(hi)]);
                ++lo;
                --hi;
            }
        }
        // [low, hi] and [lo, high] do not overlap, so the order in which they
        // are sorted does not change the result; recursing into the smaller
        // one keeps the depth logarithmic on long lists.
        if (hi - low < high - lo) {
            quickSort(entries, ascending, low, hi);
            low = lo;
        } else {
            quickSort(entries, ascending, lo, high);
            high = hi;
        }
    }
}

} // namespace

ReportListModel::ReportListModel(QObject *parent) : QAbstractTableModel(parent) {}

QColor ReportListModel::rowColour(int row)
{
    return row % 2 == 0 ? QColor(255, 255, 255) : QColor(246, 249, 255);
}

// A valid parent is a cell, and cells have no children; the tree view therefore sees a flat table.
int ReportListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ReportListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.cells[index.column()];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[index.column()].alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return QBrush(rowColour(index.row()));
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    case Qt::CheckStateRole:
        if (m_checkBoxes && index.column() == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

// The tick is stored before checkToggled goes out, so a receiver that asks isChecked sees the new
// state. Calls to setChecked from code do not emit checkToggled.
bool ReportListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the person's tick goes through here; the list's own calls use setChecked.
    if (role != Qt::CheckStateRole || !m_checkBoxes || !index.isValid() || index.column() != 0)
        return false;
    const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
    setChecked(index.row(), checked);
    emit checkToggled(index.row(), checked);
    return true;
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !hasColumn(section))
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[section].alignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // This flag lets the standard delegate turn a click or key press on the box into a setData
    // call.
    if (m_checkBoxes && index.column() == 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

bool ReportListModel::addColumn(int index, const QString &title, Qt::Alignment alignment)
{
    if (index < 0 || index > columnCount())
        return false;
    beginInsertColumns({}, index, index);
    // Only the horizontal part is stored, because data and headerData add vertical centring
    // themselves.
    m_columns.insert(m_columns.begin() + index,
                     Column{title, alignment & Qt::AlignHorizontal_Mask});
    // Gives existing rows an empty cell at the same place; without it, cells would no longer line
    // up with their columns.
    for (Row &row : m_rows)
        row.cells.insert(index, QString());
    endInsertColumns();
    return true;
}

QString ReportListModel::columnTitle(int column) const
{
    return hasColumn(column) ? m_columns[column].title : QString();
}

bool ReportListModel::setColumnTitle(int column, const QString &title)
{
    if (!hasColumn(column))
        return false;
    m_columns[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
    return true;
}

Qt::Alignment ReportListModel::columnAlignment(int column) const
{
    return hasColumn(column) ? m_columns[column].alignment : Qt::AlignLeft;
}

// Only the display changes: the ticks stay in the rows and show again when the boxes are turned
// back on.
void ReportListModel::setCheckBoxes(bool on)
{
    if (on == m_checkBoxes)
        return;
    m_checkBoxes = on;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// With three columns, five texts are cut to the first three and two texts are filled up with an
// empty one, so later reads by column stay in range.
ReportListModel::Row ReportListModel::makeRow(const QStringList &texts) const
{
    const qsizetype columns = qsizetype(m_columns.size());
    Row row;
    // The usual case, one text per column, shares the caller's list.
    row.cells = texts.size() > columns ? texts.first(columns) : texts;
    if (row.cells.size() < columns)
        row.cells.resize(columns);
    return row;
}

void ReportListModel::addRow(int index, const QStringList &texts)
{
    if (index < 0)
        return;
    // Clamped before the views are told, so the announced position is the real one: index 99 in a
    // list of 4 rows inserts at 4.
    index = std::min(index, rowCount());
    beginInsertRows({}, index, index);
    m_rows.insert(m_rows.begin() + index, makeRow(texts));
    endInsertRows();
}

void ReportListModel::appendRows(std::span<const QStringList> rows)
{
    // An empty span has no valid range to announce, as the last row would lie before the first.
    if (rows.empty())
        return;
    const int first = rowCount();
    // One announcement covers the batch: 3 rows added to 10 are announced as 10 to 12.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.reserve(m_rows.size() + rows.size());
    for (const QStringList &texts : rows)
        m_rows.push_back(makeRow(texts));
    endInsertRows();
}

bool ReportListModel::removeRow(int row)
{
    if (!hasRow(row))
        return false;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

// A reset invalidates the indexes the views hold; the columns stay.
void ReportListModel::removeAllRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QString ReportListModel::text(int row, int column) const
{
    if (!hasRow(row) || !hasColumn(column))
        return {};
    return m_rows[row].cells[column];
}

const QStringList &ReportListModel::rowTexts(int row) const
{
    // A static empty list gives the returned reference something lasting to refer to when the row
    // does not exist.
    static const QStringList none;
    return hasRow(row) ? m_rows[row].cells : none;
}

bool ReportListModel::setText(int row, int column, const QString &text)
{
    if (!hasRow(row) || !hasColumn(column))
        return false;
    m_rows[row].cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}

bool ReportListModel::isChecked(int row) const
{
    return hasRow(row) && m_rows[row].checked;
}

bool ReportListModel::setChecked(int row, bool checked)
{
    if (!hasRow(row))
        return false;
    m_rows[row].checked = checked;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
    return true;
}

void ReportListModel::setAllChecked(bool checked)
{
    if (m_rows.empty())
        return;
    for (Row &row : m_rows)
        row.checked = checked;
    // One signal covers the whole first column instead of one for each row.
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// A missing row gives 0, which looks the same as a stored 0.
std::int32_t ReportListModel::itemValue(int row) const
{
    return hasRow(row) ? m_rows[row].value : 0;
}

bool ReportListModel::setItemValue(int row, std::int32_t value)
{
    if (!hasRow(row))
        return false;
    // No signal is sent, since data() does not hand this value to the views; the same holds for
    // the image index.
    m_rows[row].value = value;
    return true;
}

int ReportListModel::imageIndex(int row) const
{
    return hasRow(row) ? m_rows[row].image : -1;
}

bool ReportListModel::setImageIndex(int row, int image)
{
    if (!hasRow(row))
        return false;
    m_rows[row].image = image;
    return true;
}

// Sorts rows first to last, both included, where last = -1 means the final row. Returns false and
// changes nothing for a missing column, a range outside the list or fewer than two rows.
bool ReportListModel::sortRows(int column, bool ascending, int first, int last)
{
    if (last == -1)
        last = rowCount() - 1;
    if (!hasColumn(column) || first < 0 || last >= rowCount() || last - first < 1)
        return false;
    // Must be sent before rows move, so that views can save what they hold as persistent indexes;
    // moveIndexesWithRows then finds them.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    // The quicksort exchanges entries that point at the rows' texts; the rows
    // themselves are then moved once into the order it reached.
    std::vector<SortEntry> entries;
    entries.reserve(std::size_t(last - first + 1));
    // at() reads without detaching a cell list that the row still shares with the caller who
    // supplied it.
    for (int row = first; row <= last; ++row)
        entries.push_back({m_rows[std::size_t(row)].cells.at(column), row});
    quickSort(entries, ascending, 0, int(entries.size()) - 1);

    // origin[new row] is the old row; rows outside the sorted range keep their own number.
    std::vector<int> origin(m_rows.size());
    std::iota(origin.begin(), origin.end(), 0);
    std::vector<Row> sorted;
    sorted.reserve(entries.size());
    // The rows pass through a second vector because writing them straight into place would
    // overwrite rows not yet moved.
    for (const SortEntry &entry : entries)
        sorted.push_back(std::move(m_rows[std::size_t(entry.row)]));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        m_rows[std::size_t(first) + i] = std::move(sorted[i]);
        origin[std::size_t(first) + i] = entries[i].row;
    }
    moveIndexesWithRows(origin);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

// Turns origin round into old row to new row. If rows 1 to 3 hold "c", "a", "b" and are sorted
// ascending, origin is 0, 2, 3, 1 and now is 0, 3, 1, 2, so an index on row 1 moves to row 3 with
// its "c".
void ReportListModel::moveIndexesWithRows(const std::vector<int> &origin)
{
    const QModelIndexList before = persistentIndexList();
    if (before.isEmpty())
        return;
    std::vector<int> now(origin.size());
    for (std::size_t row = 0; row < origin.size(); ++row)
        now[std::size_t(origin[row])] = int(row);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(createIndex(now[std::size_t(index.row())], index.column()));
    changePersistentIndexList(before, after);
}
