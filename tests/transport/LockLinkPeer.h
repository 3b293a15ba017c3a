#pragma once

// A scripted lock on the far side of the lock link, for tests and benchmarks
// that must not wait on the emulator. It listens on a Unix socket in a fresh
// temporary folder, serves one connection at a time on its own thread, checks
// the device and pipe names as the driver does, plays the lock's side through
// ScriptedLock, and records what the PC sent. Unlike a real lock it answers a
// read it cannot fill with `e`, so a test never hangs. Script before the
// exchange; read the log after it.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "ScriptedLock.h"
#include "transport/LockLinkFrame.h"

class LockLinkPeer
{
  public:
    using Bytes = std::vector<std::uint8_t>;

    // A failure the peer plays on one read of a connection.
    enum class Fault { None, ReadFails, CloseMidFrame, OversizedPayload, UnknownFrame };

    struct Script : ScriptedLock::Behaviour {
        bool refuseDevice = false;
        bool refuseFirstPipeForm = false;
        Fault fault = Fault::None;
        int faultOnRead = 0; // 1-based count of `R` frames within a connection

        static Script replying(Bytes reply)
        {
            Script script;
            script.reply = std::move(reply);
            return script;
        }
    };

    struct Log {
        int connections = 0;
        int disconnects = 0;
        std::string frames;              // the types of the frames received, in order
        std::vector<std::string> opened; // `O` and `P` names
        std::vector<std::string> closedPipes;
        std::vector<std::uint32_t> readCounts;
        std::vector<Bytes> requests;
        std::vector<Bytes> controlPackets;
    };

    LockLinkPeer();
    ~LockLinkPeer();
    LockLinkPeer(const LockLinkPeer &) = delete;
    LockLinkPeer &operator=(const LockLinkPeer &) = delete;

    const std::string &socketPath() const { return m_socketPath; }
    // The TALON4XXFP_DEVICE value that names this peer.
    std::string deviceSetting() const { return "unix:" + m_socketPath; }

    void setScript(const Script &script);
    Log log() const;
    // Waits (at most a few seconds) until this many connections have ended.
    bool waitForDisconnects(int count) const;

  private:
    struct Connection;

    void run();
    void serve(int socket);
    bool handleFrame(Connection &connection, locklink::FrameType type, const Bytes &payload);
    bool handleRead(Connection &connection, std::uint32_t count);
    bool playFault(int socket, std::uint32_t count);
    bool waitReadable(int socket) const;

    std::string m_folder;
    std::string m_socketPath;
    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Script m_script;
    ScriptedLock m_lock;
    Log m_log;
    std::thread m_thread;
};
