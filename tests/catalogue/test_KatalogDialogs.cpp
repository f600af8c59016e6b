// SPDX-License-Identifier: GPL-3.0-or-later
// The rules behind the dimension, orientation, joint, banding and part dialogs.
#include "catalogue/uKatalogAsk.h"
#include "catalogue/uKatalogDialogs.h"
#include "catalogue/uParametricRules.h"
#include "common/uScriptedKatalogAsk.h"
#include "db/uSqlDialect.h"

#include <gtest/gtest.h>

// The six pairs must map one to one. A caller who gets a picture from a code and then the code
// from that picture ends where it began: 34 gives 0 and 0 gives 34.
TEST(KatalogDialogs, OrientationCodesAndPicturesGoBothWays)
{
    const struct
    {
        int code;
        int picture;
    } cases[] = {{34, 0}, {12, 1}, {20, 2}, {33, 3}, {10, 4}, {17, 5}};
    for (const auto &c : cases) {
        EXPECT_EQ(OrientacePicture(c.code), c.picture) << c.code;
        EXPECT_EQ(OrientaceOfPicture(c.picture), c.code) << c.picture;
    }
    // 11 and 35 lie right beside the valid codes 12 and 34, and 0 and 6 are no codes either, so a
    // plain range check would not pass.
    for (const int none : {0, -1, 11, 35, 6})
        EXPECT_EQ(OrientacePicture(none), -1) << none;
    // The two directions fail with different values. Picture 0 is real, so an unknown code needs
    // -1; code 0 stands for no orientation, so an unknown picture can give 0.
    EXPECT_EQ(OrientaceOfPicture(6), 0);
    EXPECT_EQ(OrientaceOfPicture(-1), 0);
}

