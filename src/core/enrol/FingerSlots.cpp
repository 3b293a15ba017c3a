/*
 * Unpacks a user's stored templates into ten slots and packs them back after editing. The stored
 * records carry no slot number, so the flags alone decide where each consecutive record goes.
 * Afterwards a slot counts as held by its non-empty record, not by its flag.
 */
#include "core/enrol/FingerSlots.h"

#include "core/records/UserRecord.h"

#include <algorithm>

void FingerSlots::takeOver(int count, const QByteArray &records, const FingerFlags &flags)
{
    m_records = {};
    m_flags = {};
    if (count <= 0)
        return; // no flag may claim a record that is not there
    m_flags = flags;
    // Flags that disagree with the count cannot be matched to records, so the first slots are
    // used: count 2 with slots 1, 4 and 7 flagged fills slots 0 and 1.
    const auto marked = std::count_if(m_flags.begin(), m_flags.end(), [](int f) { return f > 0; });
    if (marked != count) {
        m_flags.fill(0);
        // A count above ten must not write past the array.
        const int first = std::min(count, static_cast<int>(m_flags.size()));
        std::fill_n(m_flags.begin(), first, 1);
    }
    qsizetype position = 0;
    for (std::size_t slot = 0; slot < m_flags.size(); ++slot) {
        if (m_flags[slot] <= 0)
            continue;
        if (position + kTemplateBytes > records.size()) {
            m_flags[slot] = 0; // more flags than stored records
            continue;
        }
        m_records[slot] = records.mid(position, kTemplateBytes);
        position += kTemplateBytes;
    }
}

int FingerSlots::enrolledCount() const
{
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(),
                                          [](const QByteArray &r) { return !r.isEmpty(); }));
}

void FingerSlots::store(int slot, const QByteArray &record)
{
    m_records[index(slot)] = record;
    m_flags[index(slot)] = 1;
}

void FingerSlots::remove(int slot)
{
    m_records[index(slot)].clear();
    m_flags[index(slot)] = 0;
}

EnrolmentOutputs FingerSlots::pack()
{
    EnrolmentOutputs outputs;
    for (QByteArray &record : m_records) {
        if (record.isEmpty())
            continue;
        outputs.records += record;
        ++outputs.count;
        record.clear();
    }
    outputs.flags = m_flags;
    return outputs;
}
