#pragma once

// Reading the system's font configuration is the largest cost of showing
// the first text. A FontWarmUp starts it on a worker thread, so that it
// overlaps the database connection and the library binding; the first
// widget that needs a font waits for it inside Qt's font database, whose
// functions are thread-safe. The application owns the warm-up and ends it
// before the application object goes away.

#include <future>

class FontWarmUp
{
  public:
    void start();
    ~FontWarmUp();

  private:
    std::future<void> m_running;
};
