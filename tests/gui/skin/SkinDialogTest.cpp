/*
 * Loads skins into a dialog and checks what comes out: items, window mask, size, label text,
 * dragging and prompts. Most tests write a small skin to disk, alter or remove some of its files,
 * and only then call showDialog(), because that is where the skin is loaded. Broken pictures and
 * nonsensical item lines must still leave a dialog that can be painted. The last test instead
 * loads the skin named by a build-time macro and checks that it holds the expected items.
 */
#include "SkinTestSupport.h"
#include "TestSkin.h"

#include "support/ScriptedPrompter.h"

#include "core/app/ProcessState.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>

#include <memory>
#include <optional>

namespace
{

// Key 3 is left out on purpose, to show that loading stops at a gap in the numbering.
const QByteArray kButtons = "1=ONE,10,10,40,30,One,F\n2=TWO,60,10,40,30,Two,T\n"
                            "4=FOUR,110,10,40,30,Four,F";
const QByteArray kTexts = "1=TEXT_MSG,Arial,F,F,12,255,10,50,100,20\n"
                          "2=TEXT_ID,Arial,T,T,16,65280,10,80,100,20";

// A BMP header that claims a picture of width x height pixels, followed by
// a few bytes of pixels.
QByteArray bmpClaiming(qint32 width, qint32 height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    solidImage(QSize(4, 4), Qt::black).save(&buffer, "BMP");
    // Writes a 32-bit value with the lowest byte first, as BMP headers store it: 5000 is 0x1388
    // and becomes 88 13 00 00. Negative values come out in two's complement.
    auto put = [&](int at, qint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
    };
    // In a BMP file the width is stored at byte 18 and the height at byte 22. Only these change;
    // the pixel data remains that of the 4 x 4 picture.
    put(18, width);
    put(22, height);
    return bytes;
}

bool sameRegion(const QRegion &a, const QRegion &b)
{
    // The xor keeps the pixels that lie in just one region, so an empty result means equal
    // coverage. Two empty regions also count as equal, which the error rows of masks() rely on.
    return a.xored(b).isEmpty();
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class SkinDialogTest : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void loadsItemsFromTheSkinFile();
    void masks_data();
    void masks();
    void mainIsStretchedOverTheWindow();
    void setsTextByName();
    void missingSkinFileLeavesTheDialogBare();
    void badPicturesNeverCrash_data();
    void badPicturesNeverCrash();
    void absurdItemsNeverCrash();
    void reloadReplacesItems();
    void dragsFromTheBackground();
    void builtArtworkHasEveryItem();

  private:
    // Replaces the current dialog, so the returned reference is valid only until the next call or
    // cleanup().
    RecordingSkinDialog &showDialog(const QString &skinPath);
    // The prompts raised since init(), as each test gets a new prompter.
    const QList<Prompt> &prompts() { return m_prompter->get().prompts(); }

    std::optional<ScopedPrompter> m_prompter;
    std::unique_ptr<RecordingSkinDialog> m_dialog;
};

void SkinDialogTest::init()
{
    resetProcessState();
    m_prompter.emplace();
}

void SkinDialogTest::cleanup()
{
    // The dialog goes first, so the prompter is in place for as long as the dialog exists.
    m_dialog.reset();
    m_prompter.reset();
    resetProcessState();
}

RecordingSkinDialog &SkinDialogTest::showDialog(const QString &skinPath)
{
    m_dialog = std::make_unique<RecordingSkinDialog>();
    // A size unlike any test picture, so a test can tell whether the dialog kept its own size or
    // took one from the skin.
    m_dialog->resize(50, 40);
    m_dialog->setSkinFile(skinPath);
    m_dialog->move(100, 100);
    m_dialog->show();
    // Handles pending events once without waiting for exposure; a test that needs the window on
    // screen has to wait for it itself.
    QCoreApplication::processEvents();
    return *m_dialog;
}

void SkinDialogTest::loadsItemsFromTheSkinFile()
{
    const TestSkin skin(kButtons, kTexts);
    RecordingSkinDialog &dialog = showDialog(skin.path());
    QCOMPARE(dialog.size(), kTestSkinSize);
    QCOMPARE(dialog.pos(), QPoint(100, 100));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    // Keys 1, 2 and 4: the count is 3, key 3 reads empty, so FOUR is never made.
    QCOMPARE(dialog.skinButtons().size(), 2);
    QCOMPARE(dialog.skinButtons()[1]->name(), QStringLiteral("TWO"));
    QCOMPARE(dialog.skinButtons()[1]->geometry(), QRect(60, 10, 40, 30));
    QVERIFY(dialog.skinButtons()[1]->focusPolicy() == Qt::NoFocus);

    SkinText *message = dialog.textItem(0);
    QVERIFY(message);
    QCOMPARE(message->name(), QStringLiteral("TEXT_MSG"));
    QCOMPARE(message->geometry(), QRect(10, 50, 100, 20));
    // The colour number holds red in its lowest byte, so 255 is pure red. For TEXT_ID below, 65280
    // is 255 x 256, which is pure green.
    QCOMPARE(message->textColour(), QColor(255, 0, 0));
    QCOMPARE(message->labelFont().family(), QStringLiteral("Arial"));
    QCOMPARE(message->labelFont().weight(), QFont::Normal);
    QVERIFY(!message->labelFont().italic());
    // The file's size 12 limits the height of the whole line, ascent plus descent. Fonts do not
    // scale evenly, so a little less is accepted but never more.
    const int cell = QFontMetrics(message->labelFont()).height();
    QVERIFY2(cell <= 12 && cell >= 9, qPrintable(QString::number(cell)));
    // Until a text is set, text() returns the item's name while labelText(), the part meant for
    // display, is empty.
    QCOMPARE(message->text(), QStringLiteral("TEXT_MSG"));
    QVERIFY(message->labelText().isEmpty());

    SkinText *id = dialog.textItem(1);
    QCOMPARE(id->textColour(), QColor(0, 255, 0));
    QCOMPARE(id->labelFont().weight(), QFont::Bold);
    QVERIFY(id->labelFont().italic());
    // An index past the last item gives null.
    QCOMPARE(dialog.textItem(2), nullptr);
    QVERIFY(prompts().isEmpty());
}

void SkinDialogTest::masks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("regionError");
    QTest::addColumn<QRegion>("expected");

