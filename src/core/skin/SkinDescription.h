#pragma once

// What a skin file says: the five pictures of section "Screen" as paths
// below the skin file's folder, and the items of sections "BUTTONINFO" and
// "TEXTINFO". The number of items of a section is the number of its keys,
// whatever they are called; the items are read from the keys "1" up to that
// number, and a key with an empty value is skipped while its number still
// counts. Windows separators ("\") in picture names become "/". Plain
// functions over values; no shared state.

#include "core/skin/SkinItemInfo.h"

#include <QList>
#include <QString>

#include <utility>

class SkinIniFile;

struct SkinDescription {
    QString mainImage;
    QString maskImage;
    QString overImage;
    QString downImage;
    QString disabledImage;
    QList<SkinButtonInfo> buttons;
    QList<SkinTextInfo> texts;
};

// folder: the folder of the skin file, without a trailing "/".
SkinDescription describeSkin(const SkinIniFile &file, const QString &folder);
// The description of the skin file at path; an unreadable file describes nothing.
SkinDescription readSkinFile(const QString &path);
// The values of the section's keys "1" up to its key count, as (key number, value).
QList<std::pair<int, QString>> skinItemLines(const SkinIniFile &file, const QString &section);
