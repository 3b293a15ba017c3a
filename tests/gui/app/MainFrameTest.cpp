// The main frame on the offscreen platform.

#include "core/app/ProcessState.h"
#include "core/app/WindowPlacement.h"
#include "gui/app/CMainFrame.h"
#include "gui/tree/CLeftView.h"

#include <QDataStream>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ViewSwitch = void (CMainFrame::*)();
// Lets the member pointer travel as a QTest data column and come back through QFETCH. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(ViewSwitch)

namespace
{

// Builds a saved placement of eleven 32-bit fields, 44 bytes in all, which is also the value of
// the first field. The last four are left, top, right and bottom, with right and bottom just past
// the window: {40, 30} gives 40, 30, 1064, 797, a window of 1024 by 767.
QByteArray placementRecord(qint32 showCommand, QPoint topLeft)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, so this has to come before the first
    // field.
    stream.setByteOrder(QDataStream::LittleEndian);
    for (qint32 field : {44, 0, showCommand, -1, -1, -1, -1, topLeft.x(), topLeft.y(),
                         topLeft.x() + 1024, topLeft.y() + 767})
        stream << field;
    return bytes;
}

} // namespace

// The frame is built by createFrame inside each test and not in init, because a test may first
// have to write the settings that the frame reads while it is being created.
class MainFrameTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAt1024x767AndMayGrowButNotShrink();
    void theRightPaneAndItsListsGrowWithTheWindow_data();
    void theRightPaneAndItsListsGrowWithTheWindow();
    void showsTheBannerAndTheFourStatusPanes();
    void startsLoggedOnWithTheFacilityView();
    void keepsTheTreeAt230AgainstDragging();
    void eachSwitchBuildsAFreshView_data();
    void eachSwitchBuildsAFreshView();
    void restoresTheSavedPlacement_data();
    void restoresTheSavedPlacement();
    void thePlacementSurvivesARestart_data();
    void thePlacementSurvivesARestart();
    void ctrlQClosesTheWindow();

  private:
    void createFrame();

    QTemporaryDir m_settings;
    std::unique_ptr<CMainFrame> m_frame;
};

void MainFrameTest::initTestCase()
{
    QVERIFY(m_settings.isValid());
    // Redirects the user settings to the temporary folder, so a run neither reads nor changes the
    // real ones. This and the two names below decide which file a plain QSettings() opens, so all
    // three come before init clears it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Keyrune"));
    QCoreApplication::setApplicationName(QStringLiteral("Vigilo"));
}

void MainFrameTest::init()
{
    // Closing a frame saves its placement; without this clear, the next test would open where the
    // last one left off.
    QSettings().clear();
    resetProcessState();
}

void MainFrameTest::cleanup()
{
    m_frame.reset();
}

