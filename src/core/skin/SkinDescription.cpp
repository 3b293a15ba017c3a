/*
 * Turns a skin file into a SkinDescription: SkinIniFile supplies the raw values, picturePath
 * builds the picture paths, and the item lines go through the parsers of SkinItemInfo.
 */
#include "core/skin/SkinDescription.h"

#include "core/skin/SkinIniFile.h"

#include <QFileInfo>

namespace
{

const QString kScreen = QStringLiteral("Screen");

QString picturePath(const SkinIniFile &file, const QString &folder, const QString &key)
{
    QString name = file.value(kScreen, key);
    // A missing picture stays an empty path instead of becoming the bare folder.
    if (name.isEmpty())
        return QString();
    name.replace(u'\\', u'/');
    return folder + u'/' + name;
}

} // namespace

QList<std::pair<int, QString>> skinItemLines(const SkinIniFile &file, const QString &section)
{
    QStringList names;
    file.keys(section, names);
    QList<std::pair<int, QString>> lines;
    // Keys "1", "2" and "5" count as three, so "1" to "3" are asked for and "5" is not read.
    for (int key = 1; key <= names.size(); ++key) {
        const QString value = file.value(section, QString::number(key));
        if (!value.isEmpty())
            lines.append({key, value});
    }
    return lines;
}

SkinDescription describeSkin(const SkinIniFile &file, const QString &folder)
{
    SkinDescription skin;
    skin.mainImage = picturePath(file, folder, QStringLiteral("Main"));
    skin.maskImage = picturePath(file, folder, QStringLiteral("Mask"));
    skin.overImage = picturePath(file, folder, QStringLiteral("Over"));
    skin.downImage = picturePath(file, folder, QStringLiteral("Down"));
    skin.disabledImage = picturePath(file, folder, QStringLiteral("Disabled"));
    // Indexes keep the gaps: an empty "2" between "1" and "3" leaves indexes 0 and 2.
    for (const auto &[key, line] : skinItemLines(file, QStringLiteral("BUTTONINFO")))
        skin.buttons.append(parseButtonInfo(line, key - 1));
    for (const auto &[key, line] : skinItemLines(file, QStringLiteral("TEXTINFO")))
        skin.texts.append(parseTextInfo(line, key - 1));
    return skin;
}

SkinDescription readSkinFile(const QString &path)
{
    SkinIniFile file;
    // The result can be ignored: after a failed open the reader has no sections, so each lookup
    // comes back empty.
    file.open(path);
    return describeSkin(file, QFileInfo(path).absolutePath());
}
