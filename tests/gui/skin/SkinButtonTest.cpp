/*
 * Exercises the buttons and labels of a skinned dialog with synthetic mouse events, then compares
 * sampled colours, hover state, recorded clicks and check states with what is expected. init()
 * gives each test row a fresh skin, dialog and prompter, and cleanup() takes them down in reverse
 * order. The looks and panes tests are table driven: the _data slot fills rows that the slot of
 * the same name fetches by column name. Hover results depend on where the pointer was left, so
 * set-up and teardown both park it on the background.
 */
#include "SkinTestSupport.h"
#include "TestSkin.h"

#include "support/ScriptedPrompter.h"

#include "core/app/ProcessState.h"

#include <QTest>

#include <memory>
#include <optional>

namespace
{

// PLAIN sits on Main's red half, TOGGLE on its yellow half; the labels are
// image panes 0 and 1 and a text item of index 2.
const QByteArray kButtons = "1=PLAIN,10,10,40,30,Plain tip,F\n2=TOGGLE,110,10,40,30,Toggle tip,T";
// The last four fields are x, y, width and height, so TEXT2 covers x 45 to 64 and y 92 to 111.
// Keep new items clear of the point 100,110, where the mouse is parked.
const QByteArray kTexts = "1=PANE0,Face,F,F,10,0,10,60,30,30\n2=PANE1,Face,F,F,10,0,60,60,30,30\n"
                          "3=TEXT2,Face,F,F,10,0,45,92,20,20";

} // namespace

class SkinButtonTest : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void looks_data();
    void looks();
    void hoverNeedsAFreeMouse();
    void clickReportsNameAndKeepsCheck();
    void checkByName();
    void panes_data();
    void panes();

  private:
    SkinButton *button(const char *name) const;
    void hover(QWidget *widget);

    // Declared in the order they are built, so implicit destruction would also take the dialog
    // first and the prompter last.
    std::optional<ScopedPrompter> m_prompter;
    std::unique_ptr<TestSkin> m_skin;
    std::unique_ptr<RecordingSkinDialog> m_dialog;
};

void SkinButtonTest::init()
{
    resetProcessState();
    m_prompter.emplace();
    // The skin has to exist before the dialog is pointed at its path.
    m_skin = std::make_unique<TestSkin>(kButtons, kTexts);
    m_dialog = std::make_unique<RecordingSkinDialog>();
    m_dialog->setSkinFile(m_skin->path());
    m_dialog->move(100, 100);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Most tests use the result of button() without a null check, so a skin that did not yield
    // both buttons has to fail here; Qt Test then skips the test body.
    QCOMPARE(m_dialog->skinButtons().size(), 2);
    // Park the mouse on the background, away from every item.
    QTest::mouseMove(m_dialog.get(), QPoint(100, 110));
}

void SkinButtonTest::cleanup()
{
    // The next dialog opens in the same place: leave the mouse on the background.
    QTest::mouseMove(m_dialog.get(), QPoint(100, 110));
    // The mouse move above still needs the dialog, so it is destroyed only now, ahead of the skin
    // and prompter it was set up with.
    m_dialog.reset();
    m_skin.reset();
    m_prompter.reset();
    // panes() writes captures into the process-wide state; clearing it keeps them from reaching
    // the next test.
    resetProcessState();
}

SkinButton *SkinButtonTest::button(const char *name) const
{
    // The skin's item name doubles as the Qt object name. findChild() gives null when no button
    // has it.
    return m_dialog->findChild<SkinButton *>(QString::fromLatin1(name));
}

void SkinButtonTest::hover(QWidget *widget)
{
    QTest::mouseMove(widget, widget->rect().center());
}

