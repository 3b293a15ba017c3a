/*
 * Counts live scopes rather than setting a flag, so nesting works.
 */
#include "core/db/TentativeWrite.h"

#include "core/app/ProcessState.h"

TentativeWrite::TentativeWrite()
{
    ++processState().db.tentativeWrites;
}

TentativeWrite::~TentativeWrite()
{
    --processState().db.tentativeWrites;
}