    const QRect full(QPoint(0, 0), kTestSkinSize);
    QRegion corners(full);
    corners -= QRect(0, 0, 10, 5);
    corners -= QRect(full.width() - 10, full.height() - 5, 10, 5);
    // A mask without white still produces an explicit region covering the whole window, not an
    // unset one.
    QTest::newRow("no white pixels") << "black" << false << QRegion(full);
    QTest::newRow("white corners") << "corners" << false << corners;
    // Only pure white is cut away: 254,255,255 is a single step off in red and still counts as
    // inside.
    QTest::newRow("near-white is inside") << "nearwhite" << false << QRegion(full);
    // Cutting every pixel leaves an empty region, which is reported in the same way as a missing
    // mask file.
    QTest::newRow("all white") << "white" << true << QRegion();
    QTest::newRow("missing mask") << "missing" << true << QRegion();
}

void SkinDialogTest::masks()
{
    QFETCH(QString, kind);
    QFETCH(bool, regionError);
    QFETCH(QRegion, expected);

    const TestSkin skin(kButtons, kTexts);
    // Every kind except white starts out black, meaning fully inside; the branches below then
    // paint over it.
    QImage mask = solidImage(kTestSkinSize, kind == "white" ? Qt::white : Qt::black);
    if (kind == "corners") {
        QPainter painter(&mask);
        painter.fillRect(0, 0, 10, 5, Qt::white);
        painter.fillRect(mask.width() - 10, mask.height() - 5, 10, 5, Qt::white);
    } else if (kind == "nearwhite") {
        mask.fill(QColor(254, 255, 255));
    }
    // The mask has to be removed or replaced before showDialog(), which reads it.
    if (kind == "missing")
        QFile::remove(skin.filePath(QStringLiteral("mask.bmp")));
    else
        skin.writeImage(QStringLiteral("mask.bmp"), mask);

    RecordingSkinDialog &dialog = showDialog(skin.path());
    QVERIFY(sameRegion(dialog.mask(), expected));
    if (regionError) {
        QCOMPARE(prompts().size(), 1);
        QCOMPARE(prompts()[0].text, QStringLiteral("Region error"));
        QCOMPARE(prompts()[0].caption, QStringLiteral("TAVRO"));
        QVERIFY(prompts()[0].buttons == PromptButtons::Ok);
    } else {
        QVERIFY(prompts().isEmpty());
    }
    // The window keeps a size to show: the mask's, or its own without one.
    QCOMPARE(dialog.size(), kind == "missing" ? QSize(50, 40) : kTestSkinSize);
}

