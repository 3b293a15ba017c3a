/*
 * Exercises ReportList with Qt Test: each case builds a small list with makeList, acts on it
 * through its methods or synthetic mouse clicks, and reads the outcome back. makeList stores each
 * row's starting index as its item value, so after a sort itemValues shows which original row
 * ended up where. The click and colour tests call showAndWait first, because they need the
 * geometry of a window that is really on screen. Slots ending in _data fill a table, and QTest
 * runs the slot of the same base name once per table row, which QFETCH reads.
 */
#include "gui/ui/ReportList.h"

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <memory>
#include <vector>

namespace
{

// A list of one row per entry of column0, item value = the row's first index.
std::unique_ptr<ReportList> makeList(const QStringList &column0, const QStringList &column1 = {})
{
    auto list = std::make_unique<ReportList>();
    list->insertColumn(0, QStringLiteral("Name"), 100);
    list->insertColumn(1, QStringLiteral("ID"), 60, Qt::AlignRight);
    for (int row = 0; row < column0.size(); ++row) {
        // column1 may be shorter than column0: value(row) gives an empty string past the end, so
        // makeList({"a", "b"}) builds two rows whose second column is empty.
        list->insertRow(row, {column0[row], column1.value(row)});
        list->setItemValue(row, row);
    }
    return list;
}

QList<int> itemValues(const ReportList &list)
{
    QList<int> values;
    for (int row = 0; row < list.itemCount(); ++row)
        values.append(list.itemValue(row));
    return values;
}

// The size matters to rowColours: 320 pixels leave room to the right of columns 100 and 60 wide,
// and 240 leave room for bands below three rows. QVERIFY leaves by a plain return, so this helper
// has to return void.
void showAndWait(QWidget &widget)
{
    widget.resize(320, 240);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

void clickHeader(ReportList &list, int column, Qt::MouseButton button = Qt::LeftButton)
{
    QHeaderView *header = list.header();
    // The middle of the section keeps the click away from its edges, where a header starts a
    // resize instead. A first column 100 wide is hit at x = 50. The position is in viewport
    // coordinates, so the click below has to go to the header's viewport and not to the header
    // itself.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), button, {}, at);
}

} // namespace

class ReportListTest : public QObject
{
    Q_OBJECT

  private slots:
    void sortsByAlgorithm_data();
    void sortsByAlgorithm();
    void sortRefusesBadRanges_data();
    void sortRefusesBadRanges();
    void sortCarriesTickSelectionAndRowData();
    void headerClicksSortAndMark();
    void findNextChecked();
    void setAllChecked();
    void rowClickTellsTickBoxFromRow();
    void rowApi();
    void rowColours_data();
    void rowColours();
};

// The expected orders pin down the algorithm, not merely a sorted outcome. For b, a, b, a, b a
// stable sort would give 1, 3, 0, 2, 4, but the table wants 3, 1, 0, 2, 4. Comparing QStrings by
// UTF-16 unit would fail as well: U+1F600 is stored as surrogates starting with D83D and would
// land before U+FF21.
void ReportListTest::sortsByAlgorithm_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("order"); // original rows, top to bottom

    // "10" is a prefix of "100" and both precede "9", hence 0, 2, 1. A last of -1 stands for the
    // end of the list.
    QTest::newRow("numbers compare as text")
        << QStringList{"10", "9", "100"} << true << 0 << -1 << QList<int>{0, 2, 1};
    QTest::newRow("descending") << QStringList{"10", "9", "100"} << false << 0 << -1
                                << QList<int>{1, 2, 0};
    // Worked through by hand: the two "a" rows end up swapped against each
    // other only through exchanges with "b" rows; the three "b" rows keep
    // their order because equal texts are never exchanged.
    QTest::newRow("equal texts") << QStringList{"b", "a", "b", "a", "b"} << true << 0 << -1
                                 << QList<int>{3, 1, 0, 2, 4};
    QTest::newRow("all equal") << QStringList{"x", "x", "x"} << true << 0 << -1
                               << QList<int>{0, 1, 2};
    // Bytes of UTF-8: "B" < "a" < "b" < U+FF21 (EF ..) < U+1F600 (F0 ..).
    QTest::newRow("byte-wise, case-sensitive") << QStringList{"b", "B", "\U0001F600", "a", "\uFF21"}
                                               << true << 0 << -1 << QList<int>{1, 3, 0, 4, 2};
    // Both ends of the range are included: rows 1 to 3 (c, b, a) are reversed, while "d" stays on
    // top and "0" at the bottom although it would sort first.
    QTest::newRow("range") << QStringList{"d", "c", "b", "a", "0"} << true << 1 << 3
                           << QList<int>{0, 3, 2, 1, 4};
}

