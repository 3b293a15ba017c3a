/*
 * Fills the blank buffers of a new user, counts enrolled templates and limits card users to two
 * groups.
 */
#include "core/records/UserRecord.h"

UserRecord NewUserRecord()
{
    UserRecord record;
    record.fpdata = QByteArray(4, '\0');
    record.fpimage = QByteArray(kFingerprintImageBytes, '\0');
    record.fpname = QByteArray(kFingerNameBytes, '\0');
    return record;
}

int EnrolledFingerprintCount(const QByteArray &fpdata)
{
    // Taken from the length, not the stored count: (1604 - 4) / 800 = 2.
    const qsizetype templates = (fpdata.size() - 4) / kTemplateBytes;
    return templates > 0 ? int(templates) : 0;
}

bool CardAccessAllowed(int group)
{
    return group == 4 || group == 5;
}
