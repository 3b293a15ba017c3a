/*
 * Checks the three outcomes of the lock on a folder: acquired, held elsewhere, and unavailable
 * when the folder cannot be used.
 */
#include "core/app/InstanceLock.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{

TEST(InstanceLockTest, OnlyOneHolderAtATimeAndFreeAgainWhenItGoes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    // Held through a pointer so that the test can end this lock's life midway and take the folder
    // again.
    auto first = std::make_unique<InstanceLock>(folder.path());
    EXPECT_EQ(first->outcome(), InstanceLock::Outcome::Acquired);
    EXPECT_TRUE(QDir(folder.path()).exists(QStringLiteral("Keyrune(815).lock")));
    // Both locks live in this one process, so the lock must also shut out a second holder from the
    // same process.
    EXPECT_EQ(InstanceLock(folder.path()).outcome(), InstanceLock::Outcome::HeldElsewhere);

    first.reset();
    EXPECT_EQ(InstanceLock(folder.path()).outcome(), InstanceLock::Outcome::Acquired);
}

TEST(InstanceLockTest, NoUsableFolderIsNotAnotherCopy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(InstanceLock(folder.filePath(QStringLiteral("missing"))).outcome(),
              InstanceLock::Outcome::Unavailable);
    EXPECT_EQ(InstanceLock(QString()).outcome(), InstanceLock::Outcome::Unavailable);
}

} // namespace
