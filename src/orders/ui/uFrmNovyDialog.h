// SPDX-License-Identifier: GPL-3.0-or-later
// What the orders window's add dialogs share: semi-transparent, only a close
// button in the title bar, "&OK" as default and "&Storno" as cancel button,
// checks on OK that name the control to focus, links drawn as labels (the
// texture link among them) and the result 3 for the link to the size dialog.
#pragma once

#include "orders/uZakazkaDialogRules.h"

#include <QDialog>

class QBoxLayout;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;

class TFRMNovyDialog : public QDialog
{
    Q_OBJECT
public:
    // What exec() answers when the dialog closes through its size link.
    static constexpr int ResultRozmery = 3;
    static TDialogAnswer Answer(int execResult);

    // OK runs the checks first; a failing one shows its message, focuses its
    // control and keeps the dialog open. Sums in number fields are taken first.
    void accept() override;

protected:
    TFRMNovyDialog(const QString &objectName, const QString &caption, QWidget *parent);

    virtual TDialogCheck CheckOk() const = 0;
    // The OK and Storno buttons at the bottom of `layout`.
    void AddButtons(QBoxLayout *layout);
    QLabel *NewLink(const QString &objectName, const QString &caption);
    // The "Dekor :" row: the decor drop-down ("cbDekor") and "Zobrazit texturu",
    // the picture of the decor chosen in it.
    QComboBox *AddDekorRow(QFormLayout *form);
    // The "Evidenční číslo :" row: an editable drop-down ("cbEvCislo") adding nothing.
    QComboBox *AddEvCisloRow(QFormLayout *form);
    // The first entry equal to the text ignoring case; none when nothing matches.
    static void SelectIgnoringCase(QComboBox *combo, const QString &text);
    // Closes the dialog with ResultRozmery, without the checks.
    void CloseForRozmery() { done(ResultRozmery); }
};
