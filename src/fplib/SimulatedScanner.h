#pragma once

// A PC fingerprint scanner that exists only in software. Opening it fails
// when the environment variable VIGILO_FPLIB_FAIL is 1, so that the program's
// handling of a missing scanner can be exercised.

class SimulatedScanner
{
  public:
    bool open();
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }

  private:
    bool m_open = false;
};
