// The yardstick of bench_startup: a bare Qt main window of the program's
// size, shown and painted, announcing it on standard error as the program
// does under VIGILO_QUIT_AFTER_SHOW=1. With the argument "status" it also shows a
// status-bar text, which brings in the font system as any text does.

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(1024, 767);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("status"))
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.show();
    window.repaint();
    std::fputs("bare window shown\n", stderr);
    std::fflush(stderr);
    QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