void SkinDialogTest::mainIsStretchedOverTheWindow()
{
    const TestSkin skin("", "");
    // Main is a quarter of the window: its red left half now covers the window's left half.
    QImage main = solidImage(kTestSkinSize / 2, kMainLeft);
    // The painter is a temporary that ends with this statement, so the image is free to be written
    // to disk on the next line.
    QPainter(&main).fillRect(main.width() / 2, 0, main.width() / 2, main.height(), kMainRight);
    skin.writeImage(QStringLiteral("main.bmp"), main);
    RecordingSkinDialog &dialog = showDialog(skin.path());
    const QImage shown = dialog.grab().toImage();
    // One sample on each side of the middle. Without stretching, the colours would change at a
    // quarter of the window's width and the picture would end at half of it.
    QVERIFY(nearColour(shown.pixelColor(90, 110), kMainLeft));
    QVERIFY(nearColour(shown.pixelColor(110, 110), kMainRight));
}

void SkinDialogTest::setsTextByName()
{
    // Adds a second item with the same name. SetSkinText() must fill only the first one, so index
    // 2 stays empty below.
    const TestSkin skin(kButtons, kTexts + "\n3=TEXT_MSG,Arial,F,F,12,255,10,100,100,20");
    RecordingSkinDialog &dialog = showDialog(skin.path());
    dialog.SetSkinText(QStringLiteral("TEXT_MSG"), QStringLiteral("Place your finger"));
    dialog.SetSkinText(QStringLiteral("NOPE"), QStringLiteral("ignored"));
    dialog.SetSkinText(QStringLiteral("text_msg"), QStringLiteral("ignored"));
    QCOMPARE(dialog.textItem(0)->labelText(), QStringLiteral("Place your finger"));
    QCOMPARE(dialog.textItem(0)->text(), QStringLiteral("Place your finger"));
    QVERIFY(dialog.textItem(2)->labelText().isEmpty());
    // The red text is drawn somewhere on the item's red-free background.
    QImage shown = dialog.textItem(0)->grab().toImage();
    bool red = false;
    // Both loop conditions test the flag, so the scan stops at the first strongly red pixel.
    for (int y = 0; y < shown.height() && !red; ++y)
        for (int x = 0; x < shown.width() && !red; ++x)
            red = shown.pixelColor(x, y).red() > 240;
    QVERIFY(red);
}

void SkinDialogTest::missingSkinFileLeavesTheDialogBare()
{
    const QTemporaryDir dir;
    // The directory is new and empty, so this path names no file.
    RecordingSkinDialog &dialog = showDialog(dir.filePath(QStringLiteral("none.usi")));
    QVERIFY(dialog.skinButtons().isEmpty());
    QVERIFY(dialog.skinTexts().isEmpty());
    QCOMPARE(dialog.size(), QSize(50, 40));
    QVERIFY(dialog.mask().isEmpty());
    // An absent skin file is passed over in silence, whereas a skin whose mask is missing prompts.
    QVERIFY(prompts().isEmpty());
}

