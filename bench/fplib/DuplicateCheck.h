#pragma once

// The enrolment's check that a new print is not registered already: the
// two captures matched at the registration level, then FPMIdentify
// against the whole fingerprint list at the level the enrolment uses
// (7 when the captures also match at level 9, else the registration level
// plus one, at most 9). New users must pass; users enrolling a finger
// again must be found.

#include "PrintSet.h"

class Workers;

namespace DuplicateCheck
{
// `enrolled`: captures 0 and 1 make each user's record of the list,
// captures 2 and 3 the same finger presented again. `newcomers`: fingers
// not in the list, whose captures are tried two by two.
void run(const PrintSet &enrolled, const PrintSet &newcomers, int registrationLevel,
         const Workers &workers);
} // namespace DuplicateCheck
