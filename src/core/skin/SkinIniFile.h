#pragma once

// Reading of a skin file in private-profile form: "[section]" lines, each
// followed by "key=value" lines; lines before the first section, lines
// without "=" and lines starting with ";" are ignored. Section and key names
// compare without regard to case, and the first section and the first key of
// a name win. Keys and values are trimmed of white space; a value is cut to
// kMaxValueLength characters, a section's key list to what a list of
// kKeyListBuffer characters (each name and the list ended by a terminator)
// holds. The file is read once, at most kMaxFileSize bytes of it, as UTF-8;
// lookups work on the copy in memory. Any bytes are accepted. One object per
// reader, no shared state.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class SkinIniFile
{
  public:
    static constexpr int kMaxValueLength = 259;
    static constexpr int kValueBuffer = 2048;
    static constexpr int kKeyListBuffer = 16384;
    static constexpr qint64 kMaxFileSize = 1 << 20;

    // False when the file cannot be read; the reader is then empty.
    bool open(const QString &path);
    void openData(const QByteArray &bytes);

    // The value of the key, or fallback when the section or the key is missing.
    QString value(const QString &section, const QString &key,
                  const QString &fallback = QString()) const;
    // The names of the section's keys in file order; true when there is at least one.
    bool keys(const QString &section, QStringList &names) const;

  private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    const Section *findSection(const QString &name) const;

    QList<Section> m_sections;
};
