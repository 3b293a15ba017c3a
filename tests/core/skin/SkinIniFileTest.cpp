/*
 * Checks the reader of skin files in INI form, mostly from text held in memory. Each test loads a
 * file with openData or open and then asks for a value by section and key, or for a section's key
 * names. The table of lookups fixes the parsing rules, and the later tests cover the length limits
 * and what a failed open leaves behind.
 */
#include "core/skin/SkinIniFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace
{

SkinIniFile fileOf(const char *text)
{
    SkinIniFile file;
    file.openData(QByteArray(text));
    return file;
}

// An expected text of <default> means the key was not found; an empty one means it was found
// without a value.
struct Lookup {
    const char *file;
    const char *section;
    const char *key;
    const char *expected;
};

class SkinIniLookup : public testing::TestWithParam<Lookup>
{
};

TEST_P(SkinIniLookup, FindsValue)
{
    const Lookup &c = GetParam();
    EXPECT_EQ(fileOf(c.file).value(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                   QStringLiteral("<default>")),
              QString::fromUtf8(c.expected));
}

// Names match without regard to case or outer spaces, and the first match wins. That holds for
// sections too: Mask in the second [SCREEN] is not found, because the first one ends the search. A
// value runs past further equals signs, and a header without its closing bracket still opens a
// section.
INSTANTIATE_TEST_SUITE_P(
    Rules, SkinIniLookup,
    testing::Values(
        Lookup{"[Screen]\nMain=a.bmp\n", "Screen", "Main", "a.bmp"},
        Lookup{"[screen]\nMAIN=a.bmp\n", "SCREEN", "main", "a.bmp"},
        Lookup{"  [ Screen ]  \r\n  Main  =  a b.bmp  \r\n", "Screen", "Main", "a b.bmp"},
        Lookup{"[Screen]\nMain=\n", "Screen", "Main", ""},
        Lookup{"[Screen]\nMain=a.bmp\n", "Screen", "Mask", "<default>"},
        Lookup{"[Screen]\nMain=a.bmp\n", "Other", "Main", "<default>"},
        Lookup{"Main=outside\n[Screen]\n", "Screen", "Main", "<default>"},
        Lookup{"[Screen]\n;Main=comment\nMain=b\n", "Screen", "Main", "b"},
        Lookup{"[Screen]\nMain=first\nmain=second\n", "Screen", "Main", "first"},
        Lookup{"[Screen]\nMain=first\n[SCREEN]\nMain=second\nMask=m\n", "Screen", "Mask",
               "<default>"},
        Lookup{"[Screen]\nMain=a=b\n", "Screen", "Main", "a=b"},
        Lookup{"\xEF\xBB\xBF[Screen]\nMain=bom\n", "Screen", "Main", "bom"},
        Lookup{"[Screen\nMain=open\n", "Screen", "Main", "open"},
        Lookup{"[Screen]\nno equals sign\n=empty key\nMain=x\n", "Screen", "Main", "x"}));

TEST(SkinIniFile, CutsValuesToTheirLimit)
{
    const QByteArray line = "[S]\nK=" + QByteArray(300, 'v') + "\n";
    SkinIniFile file;
    file.openData(line);
    EXPECT_EQ(file.value(QStringLiteral("S"), QStringLiteral("K")).size(),
              SkinIniFile::kMaxValueLength);
}

TEST(SkinIniFile, ListsKeysInFileOrder)
{
    // Key 2 is listed although its value is empty, while the commented 5 is left out.
    const SkinIniFile file = fileOf("[A]\n1=x\n2=\n4=y\n;5=no\nfour=z\n[B]\n");
    QStringList names;
    EXPECT_TRUE(file.keys(QStringLiteral("a"), names));
    EXPECT_EQ(names, (QStringList{"1", "2", "4", "four"}));
    // An empty section answers like a missing one, and the names from the call before are cleared.
    EXPECT_FALSE(file.keys(QStringLiteral("B"), names));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_FALSE(file.keys(QStringLiteral("C"), names));
}

TEST(SkinIniFile, KeyListStopsAtItsBuffer)
{
    // 4000 keys of four characters and a terminator fill 20000 characters.
    QByteArray text = "[A]\n";
    for (int i = 1000; i < 5000; ++i)
        text += QByteArray::number(i) + "=v\n";
    SkinIniFile file;
    file.openData(text);
    QStringList names;
    ASSERT_TRUE(file.keys(QStringLiteral("A"), names));
    // One character of the buffer is held back, and the integer division drops a key that would
    // fit in part.
    EXPECT_EQ(names.size(), (SkinIniFile::kKeyListBuffer - 1) / 5);
}

TEST(SkinIniFile, OpensFilesAndRefusesMissingOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("skin.usi"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[Screen]\nMain=m.bmp\n");
    // Closing flushes the text to disk, so the reader below finds it.
    out.close();

    SkinIniFile file;
    EXPECT_TRUE(file.open(path));
    EXPECT_EQ(file.value(QStringLiteral("Screen"), QStringLiteral("Main")), "m.bmp");
    EXPECT_FALSE(file.open(dir.filePath(QStringLiteral("missing.usi"))));
    // A failed open discards the earlier file's contents, so Main no longer answers m.bmp.
    EXPECT_EQ(file.value(QStringLiteral("Screen"), QStringLiteral("Main")), QString());
}

} // namespace
