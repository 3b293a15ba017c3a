#include "locksim/LockDevice.h"

namespace locksim
{

namespace
{
constexpr std::chrono::seconds kQuietGap(60);
}

bool LockDevice::admitFirstPipeForm()
{
    if (m_firstFormRefusals >= m_faults.refuseFirstPipeForm)
        return true;
    ++m_firstFormRefusals;
    return false;
}

int LockDevice::takeAnswerDelay()
{
    if (m_faults.delayExchanges < 0)
        return m_faults.delayMs;
    if (m_delayedExchanges >= m_faults.delayExchanges)
        return 0;
    ++m_delayedExchanges;
    return m_faults.delayMs;
}

void LockDevice::noteFrame(bool deviceOpen)
{
    const auto now = std::chrono::steady_clock::now();
    if (deviceOpen && (!m_lastFrame || now - *m_lastFrame >= kQuietGap))
        m_processor.noteUsbConnection();
    m_lastFrame = now;
}

} // namespace locksim
