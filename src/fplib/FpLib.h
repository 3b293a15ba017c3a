#pragma once

// The PC fingerprint scanner library. The program initialises it once at
// start-up and releases it once at shut-down; enrolment uses the scanner in
// between. The scanner behind it is simulated: setting the environment
// variable VIGILO_FPLIB_FAIL=1 makes initialisation fail as an absent or
// broken scanner would. Not thread-safe: called on the user-interface thread.

inline constexpr int kFpmOk = 0;
inline constexpr int kFpmNoScanner = 1;      // the scanner could not be opened
inline constexpr int kFpmNotInitialised = 2; // release without initialisation

// Opens the scanner; the argument is reserved and passed as 0. Returns kFpmOk on success; a
// second call while initialised succeeds without reopening.
int FPMInitLibrary(int reserved);
// Closes the scanner. Returns kFpmNotInitialised when it was not open.
int FPMExitLibrary();
