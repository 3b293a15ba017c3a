/*
 * Runs one font family query on a worker thread; destruction waits for it to end.
 */
#include "gui/app/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

void FontWarmUp::start()
{
    if (!m_running.valid())
        m_running = std::async(std::launch::async, [] { QFontDatabase::families(); });
}

FontWarmUp::~FontWarmUp()
{
    if (m_running.valid())
        m_running.wait();
}
