#pragma once

// The ten finger slots of one enrolment: each holds an 800-byte template
// record (two 400-byte templates) or nothing, with its finger flag. Takes
// over a user's stored fingerprints and packs the result in slot order.
// Plain data, one thread.

#include <QByteArray>

#include <array>
#include <cstdint>

using FingerFlags = std::array<std::int32_t, 10>;

struct EnrolmentOutputs {
    int count = 0;      // records in `records`
    QByteArray records; // count × 800 bytes, slot order 0..9
    FingerFlags flags{};
};

class FingerSlots
{
  public:
    // Takes over `count` stored records with their flags (above 0 = the
    // slot is enrolled). Flags that do not mark exactly `count` slots are
    // replaced by flags on slots 0 .. count-1. A slot whose record is not
    // in `records` stays empty with flag 0, as do all slots for a count of
    // 0 or less.
    void takeOver(int count, const QByteArray &records, const FingerFlags &flags);

    bool holds(int slot) const { return !m_records[index(slot)].isEmpty(); }
    int enrolledCount() const;
    // Stores the record in the slot and sets its flag to 1.
    void store(int slot, const QByteArray &record);
    // Empties the slot and sets its flag to 0.
    void remove(int slot);

    // The records in slot order and the flags; the slots are emptied.
    EnrolmentOutputs pack();

  private:
    static std::size_t index(int slot) { return static_cast<std::size_t>(slot); }

    std::array<QByteArray, 10> m_records;
    FingerFlags m_flags{};
};
