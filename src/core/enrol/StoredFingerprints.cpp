/*
 * Converts between a user record's two byte columns and the enrolment's inputs and outputs. Taking
 * in tolerates short columns, while storing rebuilds both columns completely, so what is stored
 * can be taken in again unchanged.
 */
#include "core/enrol/StoredFingerprints.h"

#include <QtEndian>

namespace
{
constexpr int kCountBytes = 4;
constexpr int kFlagBytes = 4;
} // namespace

void TakeStoredFingerprints(EnrolmentInputs &inputs, const UserRecord &record)
{
    inputs.storedCount = EnrolledFingerprintCount(record.fpdata);
    inputs.storedRecords = record.fpdata.mid(kCountBytes, inputs.storedCount * kTemplateBytes);
    inputs.storedFlags.fill(0);
    for (std::size_t slot = 0; slot < inputs.storedFlags.size(); ++slot) {
        const qsizetype at = qsizetype(slot) * kFlagBytes;
        // Stops at the first incomplete flag: a 10-byte column yields flags 0 and 1, and the rest
        // keep the 0 set above.
        if (at + kFlagBytes > record.fpname.size())
            break;
        inputs.storedFlags[slot] = qFromLittleEndian<qint32>(record.fpname.constData() + at);
    }
}

void StoreEnrolledFingerprints(UserRecord &record, const EnrolmentOutputs &outputs)
{
    QByteArray fpdata(kCountBytes, '\0');
    qToLittleEndian<qint32>(outputs.count, fpdata.data());
    record.fpdata = fpdata + outputs.records;
    record.fpname = QByteArray(qsizetype(outputs.flags.size()) * kFlagBytes, '\0');
    for (std::size_t slot = 0; slot < outputs.flags.size(); ++slot)
        qToLittleEndian<qint32>(outputs.flags[slot],
                                record.fpname.data() + qsizetype(slot) * kFlagBytes);
}

void DiscardFingerprints(UserRecord &record)
{
    record.fpdata = QByteArray(kCountBytes, '\0');
    // Unlike storing, this keeps the column's present length and only zeroes its bytes.
    record.fpname.fill('\0');
}
