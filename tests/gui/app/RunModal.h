#pragma once

// Runs a modal dialog in a test: the body is queued before exec() starts and
// runs inside the dialog's event loop; a dialog that the body leaves open is
// closed with kLeftOpen, so that a failing body never hangs the test.

#include <QDialog>
#include <QTimer>

#include <functional>

inline constexpr int kLeftOpen = 99;

inline int runModal(QDialog &dialog, const std::function<void()> &body)
{
    QTimer::singleShot(0, &dialog, [&dialog, &body] {
        body();
        if (dialog.isVisible())
            dialog.done(kLeftOpen);
    });
    return dialog.exec();
}
