// The program's prompter: a modal QMessageBox per prompt.

#include "gui/app/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QGlyphRun>
#include <QLabel>
#include <QMessageBox>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

// The data-driven test gives the prompter one prompt per row and compares the box that appears,
// and the answer that comes back, with QMessageBox's own values. The glyph test needs no prompter
// and looks only at the font a message box would use.
class MessageBoxPrompterTest : public QObject
{
    Q_OBJECT
  private slots:
    void showsTheBoxAndReturnsTheButton_data();
    void showsTheBoxAndReturnsTheButton();
    void koreanTextIsDrawnWithRealGlyphs();
};

// The transport binding's message holds a Korean particle: some installed
// font must give its syllable a glyph (glyph 0 is the empty box).
void MessageBoxPrompterTest::koreanTextIsDrawnWithRealGlyphs()
{
    QMessageBox box;
    box.setText(QStringLiteral(u"libTALON4xxFP.so의 Load fail!"));
    // Qt's own name for the label that holds the message. Taking the font from it tests the font
    // the message is drawn in, not just the application's default.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    const QString syllable = QStringLiteral(u"의");
    // A QTextLayout yields glyph runs only once a line has been created between beginLayout and
    // endLayout. Laying the text out is also what picks a fallback font when the label's own lacks
    // the syllable.
    QTextLayout layout(syllable, label->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    for (const QGlyphRun &run : runs) {
        // rawFont is the font really chosen for the run, and its family name is reported on
        // failure. front() covers the whole text, as the syllable is a single UTF-16 unit.
        QVERIFY2(run.rawFont().supportsCharacter(syllable.front()),
                 qPrintable(run.rawFont().familyName()));
        for (const quint32 glyph : run.glyphIndexes())
            QVERIFY(glyph != 0);
    }
}

// Enum values travel as int, so they need no metatype of their own; the test casts them back for
// the prompt.
void MessageBoxPrompterTest::showsTheBoxAndReturnsTheButton_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("ownerless");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("boxIcon");
    QTest::addColumn<int>("boxButtons");

    QTest::newRow("warning, OK") << int(PromptButtons::Ok) << int(PromptIcon::Warning) << false
                                 << int(QMessageBox::Ok) << int(PromptAnswer::Ok)
                                 << int(QMessageBox::Warning) << int(QMessageBox::Ok);
    // Same as the first row except for the flag, so the box's parent is the only thing expected to
    // differ.
    QTest::newRow("ownerless") << int(PromptButtons::Ok) << int(PromptIcon::Warning) << true
                               << int(QMessageBox::Ok) << int(PromptAnswer::Ok)
                               << int(QMessageBox::Warning) << int(QMessageBox::Ok);
    QTest::newRow("question, No") << int(PromptButtons::YesNo) << int(PromptIcon::Question) << false
                                  << int(QMessageBox::No) << int(PromptAnswer::No)
                                  << int(QMessageBox::Question)
                                  << int(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("OK/Cancel, Cancel")
        << int(PromptButtons::OkCancel) << int(PromptIcon::Information) << false
        << int(QMessageBox::Cancel) << int(PromptAnswer::Cancel) << int(QMessageBox::Information)
        << int(QMessageBox::Ok | QMessageBox::Cancel);
    QTest::newRow("plain") << int(PromptButtons::Ok) << int(PromptIcon::None) << false
                           << int(QMessageBox::Ok) << int(PromptAnswer::Ok)
                           << int(QMessageBox::NoIcon) << int(QMessageBox::Ok);
    QTest::newRow("Yes/No/Cancel, Yes")
        << int(PromptButtons::YesNoCancel) << int(PromptIcon::Critical) << false
        << int(QMessageBox::Yes) << int(PromptAnswer::Yes) << int(QMessageBox::Critical)
        << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

void MessageBoxPrompterTest::showsTheBoxAndReturnsTheButton()
{
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(bool, ownerless);
    QFETCH(int, click);
    QFETCH(int, answer);
    QFETCH(int, boxIcon);
    QFETCH(int, boxButtons);
    QWidget owner;
    owner.show();
    // The prompter is given a function that returns the owner rather than the owner itself.
    MessageBoxPrompter prompter([&owner] { return &owner; });

    QMessageBox *seen = nullptr;
    QWidget *seenParent = nullptr;
    QString caption, text;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons seenButtons;
    // ask() blocks until the box is closed, so the inspection is queued beforehand and runs inside
    // the box's own event loop. Queued after the call, it would come too late to click anything.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no message box open, seen stays null and the check after ask() reports it.
        if (!seen)
            return;
        // All properties are copied out while the box is open, because it may be gone once ask()
        // returns. After that, seen is only tested for null and never followed.
        seenParent = seen->parentWidget();
        caption = seen->windowTitle();
        text = seen->text();
        seenIcon = seen->icon();
        seenButtons = seen->standardButtons();
        // The click ends the modal loop, and with it the call to ask().
        seen->button(QMessageBox::StandardButton(click))->click();
    });

    const PromptAnswer given = prompter.ask({QStringLiteral("Delete it?"), QStringLiteral("Vigilo"),
                                             PromptIcon(icon), PromptButtons(buttons), ownerless});

    QVERIFY(seen);
    QCOMPARE(int(given), answer);
    QCOMPARE(caption, QStringLiteral("Vigilo"));
    QCOMPARE(text, QStringLiteral("Delete it?"));
    QCOMPARE(int(seenIcon), boxIcon);
    QCOMPARE(int(seenButtons), boxButtons);
    // An ownerless prompt must have no parent even though the prompter could have supplied one.
    QCOMPARE(seenParent, ownerless ? nullptr : &owner);
}

QTEST_MAIN(MessageBoxPrompterTest)
#include "MessageBoxPrompterTest.moc"