void ReportListTest::sortsByAlgorithm()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, ascending);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QList<int>, order);

    auto list = makeList(texts);
    // The sort reports success for an accepted range even when no row moves, as with three equal
    // texts.
    QVERIFY(list->SortByColumn(0, ascending, first, last));
    QCOMPARE(itemValues(*list), order);
    for (int row = 0; row < texts.size(); ++row)
        QCOMPARE(list->text(row, 0), texts[order[row]]);
}

// Each row breaks one condition: the column must be 0 or 1 here, first must not be negative, last
// must be an existing row or -1, and the range must span at least two rows.
void ReportListTest::sortRefusesBadRanges_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("no such column") << 3 << 2 << 0 << -1;
    QTest::newRow("negative column") << 3 << -1 << 0 << -1;
    QTest::newRow("one row") << 1 << 0 << 0 << -1;
    QTest::newRow("range of one row") << 3 << 0 << 1 << 1;
    // With three rows the last valid index is 2, so 3 is refused rather than cut back to the end.
    QTest::newRow("last past the end") << 3 << 0 << 0 << 3;
    QTest::newRow("negative first") << 3 << 0 << -1 << 2;
}

void ReportListTest::sortRefusesBadRanges()
{
    QFETCH(int, rows);
    QFETCH(int, column);
    QFETCH(int, first);
    QFETCH(int, last);

    // The texts start in descending order, so an ascending sort that wrongly went ahead on three
    // rows would show up as a changed order.
    auto list = makeList(QStringList{"c", "b", "a"}.mid(0, rows));
    const QList<int> before = itemValues(*list);
    QVERIFY(!list->SortByColumn(column, true, first, last));
    QCOMPARE(itemValues(*list), before);
}

// Sorting c, a, b gives a, b, c, so original row 0 moves to row 2 and original row 2 to row 1. The
// tick, image index and long text are set on the first of these and the selection on the second;
// each has to arrive with its row.
void ReportListTest::sortCarriesTickSelectionAndRowData()
{
    auto list = makeList({"c", "a", "b"}, {"3", "1", "2"});
    list->setCheckBoxes(true);
    list->setFullRowSelect(true);
    for (int row = 0; row < 3; ++row)
        list->setImageIndex(row, 10 + row);
    list->setChecked(0, true);
    list->selectRow(2);
    const QString longText(150, u'x'); // moved whole, not cut to a buffer's length
    list->setText(0, 1, longText);

    QVERIFY(list->SortByColumn(0, true));

    QCOMPARE(list->text(2, 0), QStringLiteral("c"));
    QCOMPARE(list->text(2, 1), longText);
    QVERIFY(list->isChecked(2));
    QVERIFY(!list->isChecked(0) && !list->isChecked(1));
    QCOMPARE(list->imageIndex(2), 10);
    QCOMPARE(list->itemValue(2), 0);
    QCOMPARE(list->text(1, 0), QStringLiteral("b"));
    QCOMPARE(list->selectedRows(), QList<int>{1});
    // The selection model and the current row are asked too, so the view's own state has to follow
    // the move along with what selectedRows reports.
    QVERIFY(list->selectionModel()->isRowSelected(1, {}));
    QCOMPARE(list->currentRow(), 1);
}

