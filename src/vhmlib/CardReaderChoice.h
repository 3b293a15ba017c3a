#pragma once

// Which reader backend carries CUSB's reads and how long a read waits for a
// card, from the settings of organisation "Keyrune", application "Vigilo"
// (user scope), each overridden by an environment variable:
//   CardReader/Backend   VIGILO_CARD_BACKEND   "pcsc" (default) or "simulated";
//                                              any other value: no reader
//   CardReader/WaitMs    VIGILO_CARD_WAIT_MS   0..30000, default 5000
//   CardReader/SimulatedCard  VIGILO_SIM_CARD  the simulated card (SimulatedCardReader.h)

#include <QString>

#include <chrono>
#include <memory>

class CardReaderBackend;

std::unique_ptr<CardReaderBackend> makeConfiguredCardReader();
std::chrono::milliseconds configuredCardWait();
QString configuredSimulatedCard();