void SkinButtonTest::looks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("expected");

    // The PLAIN rows fix an order of precedence: pressed wins over hover, hover wins over checked,
    // and checked wins over disabled.
    QTest::newRow("plain normal") << "PLAIN" << false << false << false << true << kMainLeft;
    QTest::newRow("plain hover") << "PLAIN" << false << true << false << true << kOver;
    QTest::newRow("plain checked") << "PLAIN" << true << false << false << true << kDown;
    QTest::newRow("plain checked+hover") << "PLAIN" << true << true << false << true << kOver;
    QTest::newRow("plain pressed") << "PLAIN" << false << true << true << true << kDown;
    QTest::newRow("plain disabled") << "PLAIN" << false << false << false << false << kDisabled;
    QTest::newRow("plain checked disabled") << "PLAIN" << true << false << false << false << kDown;
    // TOGGLE has only two looks: the down picture when checked and the main picture otherwise.
    // Hovering or disabling it changes nothing.
    QTest::newRow("toggle normal") << "TOGGLE" << false << false << false << true << kMainRight;
    QTest::newRow("toggle hover") << "TOGGLE" << false << true << false << true << kMainRight;
    QTest::newRow("toggle checked") << "TOGGLE" << true << false << false << true << kDown;
    QTest::newRow("toggle checked+hover") << "TOGGLE" << true << true << false << true << kDown;
    QTest::newRow("toggle disabled") << "TOGGLE" << false << false << false << false << kMainRight;
}

void SkinButtonTest::looks()
{
    QFETCH(QString, name);
    QFETCH(bool, checked);
    QFETCH(bool, hovered);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);
    QFETCH(QColor, expected);

    SkinButton *b = button(name.toLatin1().constData());
    QVERIFY(b);
    m_dialog->SetButtonCheck(name, checked);
    b->setEnabled(enabled);
    if (hovered)
        hover(b);
    // Checked for rows without hover too, which proves that the parked pointer really is off the
    // button.
    QCOMPARE(b->isHovered(), hovered);
    if (pressed)
        QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    // The colour is sampled while the button is still held down; after the release the pressed
    // look could no longer be seen.
    const QColor shown = shownColour(b);
    QVERIFY2(nearColour(shown, expected), qPrintable(shown.name() + " != " + expected.name()));
    if (pressed)
        QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
}

