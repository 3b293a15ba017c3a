#pragma once

// Real card readers through PC/SC, with pcsc-lite mapped only when the
// first card is read: the reader lives in the module libvigilo-pcsc
// (pcsc/PcscReader.h), loaded then. A module that is missing or will not
// load reads as no reader service (0xE0), as a missing pcscd does.

#include "devmodule/DeviceModule.h"
#include "vhmlib/CardReaderBackend.h"

#include <memory>

using MakePcscReaderFn = CardReaderBackend *(*)();
inline constexpr char kPcscModuleFile[] = "libvigilo-pcsc.so";
inline constexpr char kMakePcscReaderEntry[] = "vigiloMakePcscReader";

class PcscModuleReader : public CardReaderBackend
{
  public:
    // The module file, for tests of a missing or broken module.
    explicit PcscModuleReader(std::string moduleFile = kPcscModuleFile);

    CardRead read(std::chrono::milliseconds wait) override;

  private:
    DeviceModule m_module;
    std::unique_ptr<CardReaderBackend> m_reader;
};
