#pragma once

// Misbehaviours the emulator can be told to show, so that tests can drive
// the PC's failure paths. All off by default.

#include <bitset>
#include <cstdint>

namespace locksim
{

struct FaultSwitches {
    std::bitset<256> neverAnswer; // command codes whose requests get no transfer status
    bool refuseHeader = false;    // answer the transfer header as not accepted
    bool rejectStatus = false;    // send a transfer status that is not accepted
    bool oversizeReply = false;   // report (and send) a reply above 524288 bytes
    bool cutReply = false;        // close the connection halfway through a reply
    int refuseFirstPipeForm = 0;  // refuse this many opens of a first-form pipe name
    int delayMs = 0;              // hold back every answer frame this long
    int delayExchanges = -1;      // ... but only in the first this many exchanges (-1: in all)
    int failAfter = -1;           // refuse every transfer header after this many (-1: never)
    int overstateUserCount = 0;   // the user list states this many users more than it holds
    bool clockUnset = false;      // the clock reads as all 0xFF bytes

    bool ignores(std::uint8_t command) const { return neverAnswer.test(command); }
};

} // namespace locksim
