#pragma once

// Which backend carries the scanner operations. The setting
// Fingerprint/Backend (QSettings organisation "Keyrune", application
// "Vigilo") names it; the environment variable VIGILO_FPLIB_BACKEND, when
// set, overrides the setting:
//   "libfprint"  a real scanner through libfprint (the default: a desk
//                has a scanner)
//   "simulated"  the simulated scanner with synthetic fingers (the demo
//                and the tests, which have no scanner)
// Any other name gives no backend, so initialisation fails as it does
// without a scanner. VIGILO_FPLIB_FAIL=1 (tests) picks the simulated
// scanner, whose opening then fails.

#include <memory>

class FpmBackend;

std::unique_ptr<FpmBackend> makeConfiguredFpmBackend();
