// The lock settings view with real widgets on the offscreen platform, over a
// fresh SQLite database per case: what it shows, and that each choice is
// stored at once.

#include "gui/lock/CViewZone.h"
#include "core/app/ProcessState.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/WidgetTestStart.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QTest>

#include <memory>
#include <optional>

namespace
{

// Object names of the six boxes, in the same order as the digits of zoneRow and the expected texts
// in newLockShowsItsSettings. A change of order here has to be made there too.
const char *const kLists[] = {"opentimeList",  "audioList",       "lockoutList",
                              "reg_levelList", "match_levelList", "multientryList"};

} // namespace

// Each case starts from two known rows in tZone, opens the view for a tree label, works a box by
// keyboard and reads the table back through zoneRow. Lock 3 is the one being edited; lock 4 is
// there to reveal a write that hits the wrong row.
class CViewZoneTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newLockShowsItsSettings();
    void eachChoiceIsStoredAtOnce_data();
    void eachChoiceIsStoredAtOnce();
    void codeOutsideItsListLeavesTheListWithoutSelection();
    void zoneWithoutRowShowsFirstItemsAndStoresNothing_data();
    void zoneWithoutRowShowsFirstItemsAndStoresNothing();

  private:
    // The number in the brackets of the label selects the settings row.
    std::unique_ptr<CViewZone> showZone(const QString &label);
    // Gives null when the view has no box of that name.
    QComboBox *list(CViewZone &view, const char *name)
    {
        return view.findChild<QComboBox *>(QString::fromLatin1(name));
    }
    QString zoneRow(int id);

    std::unique_ptr<TestDatabase> m_db;
    std::optional<ScopedPrompter> m_prompter;
};

void CViewZoneTest::initTestCase()
{
    OdbcSandbox::instance(); // before the first ODBC call of the process
}

void CViewZoneTest::init()
{
    QVERIFY2(startWidgetTest(m_prompter, m_db), qPrintable(m_db->error()));
    // Lock 3 as adding a lock leaves it; lock 4 beside it.
    QVERIFY(m_db->raw().exec(QStringLiteral(
        "insert into tZone (id, name, opentime, audio, reg_level, match_level, lockout, "
        "multientry) values (3, 'Door', '2', '1', '2', '3', '0', '0')")));
    // Opening time 7 lies outside its list on purpose, and the other codes mostly differ from
    // those of lock 3, so the two rows can't be mistaken for each other.
    QVERIFY(m_db->raw().exec(QStringLiteral(
        "insert into tZone (id, name, opentime, audio, reg_level, match_level, lockout, "
        "multientry) values (4, 'Gate', '7', '2', '0', '0', '1', '1')")));
}

void CViewZoneTest::cleanup()
{
    // Views are locals of the cases, so they are gone by the time the database is dropped.
    m_db.reset();
    m_prompter.reset();
}

std::unique_ptr<CViewZone> CViewZoneTest::showZone(const QString &label)
{
    // Must come before the construction below, since the view reads the clicked node to find its
    // lock.
    processState().tree.clicked = {true, label, QStringLiteral("Tower"), QString()};
    auto view = std::make_unique<CViewZone>();
    view->resize(794, 600);
    view->show();
    return view;
}

// Joins the six codes into one string in the order opentime, audio, lockout, reg_level,
// match_level, multientry. This isn't the column order of the inserts: lock 3 reads "210230" and
// lock 4 "721001". "<no row>" can't equal any expected digits, so a lost row fails the comparison
// visibly.
QString CViewZoneTest::zoneRow(int id)
{
    return m_db->raw()
        .scalar(QStringLiteral("select opentime || audio || lockout || reg_level || match_level "
                               "|| multientry from tZone where id = %1")
                    .arg(id))
        .value_or(QStringLiteral("<no row>"));
}

void CViewZoneTest::newLockShowsItsSettings()
{
    const std::unique_ptr<CViewZone> view = showZone(QStringLiteral("[0003]  Door"));
    QCOMPARE(view->objectName(), QStringLiteral("zoneView"));
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("zoneHeading"))->text(),
             QStringLiteral("[0003]  Door"));
    QCOMPARE(view->palette().color(QPalette::Window), QColor(250, 250, 250));
    QVERIFY(view->autoFillBackground());

    // Shown number and stored code differ between the lists. Registration code 2 reads "3 : Low"
    // because that list begins at 1, while matching code 3 reads the same because its list begins
    // with "0 : Default". Opening time 2 likewise means 3 seconds.
    const QStringList shown = {"3 seconds", "2(Norm)", "ON", "3 : Low", "3 : Low", "FP or Card"};
    const QStringList labels = {"Open time",  "Audio",          "Three Strike Lockout",
                                "Reg. Level", "Matching Level", "Mulitple code entry"};
    for (int i = 0; i < 6; ++i) {
        QComboBox *combo = list(*view, kLists[i]);
        QVERIFY2(combo, kLists[i]);
        QCOMPARE(combo->currentText(), shown.at(i));
        // The label is looked up through the form layout, which ties it to its box, so swapped
        // labels would be noticed even if all the texts were present.
        auto *rows = qobject_cast<QFormLayout *>(combo->parentWidget()->layout());
        auto *label = qobject_cast<QLabel *>(rows->labelForField(combo));
        QCOMPARE(label->text(), labels.at(i));
    }
    // Filling the boxes must not count as a choice: the row is unchanged after showing.
    QCOMPARE(zoneRow(3), QStringLiteral("210230"));
}

