#pragma once

// The look of the logon and facility dialogs: the logon banner across the
// top of the logon dialog, the padlock beside its fields (also the window
// icon of both dialogs) and the near-white background of both. The pictures
// are small ones of our own, drawn on each call (a dialog asks once).
// User-interface thread.

#include <QPixmap>

class QWidget;

QPixmap logonBanner();
QPixmap logonIcon();
// The background colour RGB(250, 250, 250) and the padlock as window icon.
void applyLogonLook(QWidget *dialog);
