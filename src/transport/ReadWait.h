#pragma once

// How long one read from the lock may wait for its bytes. The lock answers
// well within the program's own 8000 ms wait; a read that outlasts this is a
// lock that will not answer at all, and failing it ends the exchange so that
// the next one finds the link free.

#include <chrono>

namespace talon
{

inline constexpr std::chrono::milliseconds kReadWait{12000};

} // namespace talon
