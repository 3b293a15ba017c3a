/*
 * Reads the children of all locks in one go and hands them out lock by lock. load() files
 * ready-made labels under their lock number in statement order, and appendChildren() only looks
 * them up, so load() has to run first.
 */
#include "core/tree/LockChildIndex.h"

#include "core/db/DbLockGuard.h"
#include "core/tree/TreeLabels.h"
#include "core/tree/TreeStatement.h"

namespace
{

const std::string kLockGroupStatement =
    "select distinct a.zid, a.gid, b.name from tGroupSchedule a, tGroup b "
    "where a.gid = b.id and a.gid > 0 order by a.zid, a.gid";
const std::string kLockRowStatement = "select zid, id, name from tLock order by zid,id";

} // namespace

void LockChildIndex::load()
{
    // Set before the statements run, so a caller that tests loaded() does not repeat a failed load
    // for every lock.
    m_loaded = true;
    DbLockGuard guard;
    {
        // The inner block frees this statement before the next one is allocated.
        TreeStatement groups(kLockGroupStatement);
        while (groups.fetch()) {
            const int zone = groups.integer(1);
            const int group = groups.integer(2);
            m_byLock[zone].groups.push_back(LockGroupLabel(group, groups.text(3, 20)));
        }
        groups.recordOutcome();
    }
    TreeStatement locks(kLockRowStatement);
    while (locks.fetch()) {
        const int zone = locks.integer(1);
        const int lock = locks.integer(2);
        m_byLock[zone].locks.push_back(LockRowLabel(lock, locks.text(3, 20)));
    }
    locks.recordOutcome();
}

void LockChildIndex::appendChildren(int lockNumber, TreeNode &lockNode) const
{
    // A lock without groups or lock rows has no entry.
    const auto found = m_byLock.find(lockNumber);
    if (found == m_byLock.end())
        return;
    for (const QString &label : found->second.groups)
        lockNode.append(label, TreeImage::LockGroup);
    for (const QString &label : found->second.locks)
        lockNode.append(label, TreeImage::Lock);
}