void SkinDialogTest::badPicturesNeverCrash_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray bmp = encoded(solidImage(kTestSkinSize, kOver), "BMP");
    const QByteArray jpeg = encoded(solidImage(kTestSkinSize, kOver), "JPEG");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("[Screen]\nMain=main.bmp\n");
    QTest::newRow("truncated BMP") << bmp.left(bmp.size() / 3);
    // 54 bytes are the 14-byte file header and the 40-byte info header, so no pixel data follows.
    QTest::newRow("BMP header only") << bmp.left(54);
    QTest::newRow("truncated JPEG") << jpeg.left(jpeg.size() / 2);
    // The claimed area is 10,000,000,000 pixels, too many for a 32-bit count.
    QTest::newRow("BMP claiming 100000 x 100000") << bmpClaiming(100000, 100000);
    // Small in area, 15,000 pixels, but wider than the 4096 limit checked at the end of the test.
    QTest::newRow("BMP claiming 5000 x 3") << bmpClaiming(5000, 3);
    QTest::newRow("BMP claiming negative size") << bmpClaiming(-5, -2000000000);
}

void SkinDialogTest::badPicturesNeverCrash()
{
    QFETCH(QByteArray, bytes);
    const TestSkin skin(kButtons, kTexts);
    // All five pictures get the same bytes whatever their extension, so BMP data also lands in the
    // .jpg file and JPEG data in the .bmp files.
    for (const char *name : {"main.bmp", "mask.bmp", "over.bmp", "down.bmp", "disabled.jpg"})
        skin.writeFile(QString::fromLatin1(name), bytes);
    RecordingSkinDialog &dialog = showDialog(skin.path());
    // The items come from the skin file, so unusable pictures must not reduce their number.
    QCOMPARE(dialog.skinButtons().size(), 2);
    // Grabbing forces a paint, which makes the dialog and its buttons actually use whatever was
    // loaded.
    dialog.grab();
    for (SkinButton *b : dialog.skinButtons())
        b->grab();
    QVERIFY(dialog.width() <= 4096 && dialog.height() <= 4096);
}

void SkinDialogTest::absurdItemsNeverCrash()
{
    // 99999999999 does not fit in 32 bits, and other lines have negative sizes, blank names or
    // missing fields. A line of bare commas still counts as an item, unlike a missing key, so all
    // four buttons are made.
    const TestSkin skin("1=HUGE,-99999999999,-5,99999999999,99999999999,x,F\n2=NEG,5,5,-40,-40\n"
                        "3=,,,\n4=ODD , ,, ,",
                        "1=T,Face,T,T,99999999999,-1,0,0,99999999999,50\n2=U,,,,-5\n3=V");
    RecordingSkinDialog &dialog = showDialog(skin.path());
    QCOMPARE(dialog.skinButtons().size(), 4);
    QCOMPARE(dialog.skinTexts().size(), 3);
    // Only a 64 x 64 corner is painted, so the capture stays small however large an item claims to
    // be.
    for (SkinButton *b : dialog.skinButtons())
        b->grab(QRect(0, 0, 64, 64));
    for (SkinText *t : dialog.skinTexts())
        t->grab(QRect(0, 0, 64, 64));
}

void SkinDialogTest::reloadReplacesItems()
{
    const TestSkin skin(kButtons, kTexts);
    RecordingSkinDialog &dialog = showDialog(skin.path());
    // A QPointer becomes null when its object is destroyed, so it shows whether the old button was
    // really deleted and not merely dropped from the list.
    QPointer<SkinButton> first = dialog.skinButtons()[0];
    // Overwrites the file the dialog already points to. The new version has no text section, so
    // the old labels must vanish as well.
    skin.writeFile(QStringLiteral("test.usi"),
                   "[Screen]\nMain=main.bmp\nMask=mask.bmp\n[BUTTONINFO]\n1=ONLY,1,1,5,5\n");
    dialog.LoadSkin();
    QCOMPARE(dialog.skinButtons().size(), 1);
    QCOMPARE(dialog.skinButtons()[0]->name(), QStringLiteral("ONLY"));
    QVERIFY(dialog.skinTexts().isEmpty());
    // Deferred deletions are not carried out by ordinary event processing here, so they are
    // delivered explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
}