void ReportListTest::headerClicksSortAndMark()
{
    auto list = makeList({"b", "a", "c"}, {"2", "10", "1"});
    showAndWait(*list);
    // The sort mark is part of the title text, so comparing both titles shows where the mark is
    // and that the other column has none.
    const auto titles = [&] { return QStringList{list->columnTitle(0), list->columnTitle(1)}; };

    clickHeader(*list, 0);
    QCOMPARE(titles(), (QStringList{"Name\u25B3", "ID"}));
    QCOMPARE(itemValues(*list), (QList<int>{1, 0, 2}));

    // A second click on the same column turns the order round: c, b, a are original rows 2, 0, 1.
    clickHeader(*list, 0);
    QCOMPARE(titles(), (QStringList{"Name\u25BD", "ID"}));
    QCOMPARE(itemValues(*list), (QList<int>{2, 0, 1}));

    // A right click must change neither the mark nor the order.
    clickHeader(*list, 1, Qt::RightButton);
    QCOMPARE(titles(), (QStringList{"Name\u25BD", "ID"}));
    QCOMPARE(itemValues(*list), (QList<int>{2, 0, 1}));

    // A newly clicked column starts ascending, although the previous one was left descending, and
    // the mark moves over to it.
    clickHeader(*list, 1);
    QCOMPARE(titles(), (QStringList{"Name", "ID\u25B3"}));
    QCOMPARE(itemValues(*list), (QList<int>{2, 1, 0})); // "1" < "10" < "2"
    QCOMPARE(list->sortColumn(), 1);
    QVERIFY(list->sortAscending());
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ID\u25B3"));
}

void ReportListTest::findNextChecked()
{
    auto list = makeList({"a", "b", "c", "d", "e"});
    list->setCheckBoxes(true);
    list->setChecked(1, true);
    list->setChecked(3, true);

    // The search includes its starting row: from 0 it finds 1, from 2 it finds 3, and from 3 it
    // finds 3 again. Each hit becomes the current row and joins the selection without clearing
    // earlier hits.
    QCOMPARE(list->FindNextChecked(0), 1);
    QCOMPARE(list->selectedRows(), QList<int>{1});
    QCOMPARE(list->FindNextChecked(2), 3);
    QCOMPARE(list->FindNextChecked(3), 3);
    QCOMPARE(list->currentRow(), 3);
    const QList<int> selected = list->selectedRows();
    QCOMPARE(selected, (QList<int>{1, 3}));

    // No tick from row 4 onwards: the search does not wrap round to row 1, and selection and
    // current row stay as they were.
    QCOMPARE(list->FindNextChecked(4), -1);
    QCOMPARE(list->selectedRows(), selected);
    QCOMPARE(list->currentRow(), 3);
}

void ReportListTest::setAllChecked()
{
    auto list = makeList({"a", "b", "c"});
    list->setCheckBoxes(true);
    // Starting with one tick among three makes the first pass deal with ticked and unticked rows
    // alike; the second pass then clears them all.
    list->setChecked(1, true);
    // Ticks as the list reports them and as the view shows them.
    const auto ticks = [&] {
        QList<bool> result;
        for (int row = 0; row < list->itemCount(); ++row)
            result.append(list->isChecked(row));
        return result;
    };
    const auto shownTicks = [&] {
        QList<bool> result;
        for (int row = 0; row < list->itemCount(); ++row)
            result.append(list->model()->index(row, 0).data(Qt::CheckStateRole) == Qt::Checked);
        return result;
    };

    for (const bool checked : {true, false}) {
        list->setAllChecked(checked);
        QCOMPARE(ticks(), QList<bool>(3, checked));
        QCOMPARE(shownTicks(), QList<bool>(3, checked));
    }
}

void ReportListTest::rowClickTellsTickBoxFromRow()
{
    auto list = makeList({"a", "b", "c"}, {"1", "2", "3"});
    list->setCheckBoxes(true);
    list->setFullRowSelect(true);
    showAndWait(*list);
    QSignalSpy clicks(list.get(), &ReportList::rowClicked);
    QSignalSpy toggles(list.get(), &ReportList::checkToggled);

    // Column 1 has no tick box, so this click must report {1, false}, leave the tick alone and
    // emit no checkToggled.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 1)).center());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.takeFirst(), (QVariantList{1, false}));
    QVERIFY(!list->isChecked(1));
    QCOMPARE(toggles.size(), 0);

    // The box's place depends on the style, so the style is asked for it. It works from the
    // option's rectangle and features; HasCheckIndicator has to be set for the layout to reserve
    // room for a box.
    QStyleOptionViewItem option;
    option.initFrom(list.get());
    option.rect = list->visualRect(list->model()->index(2, 0));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list.get());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    QVERIFY(list->isChecked(2));
    QCOMPARE(toggles.size(), 1);
    QCOMPARE(toggles.takeFirst(), (QVariantList{2, true}));
    // takeFirst emptied the spy after the first click, so a size of 1 counts this click alone. A
    // click on the box gives both signals, one each.
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.takeFirst(), (QVariantList{2, true}));
}

