#pragma once

// The platform's file-open dialog for firmware files (*.bin first, then all
// files); only an existing file can be chosen. User-interface thread only.

#include "gui/lock/FirmwareFileChooser.h"

class DialogFirmwareFileChooser : public FirmwareFileChooser
{
  public:
    std::optional<QString> chooseFile(QWidget *parent) override;
};
