#pragma once

// A user record's fingerprint columns as the enrolment takes them in and
// gives them back: fpdata is a 32-bit little-endian count followed by that
// many 800-byte template records, fpname holds the ten finger flags as
// 32-bit little-endian values in its first 40 bytes. Pure functions, any
// thread.

#include "core/enrol/FingerprintEnrolment.h"
#include "core/records/UserRecord.h"

// Sets the stored count, records and flags of the inputs from the record.
// The count is the number of whole records stored (EnrolledFingerprintCount,
// as the user dialog shows it); flags that a short fpname lacks are 0.
void TakeStoredFingerprints(EnrolmentInputs &inputs, const UserRecord &record);

// fpdata becomes the count and the records (4 + 800 × count bytes), fpname
// the 40 bytes of the flags.
void StoreEnrolledFingerprints(UserRecord &record, const EnrolmentOutputs &outputs);

// No fingerprints held: fpdata a count of 0 (four zero bytes), every byte
// of fpname 0.
void DiscardFingerprints(UserRecord &record);