void SkinDialogTest::dragsFromTheBackground()
{
    const TestSkin skin(kButtons, kTexts);
    RecordingSkinDialog &dialog = showDialog(skin.path());
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    // This point is background: the buttons made end at x 99 and the labels at x 109. The drag to
    // 180,110 must move the window by the difference, 30,10.
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(150, 100));
    QTest::mouseMove(&dialog, QPoint(180, 110));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(180, 110));
    QCOMPARE(dialog.pos(), start + QPoint(30, 10));
    // A press on a button moves nothing.
    SkinButton *one = dialog.skinButtons()[0];
    QTest::mousePress(one, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(one, QPoint(30, 25));
    QTest::mouseRelease(one, Qt::LeftButton, {}, QPoint(30, 25));
    // The same position as after the first drag, so the second one added nothing.
    QCOMPARE(dialog.pos(), start + QPoint(30, 10));
}

void SkinDialogTest::builtArtworkHasEveryItem()
{
    // The macro must expand to a string literal, because QStringLiteral takes nothing else.
    RecordingSkinDialog &dialog = showDialog(QStringLiteral(VIGILO_BUILT_SKIN));
    QVERIFY(prompts().isEmpty());
    QCOMPARE(dialog.size(), QSize(620, 430));
    // The corner must be cut out of the window, while 310,215, the centre of 620 x 430, must be
    // part of it.
    QVERIFY(!dialog.mask().contains(QPoint(0, 0)));
    QVERIFY(dialog.mask().contains(QPoint(310, 215)));
    QStringList buttons{"BUTTON_START", "BUTTON_CANCEL"};
    QStringList texts{"TEXT_MSG", "TEXT_ID"};
    for (int finger = 1; finger <= 10; ++finger) {
        buttons << QStringLiteral("BUTTON_F%1").arg(finger);
        texts << QStringLiteral("TEXT_F%1").arg(finger);
    }
    for (const QString &name : buttons) {
        // Begin and end come from separate calls, so skinButtons() has to return a reference to
        // one list; iterators into two copies could not be compared. The same holds for
        // skinTexts() below.
        const auto it = std::find_if(dialog.skinButtons().cbegin(), dialog.skinButtons().cend(),
                                     [&](const SkinButton *b) { return b->name() == name; });
        QVERIFY2(it != dialog.skinButtons().cend(), qPrintable(name));
        // Each button's over picture differs from its normal one.
        QVERIFY2(!(*it)->isToggle(), qPrintable(name));
    }
    for (const QString &name : texts) {
        const auto it = std::find_if(dialog.skinTexts().cbegin(), dialog.skinTexts().cend(),
                                     [&](const SkinText *t) { return t->name() == name; });
        QVERIFY2(it != dialog.skinTexts().cend(), qPrintable(name));
    }
    // Text positions 0 and 1 belong to the image panes, so both must exist and neither may be
    // taken by one of the named labels.
    QVERIFY(dialog.textItem(0) && dialog.textItem(1));
    QVERIFY(!texts.contains(dialog.textItem(0)->name()));
    QVERIFY(!texts.contains(dialog.textItem(1)->name()));
    // The items lie inside the window and do not overlap one another.
    QRegion covered;
    for (QWidget *item : dialog.findChildren<StateButton *>()) {
        QVERIFY2(dialog.mask().contains(item->geometry()), qPrintable(item->objectName()));
        QVERIFY2(!covered.intersects(item->geometry()), qPrintable(item->objectName()));
        // Added only after the overlap check, since an item would otherwise collide with itself.
        // Each item is thus compared with all those before it, which covers every pair.
        covered += item->geometry();
    }
}

QTEST_MAIN(SkinDialogTest)
#include "SkinDialogTest.moc"
