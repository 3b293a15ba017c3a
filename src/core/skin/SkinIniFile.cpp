/*
 * Parses the whole text once into sections with their entries, in file order, and answers lookups
 * by linear search from the front. That order is what lets the first of two equal names win.
 * Opening again replaces the contents.
 */
#include "core/skin/SkinIniFile.h"

#include <QFile>

#include <algorithm>

bool SkinIniFile::open(const QString &path)
{
    m_sections.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    openData(file.read(kMaxFileSize));
    return true;
}

void SkinIniFile::openData(const QByteArray &bytes)
{
    m_sections.clear();
    QString text = QString::fromUtf8(bytes.left(kMaxFileSize));
    // A leading byte order mark would keep the first line from starting with "[" and so lose that
    // section.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Section *current = nullptr;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Trimming also removes the carriage return of Windows line ends.
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // Without a closing bracket the rest of the line is the name.
            const QStringView name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            m_sections.append({name.toString(), {}});
            // Taken anew after each append, which may move the list's elements.
            current = &m_sections.last();
            continue;
        }
        // The first "=" separates, so "a=b=c" gives "a" the value "b=c". A line starting with "="
        // has no key and is dropped.
        const qsizetype equals = line.indexOf(u'=');
        if (!current || line.startsWith(u';') || equals <= 0)
            continue;
        const QStringView key = line.left(equals).trimmed();
        if (key.isEmpty())
            continue;
        const QStringView value = line.mid(equals + 1).trimmed().left(kMaxValueLength);
        current->entries.append({key.toString(), value.toString()});
    }
}

const SkinIniFile::Section *SkinIniFile::findSection(const QString &name) const
{
    const auto found = std::find_if(m_sections.cbegin(), m_sections.cend(), [&](const Section &s) {
        return s.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    // The pointer leads into m_sections and holds until the next open or openData.
    return found == m_sections.cend() ? nullptr : &*found;
}

QString SkinIniFile::value(const QString &section, const QString &key,
                           const QString &fallback) const
{
    const Section *found = findSection(section);
    if (!found)
        return fallback.left(kValueBuffer - 1);
    for (const Entry &entry : found->entries) {
        // A key present with an empty value returns that, not the fallback.
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return fallback.left(kValueBuffer - 1);
}

bool SkinIniFile::keys(const QString &section, QStringList &names) const
{
    names.clear();
    const Section *found = findSection(section);
    if (!found)
        return false;
    // The list ends with one more terminator, so one character is spoken for.
    qsizetype used = 1;
    // Repeated keys are listed each time. One-character keys take two places each, so 8191 of them
    // fit.
    for (const Entry &entry : found->entries) {
        used += entry.key.size() + 1;
        if (used > kKeyListBuffer)
            break;
        names.append(entry.key);
    }
    return !names.isEmpty();
}
