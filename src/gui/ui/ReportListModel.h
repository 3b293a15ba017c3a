#pragma once

// The rows and columns behind one ReportList: column titles and alignments,
// and per row its cell texts, image index, item value and tick. A row keeps
// the caller's QStringList when it has one text per column, so filling
// shares the texts instead of copying them. The sort compares texts in the
// order of their UTF-8 bytes, as the list's sort requires. The sort moves
// whole rows and every persistent index with its row, so the view's
// selection and current row follow the rows they were on. Used on the
// user-interface thread only.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

class ReportListModel : public QAbstractTableModel
{
    Q_OBJECT

  public:
    explicit ReportListModel(QObject *parent = nullptr);

    // Background of row: white for even rows, light blue for odd ones.
    static QColor rowColour(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool addColumn(int index, const QString &title, Qt::Alignment alignment);
    QString columnTitle(int column) const;
    bool setColumnTitle(int column, const QString &title);
    Qt::Alignment columnAlignment(int column) const;

    void setCheckBoxes(bool on);
    bool hasCheckBoxes() const { return m_checkBoxes; }

    // Inserts before index, or appends when index is past the last row;
    // texts beyond the last column are dropped; a negative index adds nothing.
    void addRow(int index, const QStringList &texts);
    // Appends all rows at once, with one notice to the view.
    void appendRows(std::span<const QStringList> rows);
    bool removeRow(int row);
    void removeAllRows();

    QString text(int row, int column) const;
    const QStringList &rowTexts(int row) const;
    bool setText(int row, int column, const QString &text);
    bool isChecked(int row) const;
    bool setChecked(int row, bool checked);
    void setAllChecked(bool checked);
    std::int32_t itemValue(int row) const;
    bool setItemValue(int row, std::int32_t value);
    int imageIndex(int row) const;
    bool setImageIndex(int row, int image);

    // Quicksort of rows first..last (last -1: the last row) by the texts of
    // column; false when the column does not exist or the range is not a
    // range of at least two existing rows.
    bool sortRows(int column, bool ascending, int first, int last);

  signals:
    // The person ticked or unticked a row through its box (mouse or key).
    void checkToggled(int row, bool checked);

  private:
    struct Column {
        QString title;
        Qt::Alignment alignment;
    };
    struct Row {
        QStringList cells; // one per column
        int image = 0;
        std::int32_t value = 0;
        bool checked = false;
    };

    Row makeRow(const QStringList &texts) const;
    bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
    bool hasColumn(int column) const { return column >= 0 && column < columnCount(); }
    void moveIndexesWithRows(const std::vector<int> &origin);

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    bool m_checkBoxes = false;
};
