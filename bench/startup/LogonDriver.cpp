// Types the facility password for bench_startup, from inside the program:
// loaded with LD_PRELOAD, it starts with the application object, and when
// the logon dialog has shown and painted it announces "logon dialog shown"
// on standard error, types VIGILO_BENCH_PASSWORD into the password field
// and presses OK, as an administrator would. In a program without a logon
// dialog (the bare window) it does nothing.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

#include <cstdio>

namespace
{

class LogonDriver : public QObject
{
  public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && dialog &&
            dialog->objectName() == QLatin1String("logonDialog"))
            // Once the dialog runs its own event loop.
            QMetaObject::invokeMethod(
                this, [target = QPointer<QDialog>(dialog)] { logOn(target); },
                Qt::QueuedConnection);
        return false;
    }

  private:
    static void logOn(const QPointer<QDialog> &dialog)
    {
        if (!dialog)
            return;
        dialog->repaint();
        std::fputs("vigilo: logon dialog shown\n", stderr);
        std::fflush(stderr);
        auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
        auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("okButton"));
        if (password && ok) {
            password->setText(qEnvironmentVariable("VIGILO_BENCH_PASSWORD"));
            ok->click();
        }
    }
};

void startDriver()
{
    QCoreApplication *application = QCoreApplication::instance();
    auto *driver = new LogonDriver;
    driver->setParent(application);
    application->installEventFilter(driver);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
