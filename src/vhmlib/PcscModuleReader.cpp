/*
 * Creates the module's reader at the first read and keeps it for later ones.
 */
#include "vhmlib/PcscModuleReader.h"

#include <utility>

PcscModuleReader::PcscModuleReader(std::string moduleFile) : m_module(std::move(moduleFile)) {}

CardRead PcscModuleReader::read(std::chrono::milliseconds wait)
{
    // Until a reader exists, each read asks for the entry again.
    if (!m_reader)
        if (auto make = reinterpret_cast<MakePcscReaderFn>(m_module.entry(kMakePcscReaderEntry)))
            m_reader.reset(make());
    if (!m_reader)
        return {kCardNoBoard, 0, {}};
    return m_reader->read(wait);
}
