#pragma once

// Turns SIGTERM (a session ending, `kill`) into a signal on the
// user-interface thread, so that the program closes its windows and shuts
// down in order instead of dying with the database connection open. One
// instance per process; it restores the default handling when destroyed.

#include <QObject>

class QSocketNotifier;

class TerminationWatcher : public QObject
{
    Q_OBJECT
  public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

  signals:
    void terminationRequested();

  private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
