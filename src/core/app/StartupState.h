#pragma once

// What start-up acquired, so that shut-down releases that and nothing else.

#include "core/app/InstanceLock.h"

#include <memory>

struct StartupState {
    std::unique_ptr<InstanceLock> instanceLock; // held until the process ends
    bool fingerprintLibrary = false;            // FPMInitLibrary succeeded
};