// Each row starts from "210230" and changes exactly one digit. End, Home and Down pick the last,
// first and next item, so "5 seconds" turns the leading 2 into 4.
void CViewZoneTest::eachChoiceIsStoredAtOnce_data()
{
    QTest::addColumn<QString>("listName");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>(
        "stored"); // opentime, audio, lockout, reg_level, match_level, multientry

    QTest::newRow("5 seconds") << "opentimeList" << int(Qt::Key_End) << "5 seconds"
                               << "410230";
    QTest::newRow("mute") << "audioList" << int(Qt::Key_Home) << "1(Mute)"
                          << "200230";
    QTest::newRow("lockout off") << "lockoutList" << int(Qt::Key_Down) << "OFF"
                                 << "211230";
    // The last item reads 9 but is stored as 8, one less than its label.
    QTest::newRow("highest registration") << "reg_levelList" << int(Qt::Key_End) << "9 : Highest"
                                          << "210830";
    QTest::newRow("default matching") << "match_levelList" << int(Qt::Key_Home) << "0 : Default"
                                      << "210200";
    QTest::newRow("card and fingerprint") << "multientryList" << int(Qt::Key_Down) << "Card and FP"
                                          << "210231";
}

void CViewZoneTest::eachChoiceIsStoredAtOnce()
{
    QFETCH(QString, listName);
    QFETCH(int, key);
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    const std::unique_ptr<CViewZone> view = showZone(QStringLiteral("[0003]  Door"));
    QComboBox *combo = list(*view, listName.toLatin1().constData());
    // On a closed box the key changes the selection directly. Nothing else is pressed before the
    // row is read, so the choice itself must do the storing.
    QTest::keyClick(combo, Qt::Key(key));
    QCOMPARE(combo->currentText(), chosen);
    QCOMPARE(zoneRow(3), stored);
    // An update without the right id would show up in this neighbouring row.
    QCOMPARE(zoneRow(4), QStringLiteral("721001"));
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

void CViewZoneTest::codeOutsideItsListLeavesTheListWithoutSelection()
{
    const std::unique_ptr<CViewZone> view = showZone(QStringLiteral("[0004]  Gate"));
    // The last opening time has code 4, so 7 matches no item and the box stays empty rather than
    // falling back to the first. The remaining boxes still show their own codes.
    QCOMPARE(list(*view, "opentimeList")->currentIndex(), -1);
    QCOMPARE(list(*view, "audioList")->currentText(), QStringLiteral("3(High)"));
    QCOMPARE(list(*view, "multientryList")->currentText(), QStringLiteral("Card and FP"));
}

// The heading keeps the number but not the name, although the first label contains "Gone". A label
// without a number counts as lock 0.
void CViewZoneTest::zoneWithoutRowShowsFirstItemsAndStoresNothing_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("heading");
    QTest::newRow("lock without settings row") << "[0007]  Gone"
                                               << "[0007]  ";
    QTest::newRow("node without number") << "Tower Block"
                                         << "[0000]  ";
}

void CViewZoneTest::zoneWithoutRowShowsFirstItemsAndStoresNothing()
{
    QFETCH(QString, label);
    QFETCH(QString, heading);
    // 3 is also the id of an existing lock. Were it used as the zone, the boxes would show the
    // settings of lock 3 and the key press below would alter its row.
    processState().dialogMode = 3; // never taken for a zone
    const std::unique_ptr<CViewZone> view = showZone(label);
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("zoneHeading"))->text(), heading);
    for (const char *name : kLists)
        QCOMPARE(list(*view, name)->currentIndex(), 0);
    // The box itself still reacts, but neither row changes, and the row count of 2 shows that no
    // new row was inserted either.
    QTest::keyClick(list(*view, "lockoutList"), Qt::Key_Down);
    QCOMPARE(list(*view, "lockoutList")->currentText(), QStringLiteral("OFF"));
    QCOMPARE(zoneRow(3), QStringLiteral("210230"));
    QCOMPARE(zoneRow(4), QStringLiteral("721001"));
    QCOMPARE(m_db->rowCount(QStringLiteral("tZone")), 2);
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

QTEST_MAIN(CViewZoneTest)
#include "CViewZoneTest.moc"