// The highest code with a picture depends on the kind: 5 for Dno, 6 for Puda and Zada. Past it, or
// below zero, the answer is -1 and never a neighbouring picture.
TEST(KatalogDialogs, JointPictureShownPerKindAndCode)
{
    const struct
    {
        TSpojDruh druh;
        int pozice;
        int picture;
    } cases[] = {
        {TSpojDruh::Dno, 0, 0},
        {TSpojDruh::Dno, 5, 5},
        {TSpojDruh::Dno, 6, -1}, // there is no carcass without a bottom
        {TSpojDruh::Puda, 6, 6},
        {TSpojDruh::Zada, 6, 6},
        {TSpojDruh::Zada, 7, -1},
        {TSpojDruh::Puda, -1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SpojPicture(c.druh, c.pozice), c.picture) << int(c.druh) << " " << c.pozice;
    EXPECT_EQ(SpojCaption(TSpojDruh::Dno), QStringLiteral("Způsob napojení dna"));
    EXPECT_EQ(SpojCaption(TSpojDruh::Puda), QStringLiteral("Způsob napojení půdy"));
    EXPECT_EQ(SpojCaption(TSpojDruh::Zada), QStringLiteral("Způsob napojení zad"));
}

TEST(KatalogDialogs, JointCodeDecidesTheDistancesKept)
{
    // Code and both distances are non-zero and differ from one another, so a distance that was
    // cleared, or put in the wrong place, shows in the comparison.
    const TSpojVolba old{3, 19.5, 8};
    const struct
    {
        int pozice;
        bool v1;
        bool v2;
        TSpojVolba kept;
    } cases[] = {
        {0, false, false, {0, 0, 0}},
        {1, true, false, {1, 19.5, 0}},
        {2, true, false, {2, 19.5, 0}},
        {3, true, true, {3, 19.5, 8}},
        {4, false, false, {4, 0, 0}},
        {5, true, false, {5, 19.5, 0}},
        {6, false, false, {6, 0, 0}},
    };
    for (const auto &c : cases) {
        // A distance is kept exactly when its box can be edited. Codes 1, 2 and 5 keep V1 alone, 3
        // keeps both, and 0, 4 and 6 set both to zero, so no hidden distance stays behind a code
        // that does not use it.
        EXPECT_EQ(SpojV1Editable(c.pozice), c.v1) << c.pozice;
        EXPECT_EQ(SpojV2Editable(c.pozice), c.v2) << c.pozice;
        EXPECT_EQ(SpojWithPozice(old, c.pozice), c.kept) << c.pozice;
    }
}

// A New size of 0 means nothing was entered. The entry is compared with the computed size where
// there is one, and the thickness, which has none, with the stored size; zero and negative entries
// are dropped.
TEST(KatalogDialogs, SizeDialogKeepsOnlyRealChanges)
{
    TDilecDST base;
    // Stored and computed sizes differ on purpose: 720 entered against a computed 700 is a change,
    // although 720 is what the row stores.
    base.DelkaOriginal = 720;
    base.DelkaCalc = 700;
    base.SirkaOriginal = 560;
    base.SirkaCalc = 540;
    base.TloustkaOriginal = 18;
    const struct
    {
        double delka, sirka, tloustka;
        double delkaNew, sirkaNew, tloustkaNew;
    } cases[] = {
        {700, 0, 0, 0, 0, 0}, // equal to the computed length: nothing
        {720, 0, 0, 720, 0, 0}, // equal to the stored but not the computed length
        {0, 560, 0, 0, 560, 0}, // the width likewise
        {0, 540, 18, 0, 0, 0}, // computed width, stored thickness
        {0, 0, 19, 0, 0, 19}, {-5, -1, -18, 0, 0, 0},
        {600.5, 540.25, 0, 600.5, 540.25, 0}, // fractions stay
    };
    for (const auto &c : cases) {
        // A fresh copy per case, so that no New size carries over from the case before.
        TDilecDST dst = base;
        DilecDSTAccept(dst, c.delka, c.sirka, c.tloustka);
        EXPECT_DOUBLE_EQ(dst.DelkaNew, c.delkaNew) << c.delka;
        EXPECT_DOUBLE_EQ(dst.SirkaNew, c.sirkaNew) << c.sirka;
        EXPECT_DOUBLE_EQ(dst.TloustkaNew, c.tloustkaNew) << c.tloustka;
        // No expected New size is negative, so their sum is above zero exactly when at least one
        // of them was kept.
        EXPECT_EQ(DilecDSTChanges(dst), c.delkaNew + c.sirkaNew + c.tloustkaNew > 0);
    }
}

// The dialog opens with its corner at the cursor and moves left or up only if it would pass the
// screen's edge, then keeping 20 pixels free. With a width of 428 on 1920 pixels, the cursor at
// 1800 gives 1472.
TEST(KatalogDialogs, BandingPickerStaysOnTheScreenUnderTheCursor)
{
    const QSize size(428, 294);
    const QRect first(0, 0, 1920, 1080);
    // Its left edge is not zero, so the limit is 1920 + 1280 = 3200 and not the bare width 1280.
    const QRect second(1920, 0, 1280, 1024); // right of the first monitor
    const struct
    {
        QPoint cursor;
        QRect screen;
        QPoint placed;
    } cases[] = {
        {{100, 100}, first, {100, 100}}, {{1800, 100}, first, {1920 - 428 - 20, 100}},
        {{1800, 1000}, first, {1920 - 428 - 20, 1080 - 294 - 20}},
        {{2000, 200}, second, {2000, 200}}, // not pulled back onto the first monitor
        {{3100, 900}, second, {3200 - 428 - 20, 1024 - 294 - 20}},
        {{10, 10}, QRect(0, 0, 300, 200), {0, 0}}, // a screen smaller than the dialog
    };
    // On the 300 by 200 screen the edge rule alone would give 300 - 428 - 20 = -148; the screen's
    // own corner wins, so the top left of the dialog stays visible.
    for (const auto &c : cases)
        EXPECT_EQ(SelectOlepeniPlacement(c.cursor, size, c.screen), c.placed)
            << c.cursor.x() << "," << c.cursor.y();
}

// An empty text means the choice is accepted. Keys 1 to 255 pass, both ends included; zero and
// below count as no choice, and a larger key is named in the message.
TEST(KatalogDialogs, BandingPickerRefusesNothingAndKeysASegmentCannotHold)
{
    EXPECT_EQ(SelectOlepeniRefusal(0), QStringLiteral("Musíte vybrat olepení!"));
    EXPECT_EQ(SelectOlepeniRefusal(-3), QStringLiteral("Musíte vybrat olepení!"));
    EXPECT_TRUE(SelectOlepeniRefusal(1).isEmpty());
    EXPECT_TRUE(SelectOlepeniRefusal(255).isEmpty());
    EXPECT_TRUE(SelectOlepeniRefusal(256).contains(QStringLiteral("256")));
}

TEST(KatalogDialogs, PartPickerListsSuitingOrientationsFirst)
{
    const struct
    {
        const char *typ;
        std::vector<int> preferred;
    } cases[] = {
        {"D", {10, 12}},
        {"P", {10, 12}},
        {"O", {10, 12}},
        {"B", {33, 34}},
        {"M", {33, 34}},
        {"V", {33, 34}},
        {"Z", {17, 20}},
        {"z", {}}, // letter case counts
        {"X", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DilceVyberPreferred(QString::fromLatin1(c.typ)), c.preferred) << c.typ;
    // The number in the order of the files on every engine.
    const QString evCislo = TextOrder(QStringLiteral("EvCislo"));
    // A kind with no preferred orientations gets no CASE term at all, since an empty IN list would
    // not be valid SQL on some servers.
    EXPECT_EQ(DilceVyberOrderBy(QStringLiteral("z")), evCislo);
    // Suiting parts rank 0 and the rest 1, so they come first, and the number orders the parts
    // inside both groups.
    EXPECT_EQ(DilceVyberOrderBy(QStringLiteral("Z")),
        QStringLiteral("CASE WHEN Orientace IN (17, 20) THEN 0 ELSE 1 END, ") + evCislo);
}

TEST(KatalogDialogs, DimensionShownKeepsTheShiftWhenLeftAsItIs)
{
    const struct
    {
        double computed;
        int relativ;
        int shown;
    } cases[] = {{600.6, 0, 600}, {600.6, 100, 700}, {599.9, -10, 589}, {0, 0, 0}};
    for (const auto &c : cases) {
        const int shown = SVHShownValue(c.computed, c.relativ);
        // Confirming the dialog unchanged must not move the carcass: 700 shown for 600.6 has to
        // give 100 again, not 99.4 or 99.
        EXPECT_EQ(shown, c.shown) << c.computed;
        // Taking the shown value as the user's gives the shift back.
        EXPECT_EQ(DialogRelativ(c.computed, true, shown), c.relativ) << c.computed;
    }
}

TEST(KatalogDialogs, WithoutAScreenEveryDialogIsCancelled)
{
    // The installed object is shared by the whole program, so the earlier one is held here and put
    // back at the end for the tests that follow.
    auto previous = SetKatalogAsk(nullptr);
    EXPECT_FALSE(KatalogAsk().Orientace(12));
    EXPECT_FALSE(KatalogAsk().Polozeni(TSpojDruh::Dno, 1));
    EXPECT_FALSE(KatalogAsk().DilecDST(TDilecDST{}));
    EXPECT_FALSE(KatalogAsk().Olepeni());
    EXPECT_FALSE(KatalogAsk().Dilec(QStringLiteral("D")));
    EXPECT_FALSE(KatalogAsk().KorpusSVH(TKorpusSVH{}));
    SetKatalogAsk(std::move(previous));
}

TEST(KatalogDialogs, ScriptedAnswersFollowTheDialogsRules)
{
    auto scripted = std::make_unique<TScriptedKatalogAsk>();
    // The reference is taken before ownership moves away. The object itself does not move, so it
    // stays usable until the earlier one is put back at the end.
    TScriptedKatalogAsk &ask = *scripted;
    auto previous = SetKatalogAsk(std::move(scripted));
    // Queued are the typed sizes, not a finished record. They pass through the same acceptance
    // rule: length 700 equals the computed one and thickness 18 the stored one, so only the width
    // 560 is left as new.
    ask.QueueDilecDST(700, 560, 18);
    ask.QueueOrientace(33);
    TDilecDST dst;
    dst.DelkaCalc = 700;
    dst.SirkaCalc = 540;
    dst.TloustkaOriginal = 18;
    const std::optional<TDilecDST> result = KatalogAsk().DilecDST(dst);
    // The record is read through the optional below, so an empty answer has to stop the test here.
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->DelkaNew, 0);
    EXPECT_DOUBLE_EQ(result->SirkaNew, 560);
    EXPECT_DOUBLE_EQ(result->TloustkaNew, 0);
    EXPECT_EQ(KatalogAsk().Orientace(12), 33);
    EXPECT_FALSE(KatalogAsk().Orientace(33)); // nothing queued: Storno
    // The question that got no answer is recorded too, along with the code each orientation dialog
    // was opened on.
    EXPECT_EQ(ask.Asked(),
        (QStringList{QStringLiteral("DilecDST"), QStringLiteral("Orientace 12"),
            QStringLiteral("Orientace 33")}));
    SetKatalogAsk(std::move(previous));
}
