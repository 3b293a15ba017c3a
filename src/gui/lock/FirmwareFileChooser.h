#pragma once

// How the firmware upgrade dialog asks for the file to send: the program
// shows the platform's file-open dialog (DialogFirmwareFileChooser), tests
// answer with a path of their own. User-interface thread only.

#include <QString>

#include <optional>

class QWidget;

class FirmwareFileChooser
{
  public:
    virtual ~FirmwareFileChooser() = default;
    // The full path of an existing file, or nothing when the user cancelled.
    virtual std::optional<QString> chooseFile(QWidget *parent) = 0;
};
