// SPDX-License-Identifier: GPL-3.0-or-later
// "Přidat nový korpus": a catalogue carcass from the open or another registered
// catalogue, with decor, count, outer dimensions and evidence number; in edit
// mode the decor and evidence number of an order carcass, shown over the
// carcass of its own catalogue.
#pragma once

#include "uFrmNovyDialog.h"

class QComboBox;
class QLabel;
class QSpinBox;
class TCalcEdit;
class TDBGrid;
class TDMDatabase;
class TDatasetModel;
class TKorpusKatalog;

class TFRMKorpusNovyWithDB : public TFRMNovyDialog
{
    Q_OBJECT
public:
    TFRMKorpusNovyWithDB(TDMDatabase &dm, QWidget *parent = nullptr);
    ~TFRMKorpusNovyWithDB() override;

    // Edit mode: `current.Databaze` is the order carcass's catalogue (DbKorpus).
    void SetEditMode(const TKorpusNovyResult &current);
    TKorpusNovyResult Result() const;
    TKorpusKatalog &Katalog() const { return *m_katalog; }

    void done(int result) override;

protected:
    TDialogCheck CheckOk() const override;
    void showEvent(QShowEvent *event) override;

private:
    void LoadDatabase(int index);
    void KorpusChanged();
    void EvCisloTyped(const QString &text);
    void SetEvCisloText(const QString &text);

    TDMDatabase &m_dm;
    TKorpusKatalog *m_katalog;
    QComboBox *m_cbDatabaze;
    QComboBox *m_cbEvCislo;
    QComboBox *m_cbDekor;
    QSpinBox *m_edPocet;
    TCalcEdit *m_edSirka;
    TCalcEdit *m_edVyska;
    TCalcEdit *m_edHloubka;
    QLabel *m_lblSVH;
    TDBGrid *m_grid;
    TDatasetModel *m_model;
    bool m_locating = false;
    bool m_settingText = false;
    int m_idKorpus = 0;
};
