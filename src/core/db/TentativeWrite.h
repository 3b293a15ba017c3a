#pragma once

// A write that the session does not depend on, such as storing the hash of
// a password that matched as typed. While a TentativeWrite lives, a
// statement that fails for any reason but a lost connection (SQLSTATE class
// 08) leaves the database state as it was, so that a read-only database
// keeps serving reads; a lost connection is recorded as always. Scopes
// nest. User-interface thread.

class TentativeWrite
{
  public:
    TentativeWrite();
    ~TentativeWrite();
    TentativeWrite(const TentativeWrite &) = delete;
    TentativeWrite &operator=(const TentativeWrite &) = delete;
};
