// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uCodepage.h"

#include <gtest/gtest.h>

// Checks the conversion between QString and single-byte Windows-1250 text in both directions, with
// its replacement of unknown characters and its line break modes, and the test for valid UTF-8.
TEST(Codepage, CzechAndSlovakLettersRoundTrip)
{
    const QString text = "Příliš žluťoučký kůň úpěl ďábelské ódy. ĽÔŔ ľôŕ „uvozovky“ €";
    const QByteArray bytes = EncodeCp1250(text);
    EXPECT_EQ(bytes.size(), text.size()) << "one byte per character";
    EXPECT_EQ(DecodeCp1250(bytes), text);
    EXPECT_EQ(EncodeCp1250("ř"), QByteArray("\xF8"));
    EXPECT_EQ(EncodeCp1250("Š"), QByteArray("\x8A"));
}

TEST(Codepage, MissingCharactersBecomeQuestionMarks)
{
    // The emoji takes two QChar units but gives a single question mark, so five characters become
    // five bytes.
    EXPECT_EQ(EncodeCp1250("Ωx漢😀y"), QByteArray("?x??y"));
}

TEST(Codepage, EveryByteDecodes)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = DecodeCp1250(all);
    ASSERT_EQ(decoded.size(), 256);
    // Coming back unchanged means that the 256 characters are all distinct, including those for
    // bytes the code page leaves unassigned.
    EXPECT_EQ(EncodeCp1250(decoded), all);
}

TEST(Codepage, LineBreaksAsTheCallerNeeds)
{
    const QString text = "a\r\nb\nc\rd";
    EXPECT_EQ(EncodeCp1250Lines(text, TLineBreak::CrLf), QByteArray("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(EncodeCp1250Lines(text, TLineBreak::Cr), QByteArray("a\rb\rc\rd"));
    EXPECT_EQ(EncodeCp1250Lines(text, TLineBreak::Keep), QByteArray("a\r\nb\nc\rd"));
}

TEST(Codepage, Utf8Validity)
{
    EXPECT_TRUE(IsValidUtf8("Kůň"));
    EXPECT_FALSE(IsValidUtf8(EncodeCp1250("Kůň")));
}
