// SPDX-License-Identifier: GPL-3.0-or-later
// "Výběr dílce": a catalogue part with count, kind, sizes and decor, from the
// open or another registered catalogue; in edit mode the decor (and for a
// node's part the sizes) of an order part. The kind chosen is a plain value.
#pragma once

#include "uFrmNovyDialog.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class TCalcEdit;
class TDBGrid;
class TDMDatabase;
class TDatasetModel;
class TDilceKatalog;

class TFRMDilceNovy : public TFRMNovyDialog
{
    Q_OBJECT
public:
    // `mode` 0 from the orders window, 1 a hand-made part of the cutting plan;
    // `uzel` true for a part of a node. `edit` builds the edit mode: set its
    // values with SetEditValues.
    TFRMDilceNovy(TDMDatabase &dm, int mode, bool uzel, bool edit, QWidget *parent = nullptr);
    ~TFRMDilceNovy() override;

    // Edit mode: the part's decor and stored sizes.
    void SetEditValues(const TDilecNovyResult &current);
    TDilecNovyResult Result() const;
    TDilceKatalog &Katalog() const { return *m_katalog; }

    void done(int result) override;

protected:
    TDialogCheck CheckOk() const override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    void ShowTypRow(bool visible);
    void ShowDekorRow(bool visible);
    void LoadDatabase(int index);
    void FillTypy();
    void DilecChanged();

    TDMDatabase &m_dm;
    const int m_mode;
    const bool m_uzel;
    const bool m_edit;
    TDilceKatalog *m_katalog;
    QFormLayout *m_form = nullptr;
    QComboBox *m_cbTyp = nullptr;
    QSpinBox *m_edPocet = nullptr;
    QComboBox *m_cbDatabaze = nullptr;
    TCalcEdit *m_edDelka = nullptr;
    TCalcEdit *m_edSirka = nullptr;
    TCalcEdit *m_edTloustka = nullptr;
    QComboBox *m_cbDekor = nullptr;
    QLabel *m_lblDST = nullptr;
    TDBGrid *m_grid = nullptr;
    TDatasetModel *m_model = nullptr;
    bool m_closing = false;
    QString m_typ; // the chosen kind's code
    int m_idDilce = 0;
    QString m_evCislo;
};
