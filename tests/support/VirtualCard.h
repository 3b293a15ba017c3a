#pragma once

// A contactless card on the virtual reader of pcscd's vpcd driver, for the
// card reader tests. It connects to vpcd on localhost (port 35963 serves the
// reader "Virtual PCD 00 00"), which then reports a card on that reader, and
// speaks vpcd's framing: every message in both directions is a 2-byte
// big-endian length and the message; one-byte messages from vpcd are power
// off (0x00), power on (0x01), reset (0x02) and get ATR (0x04, answered with
// the ATR); longer ones are commands, each answered with the card's answer.
// Stopping or destroying the card takes it off the reader. Serves on a
// thread of its own; the other members are for the test's thread.

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class VirtualCard
{
  public:
    enum class Removal { Never, OnCommand }; // OnCommand: taken away before answering

    // `answer` is sent for every command (for a UID, the UID and 90 00).
    explicit VirtualCard(std::vector<std::uint8_t> answer, Removal removal = Removal::Never,
                         std::uint16_t port = 35963);
    ~VirtualCard();
    VirtualCard(const VirtualCard &) = delete;
    VirtualCard &operator=(const VirtualCard &) = delete;

    bool connected() const { return m_socket >= 0; }
    void stop();
    // The commands received so far.
    std::vector<std::vector<std::uint8_t>> commands() const;

  private:
    void serve();
    bool send(const std::vector<std::uint8_t> &message);

    const std::vector<std::uint8_t> m_answer;
    const Removal m_removal;
    int m_socket = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::vector<std::uint8_t>> m_commands;
};
