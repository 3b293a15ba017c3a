#pragma once

// Whether the card reader tests can reach pcscd and its vpcd reader
// "Virtual PCD 00 00" (the reader VirtualCard.h puts cards on), whether a
// missing pcscd fails them rather than skips them (VIGILO_REQUIRE_PCSC=1, as
// scripts/run-tests.sh sets), and a wait until the reader holds a card or
// holds none. Test thread only.

#include <chrono>
#include <string>

// Empty when the reader is there, else why it is not.
std::string virtualReaderUnavailable();
bool virtualReaderRequired();
// True once pcscd reports the reader with a card (or without one), false
// when the wait ends first.
bool waitForVirtualReader(bool holdsCard, std::chrono::milliseconds wait);
