// SPDX-License-Identifier: GPL-3.0-or-later
// The application object's set-up: names, Qt's Czech texts, one version.
#include "app/ui/uFrmAbout.h"
#include "app/ui/uKorvelApplication.h"
#include "base/uTexts.h"
#include "common/uRunProgram.h"

#include <gtest/gtest.h>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

TEST(Application, AboutShowsTheVersionThatVersionPrints)
{
    TFRMAbout about;
    const QString title = about.findChild<QLabel *>(QStringLiteral("lblTitle"))->text();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^brunfeld : Korvel ([0-9.]+) CZ$")).match(title);
    ASSERT_TRUE(match.hasMatch()) << title.toStdString();
    const TProgramRun version = RunProgram(QStringLiteral("korvel"), {QStringLiteral("--version")});
    ASSERT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.trimmed(),
        QStringLiteral("brunfeld : Korvel 4.1 CZ (%1)").arg(match.captured(1)));
}

TEST(Application, CaptionsDoNotGetTheProgramsNameAppended)
{
    SetUpApplication();
    // The platform appends a display name that was set to every window caption.
    EXPECT_NE(QGuiApplication::applicationDisplayName(), ApplicationTitle());
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST(Application, StandardDialogsSpeakCzech)
{
    SetUpApplication();
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), QStringLiteral("Smazat?"),
        QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Ano"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Ne"));

    QFileDialog dialog(nullptr, QStringLiteral("Otevřít"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList buttons;
    for (QPushButton *button :
        dialog.findChild<QDialogButtonBox *>()->findChildren<QPushButton *>())
        buttons << button->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Zrušit"))) << buttons.join('|').toStdString();
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel")));
}
