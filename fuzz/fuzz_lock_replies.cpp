// The program's own reading of lock replies, as they stand in the reply area
// after the transport's fix-up: the audit records, the user list, a user
// record with its templates, and the clock with its text. Input: one reply,
// exactly as long as the reply length says.

#include "core/lock/AuditRecord.h"
#include "core/lock/DownloadedRecord.h"
#include "core/lock/LockTime.h"
#include "core/lock/LockTimeText.h"
#include "core/lock/LockUserList.h"

#include <cstdlib>

namespace
{

constexpr std::size_t kUserIdsOffset = 9;
constexpr std::size_t kStoredFingerprintBytes = 4004;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> reply(data, size);

    const std::vector<AuditRecord> records = decodeAuditReply(reply);
    check(records.empty() || records.size() <= (size - kAuditRecordsOffset) / kAuditRecordSize);

    const LockUserList users = parseLockUserList(reply);
    check(users.ids.empty() ||
          static_cast<std::size_t>(users.ids.size()) <= (size - kUserIdsOffset) / 4);

    if (size > kLockTimeSize) {
        const LockTime time = decodeLockTime(reply.subspan<1, kLockTimeSize>());
        if (const std::optional<QString> text = lockTimeText(time))
            check(!text->isEmpty());
    }

    if (size >= kDownloadedRecordEnd) {
        const DownloadedRecord row = decodeDownloadedRecord(reply);
        check(row.seculevel.size() == 1 && row.validtype.size() == 1);
        check(row.cardnum.size() <= 14);
        check(static_cast<std::size_t>(row.fpdata.size()) <= kStoredFingerprintBytes);
    }
    return 0;
}
