// SPDX-License-Identifier: GPL-3.0-or-later
// "Přidat nový uzel": an order carcass without a catalogue (a node) with its
// evidence number, decor and description; in edit mode the same of a node.
#pragma once

#include "uFrmNovyDialog.h"

class QComboBox;
class QLineEdit;
class TDMDatabase;

class TFRMKorpusNovyWithoutDB : public TFRMNovyDialog
{
    Q_OBJECT
public:
    TFRMKorpusNovyWithoutDB(TDMDatabase &dm, QWidget *parent = nullptr);

    void SetEditMode(const TUzelNovyResult &current);
    TUzelNovyResult Result() const;

protected:
    TDialogCheck CheckOk() const override;

private:
    QComboBox *m_cbEvCislo;
    QComboBox *m_cbDekor;
    QLineEdit *m_edPopis;
};
