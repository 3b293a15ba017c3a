// "Reg Card" in the user dialog on the offscreen platform, over a real
// database, with the simulated card reader: when the button is open, what the
// card number field and the button show after each kind of read, and that
// "Reading..." is painted under a wait cursor before the read.

#include "UserGuiDatabase.h"

#include "core/app/ProcessState.h"
#include "gui/app/RunModal.h"
#include "gui/records/UserDialog.h"
#include "support/ScopedEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace
{
// Writes down the field's text each time it is painted, and whether the wait
// cursor was up then.
class PaintRecorder : public QObject
{
  public:
    // Sees the event before the field does, and returns false so that the field still paints
    // itself. The cast is unchecked, so install this on a QLineEdit only.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Null when no override cursor is set, hence the check below.
            const QCursor *cursor = QApplication::overrideCursor();
            painted.append({static_cast<QLineEdit *>(watched)->text(),
                            cursor && cursor->shape() == Qt::WaitCursor});
        }
        return false;
    }
    QList<QPair<QString, bool>> painted;
};
} // namespace

// Each test gets its own database and dialog, with the simulated reader chosen through the
// environment. Tests that read a card also set VIGILO_SIM_CARD, which says what the reader
// answers, for as long as the test function runs.
class RegCardTest : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void regCardIsOpenOnlyForCards();
    void eachReadEndsAsItShould_data();
    void eachReadEndsAsItShould();
    void readingIsPaintedUnderAWaitCursor();
    void aReadCardIsSavedWithTheUser();

  private:
    template <class T> T *child(const char *name)
    {
        return m_dialog->findChild<T *>(QString::fromLatin1(name));
    }
    // The Add User dialog of group 4, with "Card" chosen.
    void openForCard();

    // Keeps the variable set from init() to cleanup(); resetting it ends the override.
    std::unique_ptr<ScopedEnvironment> m_backend;
    std::unique_ptr<UserGuiDatabase> m_db;
    std::unique_ptr<UserDialog> m_dialog;
};

void RegCardTest::init()
{
    // Set first, so that it is in place before any dialog of the test is built.
    m_backend = std::make_unique<ScopedEnvironment>("VIGILO_CARD_BACKEND", "simulated");
    m_db = std::make_unique<UserGuiDatabase>();
    QVERIFY2(m_db->error().isEmpty(), qPrintable(m_db->error()));
    QVERIFY(m_db->addGroup(4, QStringLiteral("Staff")));
}

void RegCardTest::cleanup()
{
    // Undone in the reverse order of the setup, since the dialog was built on m_db->sink.
    m_dialog.reset();
    m_db.reset();
    m_backend.reset();
}

void RegCardTest::openForCard()
{
    processState().dialogMode = 1;
    // Names the group that init() added, with its number padded to two digits. Group 4 matters
    // because the second access type is offered there.
    processState().tree.clicked.self = QStringLiteral("[04]  Staff");
    m_dialog = std::make_unique<UserDialog>(m_db->sink);
    // Index 0 is the fingerprint and index 1 the card.
    child<QComboBox>("accessTypeCombo")->setCurrentIndex(1);
}

void RegCardTest::regCardIsOpenOnlyForCards()
{
    openForCard();
    auto *access = child<QComboBox>("accessTypeCombo");
    auto *regCard = child<QPushButton>("regCardButton");
    QVERIFY(regCard->isEnabled());
    QVERIFY(regCard->toolTip().isEmpty());
    // Switching away and back shows that the button follows the choice and is not merely open at
    // the start.
    access->setCurrentIndex(0);
    QVERIFY(!regCard->isEnabled());
    access->setCurrentIndex(1);
    QVERIFY(regCard->isEnabled());
}

void RegCardTest::eachReadEndsAsItShould_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("messages");

    const QString read = QStringLiteral("Cardnumber");
    const QString kept = QStringLiteral("Reg Card");
    // The middle part is padded to three digits and the last to five: 7 and 42 become 007 and
    // 00042, joined as 00700042.
    QTest::newRow("kind 0x19") << "19:7:42"
                               << "00700042" << read << QStringList();
    // The same padding as above: 123 is already full and 300 becomes 00300, giving 12300300.
    QTest::newRow("kind 0x13") << "13:123:300"
                               << "12300300" << read << QStringList();
    QTest::newRow("UID") << "01:A1B2C3"
                         << "A1B2C3" << read << QStringList();
    // No card is not an error: the field is emptied and the caption changes as after a good read,
    // with no message. The error rows below keep the caption and show one message each.
    QTest::newRow("no card") << "none"
                             << "" << read << QStringList();
    QTest::newRow("0xE0") << "E0"
                          << "" << kept << QStringList{QStringLiteral("Please Board Initialize.")};
    QTest::newRow("0xE1") << "E1"
                          << "" << kept
                          << QStringList{QStringLiteral("This Device does not support.")};
    QTest::newRow("0xE2") << "E2"
                          << "" << kept
                          << QStringList{QStringLiteral("This Firmware does not support.")};
}

void RegCardTest::eachReadEndsAsItShould()
{
    QFETCH(QString, card);
    QFETCH(QString, number);
    QFETCH(QString, caption);
    QFETCH(QStringList, messages);
    const ScopedEnvironment simulated("VIGILO_SIM_CARD", card.toLatin1().constData());
    openForCard();
    auto *field = child<QLineEdit>("cardNumberEdit");
    // Puts something in the field first, so that the rows expecting an empty number prove that the
    // read cleared it.
    QTest::keyClicks(field, QStringLiteral("typed"));
    child<QPushButton>("regCardButton")->click();
    QCOMPARE(field->text(), number);
    QCOMPARE(child<QPushButton>("regCardButton")->text(), caption);
    QCOMPARE(m_db->prompter().texts(), messages);
    for (const Prompt &prompt : m_db->prompter().prompts())
        QCOMPARE(prompt.caption, QStringLiteral("Vigilo"));
    // The wait cursor must be gone after a failed read too.
    QVERIFY(!QApplication::overrideCursor());
}

void RegCardTest::readingIsPaintedUnderAWaitCursor()
{
    const ScopedEnvironment simulated("VIGILO_SIM_CARD", "19:7:42");
    openForCard();
    PaintRecorder recorder;
    child<QLineEdit>("cardNumberEdit")->installEventFilter(&recorder);
    runModal(*m_dialog, [this, &recorder] {
        // The first paints come with showing the window. Waiting for them and then clearing the
        // list leaves only those the click causes.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        recorder.painted.clear();
        child<QPushButton>("regCardButton")->click();
    });
    // By the time click() returns, the field already holds the card number. This pair can only be
    // recorded if the field is painted while the read is still under way.
    QVERIFY(recorder.painted.contains(qMakePair(QStringLiteral("Reading..."), true)));
    QVERIFY(!QApplication::overrideCursor());
}

void RegCardTest::aReadCardIsSavedWithTheUser()
{
    const ScopedEnvironment simulated("VIGILO_SIM_CARD", "19:7:42");
    openForCard();
    const int result = runModal(*m_dialog, [this] {
        child<QPushButton>("regCardButton")->click();
        child<QPushButton>("okButton")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // 1111 is the first ID proposed when there are no users, and 2 is the stored code for the card
    // type.
    QCOMPARE(m_db->rows(QStringLiteral("select id, validtype, cardnum from tUser")),
             QStringList{QStringLiteral("1111|2|00700042")});
}

QTEST_MAIN(RegCardTest)
#include "RegCardTest.moc"
