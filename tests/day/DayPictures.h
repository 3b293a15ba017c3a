#pragma once

// Pictures of the day for the README and the package's AppStream file
// (scripts/screenshots.sh). With VIGILO_SCREENSHOT_DIR set, each named
// moment of the day is saved there as NAME.png, a grab of the window that
// shows it, and VIGILO_SCREENSHOT_SIZE (WIDTHxHEIGHT) sizes the main window
// first. Without the variable nothing is written and nothing is resized.
// User-interface thread.

#include <QString>

class QWidget;

bool picturesWanted();
void sizeForPictures(QWidget &frame);
// False when the picture was wanted and could not be written.
bool takePicture(QWidget &window, const QString &name);
