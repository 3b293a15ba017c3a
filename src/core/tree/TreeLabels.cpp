/*
 * Writes numbers into node labels and reads them back by fixed character positions, so formats and
 * offsets must change together.
 */
#include "core/tree/TreeLabels.h"

#include <cstdlib>

namespace
{

// Reading stops at the first non-digit, and no digits give 0.
int numberAfterFirst(const QString &label, int characters)
{
    return std::atoi(label.mid(1, characters).toUtf8().constData());
}

} // namespace

QString TableNodeLabel(int id, const QString &name, int width)
{
    return QString::asprintf("[%0*d]  ", width, id) + name;
}

QString LockGroupLabel(int group, const QString &name)
{
    return QString::asprintf("[%02d] ", group) + name;
}

QString LockRowLabel(int lock, const QString &name)
{
    return QString::asprintf("[%04d] ", lock) + name;
}

int GroupNumberOf(const QString &label)
{
    return numberAfterFirst(label, 2);
}

int LockNumberOf(const QString &label)
{
    return numberAfterFirst(label, 4);
}

QString GroupNameOf(const QString &label)
{
    // Skips "[03]  ", six characters at width 2.
    return label.mid(6);
}

QString LockNameOf(const QString &label)
{
    // Skips "[0012]  ", eight characters at width 4.
    return label.mid(8);
}
