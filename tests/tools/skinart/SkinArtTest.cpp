// vigilo-skinart run as a process on small skin files: the button that keeps
// the enrolled fingers and closes the dialog is drawn with what it does,
// whatever the skin file's tooltip for it says; every other push button is
// drawn with its tooltip.

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QRect kStart(20, 20, 92, 34);
const QRect kCancel(130, 20, 92, 34);

QString skinText(const QString &startTip, const QString &cancelTip)
{
    return QStringLiteral("[Screen]\nMain=main.bmp\nMask=mask.bmp\nOver=over.bmp\n"
                          "Down=down.bmp\nDisabled=disabled.bmp\n\n[BUTTONINFO]\n"
                          "1=BUTTON_START, 20, 20, 92, 34, %1, F\n"
                          "2=BUTTON_CANCEL, 130, 20, 92, 34, %2, F\n")
        .arg(startTip, cancelTip);
}

} // namespace

class SkinArtTest : public QObject
{
    Q_OBJECT
  private slots:
    void theStartButtonIsDrawnByWhatItDoes();

  private:
    // The normal picture drawn from a skin with these tooltips.
    QImage draw(const QString &startTip, const QString &cancelTip);

    QTemporaryDir m_folder;
    int m_runs = 0;
};

QImage SkinArtTest::draw(const QString &startTip, const QString &cancelTip)
{
    const QString out = m_folder.filePath(QString::number(++m_runs));
    const QString skin = out + QStringLiteral(".usi");
    QFile file(skin);
    if (!file.open(QIODevice::WriteOnly) || file.write(skinText(startTip, cancelTip).toUtf8()) < 0)
        return {};
    file.close();
    QProcess tool;
    tool.start(QStringLiteral(VIGILO_SKINART), {skin, out});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QImage(out + QStringLiteral("/main.bmp"));
}

void SkinArtTest::theStartButtonIsDrawnByWhatItDoes()
{
    QVERIFY(m_folder.isValid());
    const QImage start = draw(QStringLiteral("Start"), QStringLiteral("Cancel"));
    const QImage done = draw(QStringLiteral("Done"), QStringLiteral("Cancel"));
    const QImage close = draw(QStringLiteral("Start"), QStringLiteral("Close"));
    QVERIFY(!start.isNull() && !done.isNull() && !close.isNull());
    // The skin file's word for the button does not reach its picture...
    QCOMPARE(start.copy(kStart), done.copy(kStart));
    // ...while another button shows its own tooltip.
    QVERIFY(start.copy(kCancel) != close.copy(kCancel));
    QCOMPARE(start.copy(kStart), close.copy(kStart));
}

QTEST_GUILESS_MAIN(SkinArtTest)
#include "SkinArtTest.moc"
