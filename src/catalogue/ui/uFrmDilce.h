// SPDX-License-Identifier: GPL-3.0-or-later
// "Číselník - Dílce": the catalogue of loose parts with its detail. Saving a
// new size offers the carcass and order parts that still carry the old one.
#pragma once

#include "catalogue/uDilceSave.h"
#include "data/uDMDatabase.h"
#include "widgets/uFrmChild.h"

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class TCodePicture;
class TDatasetModel;
class TDBGrid;
class TQueryDataset;

class TFRMDilce : public TFRMChild
{
    Q_OBJECT
public:
    TFRMDilce();
    ~TFRMDilce() override;

    TQueryDataset *Dataset() const { return m_qDilce; }
    TDBGrid *Grid() const { return m_grid; }
    QString StatusPanelText(int panel) const;

    void NewRecord();
    void DeleteRecord();
    void CopyRecord();
    bool SaveRecord();
    void CancelRecord();
    void ChooseOrientace();
    // Goes to the first part whose designation begins with the text (any case).
    bool Search(const QString &text);

    // Shows "Použití dílce" on the list; true for OK. Tests may answer it.
    using TPouzitiAsk = std::function<bool(TDilecPouzitiList &)>;
    void SetPouzitiAsk(TPouzitiAsk ask) { m_pouzitiAsk = std::move(ask); }

protected:
    bool ConfirmClose() override;
    void CloseDatasets() override;

private:
    void BuildDetail(QWidget *parent);
    void UpdateActions();
    void RestoreView();
    void Refresh();
    void AfterChange();
    bool ChangeCopies(int idDilce, const TDilecSizes &old, const TDilecSizes &now);

    TQueryDataset *m_qDilce;
    TDatasetModel *m_model;
    TDBGrid *m_grid;
    QLineEdit *m_search;
    TCodePicture *m_orientace;
    QAction *m_aNew;
    QAction *m_aDelete;
    QAction *m_aCopy;
    QAction *m_aSave;
    QAction *m_aCancel;
    QList<QLabel *> m_panels;
    TPouzitiAsk m_pouzitiAsk;
    bool m_refreshPending = false;
};
