#pragma once

// The lock as libusb sees it through usbdevfs, for tests under umockdev: an
// ioctl handler for the lock's device node that answers capability, claim and
// release requests, completes submitted URBs at once (the vendor control read
// of the device query, bulk OUT to the lock, bulk IN from it) and hands them
// back on reap. The lock's side of the exchange is a ScriptedLock. A bulk IN
// URB that the lock cannot fill fails instead of waiting, so a test never
// hangs. The handler runs on umockdev's worker thread; the script and the log
// are guarded.

#include <deque>
#include <mutex>
#include <vector>

#include "ScriptedLock.h"

typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;
typedef struct _UMockdevIoctlData UMockdevIoctlData;

class EmulatedUsbLock
{
  public:
    using Bytes = std::vector<std::uint8_t>;

    struct Script : ScriptedLock::Behaviour {
        bool stallQuery = false; // the vendor control read answers with a stall
        int unplugAtSubmit = 0;  // 1-based URB submit at which the device is gone

        static Script replying(Bytes reply)
        {
            Script script;
            script.reply = std::move(reply);
            return script;
        }
    };

    struct Log {
        int queries = 0;
        std::vector<unsigned> claimed;
        std::vector<unsigned> released;
        std::vector<int> readLengths; // bulk IN URB lengths
        std::vector<Bytes> requests;
        std::vector<Bytes> controlPackets;
        std::vector<unsigned long> unknownRequests;
    };

    EmulatedUsbLock();
    ~EmulatedUsbLock();
    EmulatedUsbLock(const EmulatedUsbLock &) = delete;
    EmulatedUsbLock &operator=(const EmulatedUsbLock &) = delete;

    UMockdevIoctlBase *handler() const { return m_handler; }
    void setScript(const Script &script);
    Log log() const;

  private:
    static int onIoctl(UMockdevIoctlBase *handler, UMockdevIoctlClient *client, void *self);
    bool handle(UMockdevIoctlClient *client);
    void submit(UMockdevIoctlClient *client);
    void reap(UMockdevIoctlClient *client);
    unsigned argumentWord(UMockdevIoctlClient *client) const;
    // Plays one URB against the lock; returns its status.
    int complete(unsigned char type, unsigned char endpoint, std::uint8_t *buffer, int length,
                 int &actualLength);

    UMockdevIoctlBase *m_handler;
    mutable std::mutex m_mutex;
    Script m_script;
    ScriptedLock m_lock;
    Log m_log;
    int m_submits = 0;
    std::deque<UMockdevIoctlData *> m_reapable; // references we hold
};
