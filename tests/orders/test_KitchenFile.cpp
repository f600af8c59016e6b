// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the kitchen planners' files: encodings, line ends, fields and numbers.
#include "base/uCodepage.h"
#include "orders/uKitchenFile.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Words with háčky, čárky and a kroužek, whose bytes differ between UTF-8 and windows-1250. A
// decoder that picks the wrong encoding cannot return this text by luck, as it could with plain
// ASCII.
const QString kCzech = QStringLiteral("Spodní korpusy;Třešeň;ŽLUŤOUČKÝ kůň");

TEST(KitchenFile, DecodesUtf8WithAndWithoutBomAndWindows1250)
{
    // The same text goes in as UTF-8 with a BOM, UTF-8 without one and windows-1250. Each time the
    // same string must come back, with no BOM character left at its front.
    const QByteArray utf8 = kCzech.toUtf8();
    EXPECT_EQ(DecodeKitchenFile(QByteArray("\xEF\xBB\xBF") + utf8), kCzech);
    EXPECT_EQ(DecodeKitchenFile(utf8), kCzech);
    const QByteArray cp1250 = EncodeCp1250(kCzech);
    // Guards the next check: if both encoders gave the same bytes, the windows-1250 path would not
    // be exercised and the comparison would still pass.
    ASSERT_NE(cp1250, utf8);
    EXPECT_EQ(DecodeKitchenFile(cp1250), kCzech);
    EXPECT_EQ(DecodeKitchenFile(QByteArray("plain;ascii;")), QStringLiteral("plain;ascii;"));
}

TEST(KitchenFile, SplitsEveryKindOfLineEnd)
{
    // The blank line stays as an empty string, so positions in the list still match line numbers
    // in the file. CR LF counts as one line end, and a line end after "b;2" adds no further entry.
    // The fourth text mixes LF with CR LF and has no line end at its close.
    const QStringList expected = {QStringLiteral("a;1;"), QString(), QStringLiteral("b;2")};
    for (const char *text :
        {"a;1;\r\n\r\nb;2\r\n", "a;1;\n\nb;2\n", "a;1;\r\rb;2\r", "a;1;\n\r\nb;2"})
        EXPECT_EQ(KitchenFileLines(QString::fromLatin1(text)), expected) << text;
    // No text gives no lines, not one empty line.
    EXPECT_TRUE(KitchenFileLines(QString()).isEmpty());
}

TEST(KitchenFile, ReadsTheLastFieldWithOrWithoutItsSemicolon)
{
    // The last ";" closes field 6 instead of opening an empty field 7, so both spellings give
    // equal lists. Fields count from 0: "Police" is 0, the sizes are 4, "Buk" is 5 and the count
    // is 6.
    const QStringList withEnd = KitchenFields(QStringLiteral("Police;;K60;;600x560x720;Buk;2;"));
    const QStringList without = KitchenFields(QStringLiteral("Police;;K60;;600x560x720;Buk;2"));
    EXPECT_EQ(withEnd, without);
    EXPECT_EQ(KitchenField(without, 6), QStringLiteral("2"));
    EXPECT_EQ(KitchenField(without, 5), QStringLiteral("Buk"));
    // An index past the end gives an empty string, so a short line can be read without checking
    // its length first.
    EXPECT_EQ(KitchenField(without, 9), QString());
    // An empty field inside the line stays in its place.
    EXPECT_EQ(KitchenField(KitchenFields(QStringLiteral("a;;c")), 2), QStringLiteral("c"));
}

TEST(KitchenFile, KeysIgnoreCaseOfEveryLetterAndSurroundingBlanks)
{
    // Í, Ž, Ť and Ý have to fold like the ASCII letters. Folding only A to Z would keep the two
    // spellings apart.
    EXPECT_EQ(KitchenKey(QStringLiteral("  SPODNÍ KORPUSY ")),
        KitchenKey(QStringLiteral("spodní korpusy")));
    EXPECT_EQ(KitchenKey(QStringLiteral("ŽLUŤOUČKÝ")), KitchenKey(QStringLiteral("žluťoučký")));
    EXPECT_NE(
        KitchenKey(QStringLiteral("horní korpusy")), KitchenKey(QStringLiteral("spodní korpusy")));
}

