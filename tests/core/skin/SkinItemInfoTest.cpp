/*
 * Checks how the lines of a skin file become button and text items. A line is first split into a
 * fixed number of fields, then its fields are read as numbers, flags and colours, and
 * parseTextInfo and parseButtonInfo put them together. describeSkin does this for a whole file and
 * adds the picture paths. The tables pin down the lenient rules for short or malformed lines,
 * since the item parsers build on them.
 */
#include "core/skin/SkinItemInfo.h"
#include "core/skin/SkinDescription.h"
#include "core/skin/SkinIniFile.h"

#include <gtest/gtest.h>

namespace
{

// The count is the number of fields wanted, and the result has that many whatever the line holds.
struct Split {
    const char *line;
    int count;
    QStringList fields;
};

class SkinFieldSplit : public testing::TestWithParam<Split>
{
};

TEST_P(SkinFieldSplit, SplitsAsTheSkinFileSays)
{
    const Split &c = GetParam();
    EXPECT_EQ(splitSkinFields(QString::fromUtf8(c.line), c.count), c.fields);
}

// Repeating follows the last field read, even an empty one: "B" fills three fields with B, but
// "B," gives B and then two empty ones.
INSTANTIATE_TEST_SUITE_P(
    Rules, SkinFieldSplit,
    testing::Values(Split{"a,b,c", 3, {"a", "b", "c"}},
                    // White space after a comma goes, before a comma it stays.
                    Split{"a ,  b\t, c ", 3, {"a ", "b\t", "c"}},
                    Split{"BUTTON_F1 ,1", 2, {"BUTTON_F1 ", "1"}},
                    // Missing fields repeat the last field's text.
                    Split{"B,1,2,3,40", 7, {"B", "1", "2", "3", "40", "40", "40"}},
                    Split{"B", 3, {"B", "B", "B"}}, Split{"B,", 3, {"B", "", ""}},
                    Split{"", 2, {"", ""}},
                    // The last field ends at a comma too.
                    Split{"a,b,c,extra", 3, {"a", "b", "c"}}));

struct Number {
    const char *field;
    int value;
};

class SkinNumberField : public testing::TestWithParam<Number>
{
};

TEST_P(SkinNumberField, ReadsLikeAtoi)
{
    EXPECT_EQ(skinNumber(QString::fromUtf8(GetParam().field)), GetParam().value);
}

// Reading stops at the first character that isn't a digit, so 12px is 12 and x12 is 0. Numbers too
// large for the range are held at the limit with their sign kept.
INSTANTIATE_TEST_SUITE_P(Rules, SkinNumberField,
                         testing::Values(Number{"10", 10}, Number{" 10 ", 10}, Number{"-7", -7},
                                         Number{"+7", 7}, Number{"12px", 12}, Number{"x12", 0},
                                         Number{"", 0}, Number{"99999999999999", kCoordinateLimit},
                                         Number{"-99999999999999", -kCoordinateLimit}));

// Just the first character counts, so TRUE and Tx pass, while a leading space makes the flag
// false.
TEST(SkinItemInfo, FlagsAreTrueOnlyForUpperCaseT)
{
    EXPECT_TRUE(skinFlag(QStringLiteral("T")));
    EXPECT_TRUE(skinFlag(QStringLiteral("TRUE")));
    EXPECT_TRUE(skinFlag(QStringLiteral("Tx")));
    EXPECT_FALSE(skinFlag(QStringLiteral("t")));
    EXPECT_FALSE(skinFlag(QStringLiteral("F")));
    EXPECT_FALSE(skinFlag(QStringLiteral(" T")));
    EXPECT_FALSE(skinFlag(QString()));
}

TEST(SkinItemInfo, ReadsTheMessageLineExample)
{
    // The ten fields are name, face, bold, italic, font height, colour, left, top, width and
    // height. The 3 is not in the line; it is the item's index, handed through.
    const SkinTextInfo text =
        parseTextInfo(QStringLiteral("TEXT_MSG,Arial,F,F,12,255,10,10,100,20"), 3);
    EXPECT_EQ(text.name, "TEXT_MSG");
    EXPECT_EQ(text.face, "Arial");
    EXPECT_FALSE(text.bold);
    EXPECT_FALSE(text.italic);
    EXPECT_EQ(text.fontHeight, 12);
    EXPECT_EQ(text.rect, QRect(10, 10, 100, 20));
    EXPECT_EQ(std::tuple(text.red(), text.green(), text.blue()), std::tuple(255, 0, 0));
    EXPECT_EQ(text.index, 3);
}

struct Colour {
    const char *field;
    int red, green, blue;
};

class SkinColourField : public testing::TestWithParam<Colour>
{
};

// The low byte is red: 1193046 is 0x123456, which gives red 0x56, green 0x34 and blue 0x12. A
// field that isn't a number reads as 0 and so gives black.
TEST_P(SkinColourField, IsRedPlus256GreenPlus65536Blue)
{
    const Colour &c = GetParam();
    const SkinTextInfo text =
        parseTextInfo(QStringLiteral("T,Face,T,T,10,%1,0,0,1,1").arg(c.field), 0);
    EXPECT_EQ(std::tuple(text.red(), text.green(), text.blue()),
              std::tuple(c.red, c.green, c.blue));
    EXPECT_TRUE(text.bold);
    EXPECT_TRUE(text.italic);
}

INSTANTIATE_TEST_SUITE_P(Rules, SkinColourField,
                         testing::Values(Colour{"255", 255, 0, 0}, Colour{"65280", 0, 255, 0},
                                         Colour{"16711680", 0, 0, 255},
                                         Colour{"16777215", 255, 255, 255},
                                         Colour{"1193046", 0x56, 0x34, 0x12},
                                         Colour{"abc", 0, 0, 0}));

TEST(SkinItemInfo, ButtonLineEndingAfterItsHeightRepeatsIt)
{
    // Five fields stand where seven are wanted, so the height 40 is repeated as tool tip and as
    // toggle flag. The flag is false because 40 doesn't start with T.
    const SkinButtonInfo button = parseButtonInfo(QStringLiteral("BUTTON_F1, 5, 6, 30, 40"), 0);
    EXPECT_EQ(button.name, "BUTTON_F1");
    EXPECT_EQ(button.rect, QRect(5, 6, 30, 40));
    EXPECT_EQ(button.toolTip, "40");
    EXPECT_FALSE(button.toggle);

    // The space before the comma stays in the name, so a lookup by the bare name would not match.
    // The space before the T follows a comma and is dropped, which lets the flag be read as true.
    const SkinButtonInfo toggle =
        parseButtonInfo(QStringLiteral("BUTTON_F2 ,1,2,3,4,Right thumb, T"), 1);
    EXPECT_EQ(toggle.name, "BUTTON_F2 ");
    EXPECT_EQ(toggle.toolTip, "Right thumb");
    EXPECT_TRUE(toggle.toggle);
}

TEST(SkinDescription, CountsKeysAndSkipsEmptyOnes)
{
    SkinIniFile file;
    // Three keys in buttoninfo mean that the numbers 1 to 3 are looked up: 3 is missing and
    // skipped, and 4 is never reached, so two buttons remain. The key "first" has no value but
    // still counts, which is what brings "2" into range in TextInfo.
    file.openData("[Screen]\nMain=pics\\main.bmp\nMask=mask.bmp\n"
                  "[buttoninfo]\n1=A,1,1,1,1,a,F\n2=B,2,2,2,2,b,T\n4=D,4,4,4,4,d,F\n"
                  "[TextInfo]\nfirst=\n2=X,F,F,F,9,0,0,0,5,5\n");
    const SkinDescription skin = describeSkin(file, QStringLiteral("/skins"));
    // Backslashes in the file become slashes before the path is joined to the skin folder.
    EXPECT_EQ(skin.mainImage, "/skins/pics/main.bmp");
    EXPECT_EQ(skin.maskImage, "/skins/mask.bmp");
    EXPECT_EQ(skin.overImage, QString());
    ASSERT_EQ(skin.buttons.size(), 2);
    EXPECT_EQ(std::pair(skin.buttons[0].name, skin.buttons[0].index), std::pair(QString("A"), 0));
    EXPECT_EQ(std::pair(skin.buttons[1].name, skin.buttons[1].index), std::pair(QString("B"), 1));
    EXPECT_TRUE(skin.buttons[1].toggle);
    // Two keys: "1" is missing and skipped, "2" is the second item.
    ASSERT_EQ(skin.texts.size(), 1);
    EXPECT_EQ(skin.texts[0].index, 1);

    const QList<std::pair<int, QString>> lines = skinItemLines(file, QStringLiteral("BUTTONINFO"));
    ASSERT_EQ(lines.size(), 2);
    // The lines carry the number used as key, counted from 1, while an item's index counts from 0.
    EXPECT_EQ(lines[1].first, 2);
}

} // namespace
