// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/uScriptedUserInterface.h"
#include "common/uTestDataFolder.h"
#include "widgets/uCalcEdit.h"
#include "widgets/uLook.h"
#include "widgets/uWidgetProcs.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Checks number entry at two levels: the plain functions that evaluate and format text, and the
// edit that uses them, both typed into and filled from its popup calculator. A case pairs a text
// with its value, where no value means that the text has to be refused.
struct TExpressionCase
{
    const char *text;
    std::optional<double> value;
};

TEST(CalcEdit, EvaluatesNumbersAndSimpleSums)
{
    // Comma and dot both serve as decimal separator, spaces are skipped and a sign may follow an
    // operator, so 2*-3 is -6. Division by zero, an unfinished sum and an empty text give no value
    // instead of zero.
    const TExpressionCase cases[] = {
        {"600", 600},
        {"18,5", 18.5},
        {"18.5", 18.5},
        {" 600 + 2*18 ", 636},
        {"(720-36)/2", 342},
        {"-5+10", 5},
        {"2*-3", -6},
        {"1/0", std::nullopt},
        {"12,5,3", std::nullopt},
        {"abc", std::nullopt},
        {"5+", std::nullopt},
        {"(5", std::nullopt},
        {"", std::nullopt},
        {",", std::nullopt},
    };
    for (const TExpressionCase &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> value = EvaluateNumberText(QString::fromUtf8(c.text));
        // Has to stop on a mismatch, since the comparison below dereferences both values.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
    }
}

TEST(CalcEdit, DisplayFormatsTwoDecimalsAndWhole)
{
    // Two decimals are a maximum: 18.456 is rounded to 18,46, but 18.5 gets no trailing zero.
    EXPECT_EQ(TCalcEdit::FormatValue(18.456, TCalcFormat::TwoDecimals), QStringLiteral("18,46"));
    EXPECT_EQ(TCalcEdit::FormatValue(18.5, TCalcFormat::TwoDecimals), QStringLiteral("18,5"));
    EXPECT_EQ(TCalcEdit::FormatValue(18, TCalcFormat::TwoDecimals), QStringLiteral("18"));
    // Halves go to the even neighbour, so 18.5 becomes 18 and 19.5 becomes 20.
    EXPECT_EQ(TCalcEdit::FormatValue(18.5, TCalcFormat::Whole), QStringLiteral("18"));
    EXPECT_EQ(TCalcEdit::FormatValue(19.5, TCalcFormat::Whole), QStringLiteral("20"));
}

TEST(CalcEdit, BadNumberIsRefusedWithMessageAndValueKept)
{
    // Supplies the scripted user interface that records the error message read below.
    TTestDataFolder data;
    TCalcEdit edit(TCalcFormat::TwoDecimals);
    edit.SetValue(18);
    edit.setText(QStringLiteral("18 mm"));
    EXPECT_FALSE(edit.Accept());
    EXPECT_EQ(data.Ui().Texts(TScriptedUserInterface::TKind::Error),
        QStringList{"Zadaná hodnota [18 mm] není platné číslo."});
    // A refused text is replaced by the last good value, in the edit as well as in Value().
    EXPECT_EQ(edit.Value(), 18);
    EXPECT_EQ(edit.text(), QStringLiteral("18"));
    edit.setText(QStringLiteral("600+2*18"));
    EXPECT_TRUE(edit.Accept());
    EXPECT_EQ(edit.Value(), 636);
}

TEST(CalcEdit, PopupCalculatorHandsItsResultToTheEdit)
{
    TTestDataFolder data;
    TCalcEdit edit(TCalcFormat::Whole);
    edit.show();
    edit.setText(QStringLiteral("100"));
    edit.ShowCalculator();
    auto *display = edit.findChild<QLineEdit *>(QStringLiteral("edCalculatorDisplay"));
    ASSERT_NE(display, nullptr);
    // Puts the cursor behind the 100 without selecting it, so the keys continue the number:
    // 100*3+1 is 301.
    display->end(false);
    for (const char *key : {"*", "3", "+", "1", "OK"})
        QTest::mouseClick(
            edit.findChild<QPushButton *>(QStringLiteral("btnCalc") + QLatin1String(key)),
            Qt::LeftButton);
    EXPECT_EQ(edit.Value(), 301);
    EXPECT_EQ(edit.text(), QStringLiteral("301"));
}

TEST(WidgetProcs, ControlEnabledTakesWindowOrButtonFaceColour)
{
    QLineEdit edit;
    SetControlEnabled(&edit, false);
    EXPECT_FALSE(edit.isEnabled());
    // The colour is read from the Disabled group, the one Qt paints a disabled edit with.
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Base),
        LookColor(TLookColor::ButtonFace));
    SetControlEnabled(&edit, true);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(
        edit.palette().color(QPalette::Active, QPalette::Base), LookColor(TLookColor::Window));
}