void ReportListTest::rowApi()
{
    auto list = makeList({});
    ReportSink &sink = *list; // the way the database list helpers fill it
    // An index past the end appends, and texts beyond the two columns are dropped.
    sink.insertRow(5, {"appended", "1", "dropped"});
    list->insertRow(0, {"first"});
    // A negative index inserts nothing, which is why the count below is 2.
    list->insertRow(-1, {"never"});
    QCOMPARE(sink.itemCount(), 2);
    const std::vector<QStringList> bulk{{"bulk 1", "2", "dropped"}, {"bulk 2"}};
    list->appendRows(bulk);
    QCOMPARE(list->itemCount(), 4);
    QCOMPARE(list->text(2, 0), QStringLiteral("bulk 1"));
    QCOMPARE(list->text(2, 1), QStringLiteral("2"));
    QCOMPARE(list->text(3, 0), QStringLiteral("bulk 2"));
    QCOMPARE(list->text(3, 1), QString());
    // Deleting from the bottom up keeps the lower index valid; the two bulk rows go and "first"
    // and "appended" remain.
    list->deleteRow(3);
    list->deleteRow(2);
    QCOMPARE(list->text(1, 0), QStringLiteral("appended"));
    QCOMPARE(list->text(1, 1), QStringLiteral("1"));
    QCOMPARE(list->text(0, 1), QString());
    // Reading a column that does not exist gives an empty string.
    QCOMPARE(list->text(1, 2), QString());
    QVERIFY(list->setText(0, 1, QStringLiteral("\uD55C")));
    QCOMPARE(list->text(0, 1), QStringLiteral("\uD55C"));
    QVERIFY(!list->setText(2, 0, QStringLiteral("x")));
    QCOMPARE(list->columnAlignment(1), Qt::AlignRight);
    QCOMPARE(list->columnWidth(0), 100);

    QVERIFY(list->deleteRow(0));
    // One row is left after the first deletion, so index 1 is now out of range and refused.
    QVERIFY(!list->deleteRow(1));
    QCOMPARE(list->text(0, 0), QStringLiteral("appended"));
    list->clear();
    QCOMPARE(list->itemCount(), 0);
}

void ReportListTest::rowColours_data()
{
    QTest::addColumn<int>("rowHeight");
    // A height of 0 leaves the row height to the style; the test then measures it instead of
    // expecting a number.
    QTest::newRow("style's rows") << 0;
    QTest::newRow("20-pixel rows") << 20;
}

void ReportListTest::rowColours()
{
    QFETCH(int, rowHeight);
    const QColor even(255, 255, 255);
    const QColor odd(246, 249, 255);

    auto list = makeList({"a", "b", "c"}, {"1", "2", "3"});
    list->setFixedRowHeight(rowHeight);
    showAndWait(*list);
    const QRect cell0 = list->visualRect(list->model()->index(0, 1));
    const QRect cell1 = list->visualRect(list->model()->index(1, 1));
    if (rowHeight > 0)
        QCOMPARE(cell0.height(), rowHeight);
    // Bands below the last row have no cell to ask for a rectangle, so their place is worked out
    // from this height. At 20 pixels row 3 is sampled at y = 70 and row 4 at y = 90.
    const int band = cell0.height();

    const QImage image = list->grab().toImage();
    const auto colourAt = [&](int x, int y) {
        // The image shows the whole widget, header included, while the cell rectangles count from
        // the viewport, so each point is mapped first.
        return image.pixelColor(list->viewport()->mapTo(list.get(), QPoint(x, y)));
    };
    // Left edge of a right-aligned cell, clear of its text.
    QCOMPARE(colourAt(cell0.left() + 2, cell0.center().y()), even);
    QCOMPARE(colourAt(cell1.left() + 2, cell1.center().y()), odd);
    QCOMPARE(colourAt(cell1.right() + 40, cell1.center().y()), odd); // right of the columns
    // Below the last row the bands carry on: row 3 odd, row 4 even.
    QCOMPARE(colourAt(10, 3 * band + band / 2), odd);
    QCOMPARE(colourAt(10, 4 * band + band / 2), even);
}

QTEST_MAIN(ReportListTest)
#include "ReportListTest.moc"