void MainFrameTest::createFrame()
{
    m_frame = std::make_unique<CMainFrame>();
    // OnCreate is called by hand after the constructor, and 0 means success. Nothing here calls
    // show(), so the wait below passes only if the frame has shown itself.
    QCOMPARE(m_frame->OnCreate(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void MainFrameTest::opensAt1024x767AndMayGrowButNotShrink()
{
    createFrame();
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("Keyrune"));
    QCOMPARE(m_frame->size(), QSize(1024, 767));
    QCOMPARE(m_frame->minimumSize(), QSize(1024, 767));
    QCOMPARE(m_frame->pos(), QPoint(0, 0));
    const Qt::WindowFlags flags = m_frame->windowFlags();
    QVERIFY(!(flags & Qt::CustomizeWindowHint)); // the platform's full set of buttons
    QVERIFY(!m_frame->findChild<QMenuBar *>());

    // A size below the minimum is raised to it: 800 by 600 comes out as 1024 by 767.
    m_frame->resize(800, 600);
    QCOMPARE(m_frame->size(), QSize(1024, 767));
    m_frame->resize(1500, 900);
    QTRY_COMPARE(m_frame->size(), QSize(1500, 900));
    m_frame->showMaximized();
    // Maximising fills the screen, so the test counts on an offscreen screen of 1920 by 1080.
    QTRY_COMPARE(m_frame->size(), QSize(1920, 1080));
    QVERIFY(m_frame->isMaximized());
    // The banner runs on in the colours of its picture's right edge.
    auto *banner = m_frame->findChild<QWidget *>(QStringLiteral("bannerBar"));
    QCOMPARE(banner->width(), 1920);
    const QImage drawn = banner->grab().toImage();
    const QImage picture =
        banner->findChild<QLabel *>(QStringLiteral("bannerPicture"))->pixmap().toImage();
    // Column 1023 is the last of the 1024-pixel picture, and 1900 lies well beyond it in the
    // stretched banner. The three rows sample the top, middle and bottom of its 65 pixels.
    for (int y : {2, 32, 62})
        QCOMPARE(drawn.pixelColor(1900, y), picture.pixelColor(1023, y));
}

void MainFrameTest::theRightPaneAndItsListsGrowWithTheWindow_data()
{
    QTest::addColumn<ViewSwitch>("show");
    QTest::addColumn<QString>("list");

    QTest::newRow("Users") << &CMainFrame::ShowUsersView << "userList";
    QTest::newRow("Groups") << &CMainFrame::ShowGroupsView << "userList";
    QTest::newRow("Audit Trail") << &CMainFrame::ShowAuditTrailView << "auditList";
    QTest::newRow("Schedule Groups") << &CMainFrame::ShowScheduleGroupsView << "scheduleList";
    QTest::newRow("Schedule Zone") << &CMainFrame::ShowScheduleZoneView << "scheduleList";
}

void MainFrameTest::theRightPaneAndItsListsGrowWithTheWindow()
{
    QFETCH(ViewSwitch, show);
    QFETCH(QString, list);
    createFrame();
    (m_frame.get()->*show)();
    auto *shown = m_frame->rightView()->findChild<QWidget *>(list);
    QVERIFY(shown);
    // Lets pending layout work finish before measuring; otherwise the sizes taken as "before"
    // could be those from ahead of the first layout.
    QCoreApplication::processEvents();
    const QSize before = shown->size();
    const int paneBefore = m_frame->rightView()->width();

    m_frame->showMaximized();
    QTRY_COMPARE(m_frame->size(), QSize(1920, 1080));
    QCoreApplication::processEvents();

    QCOMPARE(m_frame->leftView()->width(), 230);
    // The tree stays at 230, so the right pane has to take the whole gain of 1920 - 1024 = 896
    // pixels.
    QCOMPARE(m_frame->rightView()->width(), paneBefore + 1920 - 1024);
    // The list takes the room the window gained, less the form's margins.
    QVERIFY2(shown->width() >= before.width() + 800, qPrintable(QString::number(shown->width())));
    // The window gains 896 pixels in width and 1080 - 767 = 313 in height. The list must get at
    // least 800 and 250 of them, which leaves the form some room for its margins.
    QVERIFY2(shown->height() >= before.height() + 250,
             qPrintable(QString::number(shown->height())));
    // The list's rectangle is put into the pane's coordinates, so a list that grew past the pane's
    // edge fails even though its size passed the checks above.
    const QRect inPane(shown->mapTo(m_frame->rightView(), QPoint()), shown->size());
    QVERIFY(m_frame->rightView()->rect().contains(inPane));
}

void MainFrameTest::showsTheBannerAndTheFourStatusPanes()
{
    createFrame();
    auto *banner = m_frame->findChild<QWidget *>(QStringLiteral("bannerBar"));
    QVERIFY(banner);
    QCOMPARE(banner->mapTo(m_frame.get(), QPoint(0, 0)), QPoint(0, 0));
    QCOMPARE(banner->height(), 65);
    auto *picture = banner->findChild<QLabel *>(QStringLiteral("bannerPicture"));
    QVERIFY(picture);
    QCOMPARE(picture->pixmap().size(), QSize(1024, 65));

    QStatusBar *status = m_frame->statusBar();
    QCOMPARE(status->objectName(), QStringLiteral("statusBar"));
    QVERIFY(status->findChild<QLabel *>(QStringLiteral("messagePane")));
    // The offscreen platform cannot tell the key states: shown dimmed.
    for (auto [name, text] : {std::pair{"capsIndicator", "CAP"},
                              {"numIndicator", "NUM"},
                              {"scrollIndicator", "SCRL"}}) {
        auto *indicator = status->findChild<QLabel *>(QString::fromLatin1(name));
        QVERIFY2(indicator, name);
        QCOMPARE(indicator->text(), QString::fromLatin1(text));
        QVERIFY(!indicator->isEnabled());
    }
}

void MainFrameTest::startsLoggedOnWithTheFacilityView()
{
    createFrame();
    QCOMPARE(processState().editRights, 7);
    QWidget *view = m_frame->rightView();
    QCOMPARE(view->objectName(), QStringLiteral("facilityView"));
    QCOMPARE(view->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(view->autoFillBackground());
    auto *picture = view->findChild<QLabel *>(QStringLiteral("facilityPicture"));
    QVERIFY(picture);
    QCOMPARE(picture->pixmap().size(), QSize(775, 560));
    QCOMPARE(m_frame->leftView()->objectName(), QStringLiteral("leftView"));
    // The tree has no entries yet while the opening facility view is shown.
    QCOMPARE(m_frame->leftView()->topLevelItemCount(), 0);
}

void MainFrameTest::keepsTheTreeAt230AgainstDragging()
{
    createFrame();
    auto *splitter = m_frame->findChild<QSplitter *>(QStringLiteral("splitter"));
    QVERIFY(splitter);
    QCOMPARE(m_frame->leftView()->width(), 230);

    // QSplitter numbers each handle after the widget to its right, so handle 1 is the bar between
    // tree and right pane; handle 0 is always hidden.
    QSplitterHandle *bar = splitter->handle(1);
    const QPoint grip = bar->rect().center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    // If the bar could move, dragging it 120 pixels to the right would widen the tree from 230 to
    // 350.
    QTest::mouseMove(bar, grip + QPoint(120, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(120, 0));
    QCOMPARE(m_frame->leftView()->width(), 230);
    QCOMPARE(splitter->sizes().first(), 230);
}

void MainFrameTest::eachSwitchBuildsAFreshView_data()
{
    QTest::addColumn<ViewSwitch>("show");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("viewName");

    QTest::newRow("Facility") << &CMainFrame::ShowFacilityView << "facilityView" << QString();
    QTest::newRow("Holidays") << &CMainFrame::ShowHolidaysView << "holidaysView" << QString();
    QTest::newRow("Groups") << &CMainFrame::ShowGroupsView << "groupsView" << QString();
    QTest::newRow("Users") << &CMainFrame::ShowUsersView << "usersView" << QString();
    QTest::newRow("Zone") << &CMainFrame::ShowZoneView << "zoneView" << QString();
    QTest::newRow("Audit Trail") << &CMainFrame::ShowAuditTrailView << "auditTrailView"
                                 << QString();
    QTest::newRow("Schedule Groups")
        << &CMainFrame::ShowScheduleGroupsView << "scheduleGroupsView" << QString();
    QTest::newRow("Schedule Zone")
        << &CMainFrame::ShowScheduleZoneView << "scheduleZoneView" << QString();
}

void MainFrameTest::eachSwitchBuildsAFreshView()
{
    QFETCH(ViewSwitch, show);
    QFETCH(QString, objectName);
    QFETCH(QString, viewName);
    createFrame();
    auto *splitter = m_frame->findChild<QSplitter *>(QStringLiteral("splitter"));

    // QPointer turns null when the widget is destroyed, which is how the loop sees that the old
    // view is gone.
    QPointer<QWidget> previous = m_frame->rightView();
    // The first round replaces the opening facility view, the second a view of the same kind, so
    // asking again for the view already shown must still build a new one.
    for (int click = 0; click < 2; ++click) {
        // Marks the outgoing view. If the switch handed back the same widget, the mark would still
        // be on it and the check below would fail.
        previous->setProperty("seen", true);
        (m_frame.get()->*show)();
        QWidget *view = m_frame->rightView();
        QCOMPARE(view->objectName(), objectName);
        QVERIFY(!view->property("seen").isValid());
        QVERIFY(view->isVisible());
        // Counted before the deferred deletions are delivered, so the old view must already have
        // left the splitter by then.
        QCOMPARE(splitter->count(), 2);
        // deleteLater waits for an event loop, and the test does not return to one between rounds.
        // Sending the deletions by hand shows that the old view is destroyed and not merely
        // hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(previous.isNull());
        QCOMPARE(m_frame->leftView()->width(), 230);
        if (!viewName.isEmpty())
            QCOMPARE(view->findChild<QLabel *>(QStringLiteral("viewName"))->text(), viewName);
        previous = view;
    }
}

void MainFrameTest::restoresTheSavedPlacement_data()
{
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<Qt::WindowStates>("state");
    QTest::addColumn<QPoint>("position");

    QTest::newRow("none") << QVariant() << Qt::WindowStates(Qt::WindowNoState) << QPoint(0, 0);
    // The show command is 1 for normal, 2 for minimised and 3 for maximised, as the expected
    // states in these rows show.
    QTest::newRow("normal") << QVariant(placementRecord(1, {40, 30}))
                            << Qt::WindowStates(Qt::WindowNoState) << QPoint(40, 30);
    // A window saved while minimised comes back visible, at its saved corner.
    QTest::newRow("minimised becomes normal")
        << QVariant(placementRecord(2, {40, 30})) << Qt::WindowStates(Qt::WindowNoState)
        << QPoint(40, 30);
    // The position is left blank because the test compares it only for a window in the normal
    // state.
    QTest::newRow("maximised stays maximised") << QVariant(placementRecord(3, {40, 30}))
                                               << Qt::WindowStates(Qt::WindowMaximized) << QPoint();
    // These 15 bytes are no full record of 44, so the frame has to open as if nothing had been
    // saved.
    QTest::newRow("unreadable is ignored") << QVariant(QByteArray("not a placement"))
                                           << Qt::WindowStates(Qt::WindowNoState) << QPoint(0, 0);
}

void MainFrameTest::restoresTheSavedPlacement()
{
    QFETCH(QVariant, saved);
    QFETCH(Qt::WindowStates, state);
    QFETCH(QPoint, position);
    // An invalid QVariant stands for a first start, with no setting at all. The value has to be
    // written before createFrame, since the frame reads it while being created.
    if (saved.isValid())
        QSettings().setValue(QStringLiteral("Position/WP"), saved);

    createFrame();

    QCOMPARE(m_frame->windowState(), state);
    if (state == Qt::WindowNoState)
        QCOMPARE(m_frame->pos(), position);
}

void MainFrameTest::thePlacementSurvivesARestart_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("moved and enlarged") << false;
    QTest::newRow("maximised") << true;
}

// Closing the frame writes the placement into the setting that the next
// frame reads when it is created.
void MainFrameTest::thePlacementSurvivesARestart()
{
    QFETCH(bool, maximised);
    // Larger than the minimum of 1024 by 767 and, with its corner at (60, 40), reaching only to
    // 1360 by 940 on the 1920 by 1080 screen, so neither limit alters the rectangle.
    const QRect normal(QPoint(60, 40), QSize(1300, 900));
    createFrame();
    m_frame->move(normal.topLeft());
    m_frame->resize(normal.size());
    QTRY_COMPARE(m_frame->size(), normal.size());
    if (maximised) {
        m_frame->showMaximized();
        QTRY_COMPARE(m_frame->size(), QSize(1920, 1080));
    }
    QVERIFY(m_frame->close());
    // The first frame is destroyed before the second is built, so the settings are the only way
    // the placement can pass between them.
    m_frame.reset();
    QVERIFY(QSettings().contains(QStringLiteral("Position/WP")));

    createFrame();
    QCOMPARE(m_frame->isMaximized(), maximised);
    if (maximised) {
        QTRY_COMPARE(m_frame->size(), QSize(1920, 1080));
        // The normal rectangle has to be saved even when the frame closes maximised; leaving the
        // maximised state brings it into view.
        m_frame->showNormal();
    }
    QTRY_COMPARE(m_frame->size(), normal.size());
    QCOMPARE(m_frame->pos(), normal.topLeft());
}

void MainFrameTest::ctrlQClosesTheWindow()
{
    createFrame();
    m_frame->move(70, 50);
    QTest::keyClick(m_frame.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!m_frame->isVisible());
    // Reads back through the program's own reader, so the shortcut must have closed the frame by
    // the route that saves the placement, not merely hidden it.
    const std::optional<WindowPlacement> saved = readSavedPlacement();
    QVERIFY(saved);
    // The frame was moved but never resized, so the saved rectangle pairs the new corner with the
    // opening size.
    QCOMPARE(saved->normalRect, QRect(QPoint(70, 50), QSize(1024, 767)));
    QVERIFY(!saved->maximised());
}

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