void SkinButtonTest::hoverNeedsAFreeMouse()
{
    SkinButton *plain = button("PLAIN");
    hover(plain);
    QVERIFY(plain->isHovered());
    QTest::mouseMove(m_dialog.get(), QPoint(100, 110));
    QVERIFY(!plain->isHovered());

    // A press that starts on the button and is dragged off it ends the hover look.
    hover(plain);
    QTest::mousePress(plain, Qt::LeftButton, {}, plain->rect().center());
    // Built by hand so that the event states a drag: no button changes, but the left one is listed
    // as held. With a width of 40 the point is x = 60, outside the button.
    QMouseEvent away(QEvent::MouseMove, QPointF(plain->width() + 20, 5),
                     plain->mapToGlobal(QPointF(plain->width() + 20, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(plain, &away);
    QVERIFY(!plain->isHovered());
    // Back over the centre with the button still held: the hover look lost by dragging off does
    // not return.
    QMouseEvent back(QEvent::MouseMove, QPointF(plain->rect().center()),
                     plain->mapToGlobal(QPointF(plain->rect().center())), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(plain, &back);
    QVERIFY(!plain->isHovered());
    // Press and release were both delivered to the button, but the release lies outside it, so no
    // click may be recorded.
    QTest::mouseRelease(plain, Qt::LeftButton, {}, QPoint(plain->width() + 20, 5));
    QVERIFY(m_dialog->clicks.isEmpty());
}

void SkinButtonTest::clickReportsNameAndKeepsCheck()
{
    SkinButton *plain = button("PLAIN");
    SkinButton *toggle = button("TOGGLE");
    // Checked beforehand so that the test can tell a click that leaves the state alone from one
    // that flips it; TOGGLE must still read 1 afterwards and PLAIN 0.
    m_dialog->SetButtonCheck(QStringLiteral("TOGGLE"), true);
    hover(plain);
    QTest::mouseClick(plain, Qt::LeftButton, {}, plain->rect().center());
    // A completed click ends the hover look even though the pointer has not left the button.
    QVERIFY(!plain->isHovered());
    hover(toggle);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    QCOMPARE(m_dialog->clicks, QStringList({"PLAIN", "TOGGLE"}));
    QCOMPARE(m_dialog->GetButtonCheck(QStringLiteral("PLAIN")), 0);
    QCOMPARE(m_dialog->GetButtonCheck(QStringLiteral("TOGGLE")), 1);

    // Text items do not react; the right button does not click.
    QTest::mouseClick(m_dialog->textItem(2), Qt::LeftButton);
    QTest::mouseClick(plain, Qt::RightButton, {}, plain->rect().center());
    QCOMPARE(m_dialog->clicks.size(), 2);
}

void SkinButtonTest::checkByName()
{
    // An unknown name reads as unchecked, and setting it is silently ignored.
    QCOMPARE(m_dialog->GetButtonCheck(QStringLiteral("NOPE")), 0);
    m_dialog->SetButtonCheck(QStringLiteral("NOPE"), true);
    // Names match exactly: neither a trailing space nor a different case may reach PLAIN, which
    // still reads 0 below.
    m_dialog->SetButtonCheck(QStringLiteral("PLAIN "), true);
    m_dialog->SetButtonCheck(QStringLiteral("plain"), true);
    QCOMPARE(m_dialog->GetButtonCheck(QStringLiteral("PLAIN")), 0);
    m_dialog->SetButtonCheck(QStringLiteral("PLAIN"), true);
    QCOMPARE(m_dialog->GetButtonCheck(QStringLiteral("PLAIN")), 1);
    QCOMPARE(button("PLAIN")->toolTip(), QStringLiteral("Plain tip"));
    QVERIFY(button("TOGGLE")->isToggle());
    QVERIFY(!button("PLAIN")->isToggle());
    // Indexes count from 0 while the skin file's keys count from 1, so key 2 becomes index 1.
    QCOMPARE(button("TOGGLE")->index(), 1);
}

void SkinButtonTest::panes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("buffer");
    QTest::addColumn<int>("firstByte");
    QTest::addColumn<bool>("shown");

    // A pane appears only when its own buffer, the one with the same index, starts with a non-zero
    // byte. Text items from index 2 on have no buffer to show.
    QTest::newRow("pane 0, first byte set") << 0 << 0 << 90 << true;
    QTest::newRow("pane 0, first byte 0") << 0 << 0 << 0 << false;
    QTest::newRow("pane 0, other buffer") << 0 << 1 << 90 << false;
    QTest::newRow("pane 1, second buffer") << 1 << 1 << 90 << true;
    QTest::newRow("text 2 shows none") << 2 << 0 << 90 << false;
}

void SkinButtonTest::panes()
{
    QFETCH(int, index);
    QFETCH(int, buffer);
    QFETCH(int, firstByte);
    QFETCH(bool, shown);

    // A 2 x 2 capture, stretched unsmoothed: the item's lower right quarter is 90 grey.
    ImagePaneBuffers &panes = processState().imagePanes;
    panes.allocate(2, 2);
    // One grey byte per pixel, row by row: firstByte and 40 on top, 40 and 90 below. On a 30 x 30
    // item each pixel covers 15 x 15, so the sample at 1,1 reads firstByte and the one at 28,28
    // reads 90.
    panes.buffers[buffer] = {std::uint8_t(firstByte), 40, 40, 90};
    // Fills both buffers, so that a blank text item cannot be explained by an empty one.
    if (index == 2)
        panes.buffers[1] = panes.buffers[0];
    SkinText *item = m_dialog->textItem(index);
    QVERIFY(item);
    QCOMPARE(item->pane(), index);
    const QColor lowerRight = shownColour(item, QPoint(item->width() - 2, item->height() - 2));
    const QColor upperLeft = shownColour(item, QPoint(1, 1));
    // Compared with the flag rather than simply verified: in the hidden rows the capture's colours
    // must be absent.
    QCOMPARE(nearColour(lowerRight, QColor(90, 90, 90)), shown);
    QCOMPARE(nearColour(upperLeft, QColor(firstByte, firstByte, firstByte)), shown);
    if (!shown)
        QVERIFY(nearColour(lowerRight, kMainLeft));
}

QTEST_MAIN(SkinButtonTest)
#include "SkinButtonTest.moc"