// One size field and what reading it gives; a, b and c follow the order in the field and are
// compared only when ok is true.
struct TDimensionCase
{
    const char *field;
    bool ok;
    double a, b, c;
};

TEST(KitchenFile, DimensionForms)
{
    // Accepted are exactly three positive numbers parted by x, X or ×, with a decimal comma or
    // point, blanks around them and "mm" after them. Refused are two or four numbers, an empty
    // middle one, a thousands point, a comma with no digit after it, a blank inside a number and
    // zero.
    const TDimensionCase cases[] = {
        {"600x560x720", true, 600, 560, 720},
        {"600,5x560x720", true, 600.5, 560, 720},
        {"600.5x560x720", true, 600.5, 560, 720},
        {"600 mm x 560 mm x 720 mm", true, 600, 560, 720},
        {"600X560X720", true, 600, 560, 720},
        {"600×560×720", true, 600, 560, 720},
        {" 562,5 x 300 x 18 ", true, 562.5, 300, 18},
        {"600x560x720x18", false, 0, 0, 0},
        {"600x560", false, 0, 0, 0},
        {"600xx720", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"axbxc", false, 0, 0, 0},
        {"1.200,5x560x720", false, 0, 0, 0},
        {"600,x560x720", false, 0, 0, 0},
        {"6 00x560x720", false, 0, 0, 0},
        {"0x560x720", false, 0, 0, 0},
    };
    for (const TDimensionCase &c : cases) {
        const QString field = QString::fromUtf8(c.field);
        const auto read = ReadKitchenDimensions(field);
        // Has to stop the test on a mismatch, because the value is dereferenced below.
        ASSERT_EQ(read.Ok(), c.ok) << c.field;
        if (c.ok) {
            EXPECT_DOUBLE_EQ((*read.value)[0], c.a) << c.field;
            EXPECT_DOUBLE_EQ((*read.value)[1], c.b) << c.field;
            EXPECT_DOUBLE_EQ((*read.value)[2], c.c) << c.field;
        } else {
            // The message quotes the field just as the file had it.
            EXPECT_EQ(read.problem, QStringLiteral("Rozměr %1 nelze přečíst!").arg(field));
        }
    }
}

TEST(KitchenFile, CountsFromOneToTheLimit)
{
    // The second member is the expected count, with 0 standing for "refused". An empty or blank
    // field means one piece, 9999 is the highest count taken, and 99999999999 does not fit a
    // 32-bit int yet must be refused and not wrap round.
    const std::pair<const char *, int> cases[] = {{"", 1}, {" ", 1}, {"1", 1}, {"2", 2},
        {" 12 ", 12}, {"9999", 9999}, {"0", 0}, {"10000", 0}, {"100000", 0}, {"-1", 0}, {"2,5", 0},
        {"dva", 0}, {"99999999999", 0}};
    for (const auto &[field, count] : cases) {
        const auto read = ReadKitchenCount(QString::fromUtf8(field));
        EXPECT_EQ(read.Ok(), count > 0) << field;
        if (count > 0)
            EXPECT_EQ(*read.value, count) << field;
        else
            EXPECT_TRUE(read.problem.contains(QString::fromUtf8(field))) << field;
    }
}

TEST(KitchenFile, CabinetSizesWithCommaOrPointUnderTheCzechLocale)
{
    // The rest proves something only where the comma is the decimal sign: "18.5" must be read as
    // 18.5 even though the locale writes 18,5.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    const std::pair<const char *, double> good[] = {
        {"18,5", 18.5}, {"18.5", 18.5}, {"600", 600}, {" 1200,25 ", 1200.25}};
    for (const auto &[field, value] : good) {
        const auto read = ReadKitchenSize(QString::fromUtf8(field));
        ASSERT_TRUE(read.Ok()) << field;
        EXPECT_DOUBLE_EQ(*read.value, value) << field;
    }
    // "1e3" is a number to general parsers but not a size here. "1.200,5" is refused and not
    // guessed to be 1200.5.
    for (const char *field : {"", "18x5", "1.200,5", "18,", "abc", "1e3", "-18"})
        EXPECT_FALSE(ReadKitchenSize(QString::fromUtf8(field)).Ok()) << field;
}

} // namespace
