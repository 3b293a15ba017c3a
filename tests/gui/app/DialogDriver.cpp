// Answers the program's own dialogs in a start-up test, from outside the
// program: loaded into the real `vigilo` with LD_PRELOAD, it starts with the
// application object and serves each dialog that shows from a script.
//
//   VIGILO_TEST_DIALOGS=FILE      one step a line, tab-separated: the
//                                 dialog's objectName, then edit=text for
//                                 each line edit to fill, then the
//                                 objectName of the button to click
//   VIGILO_TEST_DIALOG_LOG=FILE   "objectName<TAB>window title" of each
//                                 dialog served, in order
//
// A dialog that the next step is not for is logged with "<TAB>unanswered"
// and rejected, so that a test fails at once instead of waiting.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>

#include <deque>

namespace
{

struct Step {
    QString dialog;
    QList<QPair<QString, QString>> edits;
    QString button;
};

std::deque<Step> readScript(const QString &path)
{
    std::deque<Step> steps;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return steps;
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QStringList parts = line.split(QLatin1Char('\t'));
        Step step;
        step.dialog = parts.takeFirst();
        step.button = parts.isEmpty() ? QString() : parts.takeLast();
        for (const QString &edit : parts)
            step.edits.append(
                {edit.section(QLatin1Char('='), 0, 0), edit.section(QLatin1Char('='), 1)});
        steps.push_back(step);
    }
    return steps;
}

class DialogDriver : public QObject
{
  public:
    DialogDriver()
        : m_steps(readScript(qEnvironmentVariable("VIGILO_TEST_DIALOGS"))),
          m_log(qEnvironmentVariable("VIGILO_TEST_DIALOG_LOG"))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow())
            serveLater(dialog);
        return false;
    }

  private:
    // Once the dialog runs its own event loop.
    void serveLater(QDialog *dialog)
    {
        QMetaObject::invokeMethod(
            this, [this, target = QPointer<QDialog>(dialog)] { serve(target); },
            Qt::QueuedConnection);
    }

    void serve(const QPointer<QDialog> &dialog)
    {
        if (!dialog || !dialog->isVisible())
            return;
        if (m_steps.empty() || m_steps.front().dialog != dialog->objectName()) {
            log(dialog, QStringLiteral("\tunanswered"));
            dialog->reject();
            return;
        }
        const Step step = m_steps.front();
        m_steps.pop_front();
        log(dialog, {});
        for (const auto &[name, text] : step.edits)
            if (auto *edit = dialog->findChild<QLineEdit *>(name))
                edit->setText(text);
        if (auto *button = dialog->findChild<QAbstractButton *>(step.button))
            button->click();
        // Still open (a message kept it, or a wrong password): the next step
        // may be for it as well.
        if (dialog)
            serveLater(dialog);
    }

    void log(const QDialog *dialog, const QString &suffix) const
    {
        QFile file(m_log);
        if (!m_log.isEmpty() && file.open(QIODevice::Append))
            file.write((dialog->objectName() + QLatin1Char('\t') + dialog->windowTitle() + suffix +
                        QLatin1Char('\n'))
                           .toUtf8());
    }

    std::deque<Step> m_steps;
    QString m_log;
};

void startDriver()
{
    QCoreApplication *application = QCoreApplication::instance();
    auto *driver = new DialogDriver;
    driver->setParent(application);
    application->installEventFilter(driver);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
