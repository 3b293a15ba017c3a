#pragma once

// Loads one of the program's own PNG pictures. The format is known, so the
// image plug-ins (SVG, JPEG, ...) are neither loaded nor asked, which keeps
// them out of start-up.

#include <QPixmap>

QPixmap loadPngPicture(const QString &path);
