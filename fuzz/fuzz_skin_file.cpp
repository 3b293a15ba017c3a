// libFuzzer target of the skin file reader: the private-profile parser, the
// key counting and the BUTTONINFO and TEXTINFO field rules. The first byte
// chooses whether the rest is a whole skin file or one item line.

#include "core/skin/SkinDescription.h"
#include "core/skin/SkinIniFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        SkinIniFile file;
        file.openData(rest);
        const SkinDescription skin = describeSkin(file, QStringLiteral("/skin"));
        for (const SkinButtonInfo &button : skin.buttons)
            (void)button.rect.normalized();
        return 0;
    }
    const QString line = QString::fromUtf8(rest);
    const SkinButtonInfo button = parseButtonInfo(line, 0);
    const SkinTextInfo text = parseTextInfo(line, 0);
    (void)button.rect.united(text.rect);
    return 0;
}
