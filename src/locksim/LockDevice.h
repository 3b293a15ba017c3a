#pragma once

// The one lock behind the emulator's socket, shared by all its connections:
// the command processor over the lock state, the fault switches, and what the
// lock notices across connections (first-form pipe opens refused so far,
// exchanges held back so far, transfers taken so far, a cable being plugged
// in). One thread only.

#include "locksim/FaultSwitches.h"
#include "locksim/LockCommandProcessor.h"
#include "locksim/LockState.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace locksim
{

class LockDevice
{
  public:
    LockDevice(LockState &state, const FaultSwitches &faults) : m_processor(state), m_faults(faults)
    {
    }

    LockCommandProcessor &processor() { return m_processor; }
    const FaultSwitches &faults() const { return m_faults; }

    // Carries out one request and gives the reply, as the reply faults bend
    // it (an overstated user count, a clock that lost its setting).
    std::vector<std::uint8_t> carryOut(std::span<const std::uint8_t> request);

    // Whether a transfer header may be accepted; counts the transfers that
    // the fail-after switch lets through.
    bool admitTransfer();

    // Whether an open of a first-form pipe name may succeed; counts down the
    // refusals that the fault switch asks for.
    bool admitFirstPipeForm();

    // How long to hold back each answer of an exchange that has just begun
    // (a connection's first frame), in ms; counts down the exchanges that
    // the delay fault holds back.
    int takeAnswerDelay();

    // Called for every frame a connection receives. The first device open
    // after start, or after a minute without frames, is the cable being
    // plugged in and goes into the audit trail.
    void noteFrame(bool deviceOpen);

  private:
    LockCommandProcessor m_processor;
    FaultSwitches m_faults;
    int m_firstFormRefusals = 0;
    int m_delayedExchanges = 0;
    int m_transfers = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastFrame;
};

} // namespace locksim
