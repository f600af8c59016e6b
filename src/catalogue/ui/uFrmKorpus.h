// SPDX-License-Identifier: GPL-3.0-or-later
// "Číselník - Korpus": the carcass catalogue in two views, the carcass list
// with its dimensions and joints, and the parts of one carcass with their
// detail and the shape drawing. Rules and writes are the catalogue rules'
// and the data module's; the window shows them and asks.
#pragma once

#include "catalogue/uKatalogDialogs.h"
#include "catalogue/uParametric.h"
#include "widgets/uFrmChild.h"

#include <array>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class TCodePicture;
class TDatasetModel;
class TDBCalcEdit;
class TDBGrid;
class TDBShpdbPanel;
class TQueryDataset;
class TShape;
class TShpdbPanel;

class TFRMKorpus : public TFRMChild
{
    Q_OBJECT
public:
    TFRMKorpus();
    ~TFRMKorpus() override;

    TQueryDataset *Korpus() const { return m_qKorpus; }
    TQueryDataset *KorpusDilce() const { return m_qKorpusDilce; }
    TDBGrid *KorpusGrid() const { return m_gridKorpus; }
    TDBGrid *DilceGrid() const { return m_gridDilce; }
    TDBShpdbPanel *Panel() const { return m_panel; }
    TCodePicture *SpojPicture(TSpojDruh druh) const { return m_spoj[size_t(druh)]; }
    TCodePicture *OrientacePicture() const { return m_orientace; }
    bool IsDilceView() const;
    QString StatusPanelText(int panel) const;

    // The carcass list view.
    void KorpusNew();
    void KorpusDelete();
    void KorpusCopy();
    bool KorpusSave();
    void KorpusCancel();
    void KorpusSVH();
    void ChooseSpoj(TSpojDruh druh);
    // The part view of the current carcass; false when the carcass cannot be saved.
    bool ShowDilce();
    // The part view.
    bool DilceBack();
    void DilceNew();
    void DilceDelete();
    void DilceCopy();
    bool DilceSave();
    void DilceCancel();
    void DilceDST();
    void ChooseOrientace();
    // Goes to the first carcass (list view) or part (part view) whose designation
    // begins with the text, any case.
    bool Search(const QString &text);

    // Shows "Použití korpusu" on the list; true for OK. Tests may answer it.
    void SetPouzitiAsk(TKorpusPouzitiAsk ask) { m_pouzitiAsk = std::move(ask); }

protected:
    bool ConfirmClose() override;
    void CloseDatasets() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Layout (uFrmKorpusViews.cpp).
    void BuildActions();
    QWidget *BuildKorpusView();
    QWidget *BuildDilceView();
    QWidget *BuildKorpusDetail(QWidget *parent);
    QWidget *BuildSpojGroup(QWidget *parent, TSpojDruh druh);
    QWidget *BuildDilceDetail(QWidget *parent);
    void BuildPanel(QWidget *parent);
    void StyleDilceCell(const QModelIndex &index, class QStyleOptionViewItem &option) const;

    void OpenDatasets();
    void ConnectSignals();
    // The shape panel (uFrmKorpusPanel.cpp).
    void WirePanel();
    void SetPanelMenuEnabled(bool enabled);
    void DetachPanel();
    // The catalogue part's banding pattern onto the new part's shape.
    void ApplyBandingPattern(int idKorpusDilce, const QString &pattern);
    void UpdateActions();
    void UpdateSpojEdits();
    void UpdateTitles();
    void RestoreView();
    void RefreshKorpus();
    void RefreshDilce();
    void RefreshAll();
    void ShapeChanged(TShape &shape, bool &modified);
    void ShapeBepChange(TShape &shape, bool &cancel, bool set, int segId, int holeId);
    QString ShapeBepDesc(int idOlepeni) const;
    int KorpusId() const;
    int DilecId() const;

    TQueryDataset *m_qKorpus = nullptr;
    TQueryDataset *m_qKorpusDilce = nullptr;
    TQueryDataset *m_qDilceTyp = nullptr;
    std::array<TQueryDataset *, 3> m_qPocetTyp{};
    TDatasetModel *m_korpusModel = nullptr;
    TDatasetModel *m_dilceModel = nullptr;
    TDBGrid *m_gridKorpus = nullptr;
    TDBGrid *m_gridDilce = nullptr;
    QStackedWidget *m_views = nullptr;
    QToolBar *m_korpusBar = nullptr;
    QToolBar *m_dilceBar = nullptr;
    QLabel *m_dilceTitle = nullptr;
    QLineEdit *m_search = nullptr;
    std::array<TCodePicture *, 3> m_spoj{};
    std::array<TDBCalcEdit *, 3> m_v1{};
    std::array<TDBCalcEdit *, 3> m_v2{};
    TCodePicture *m_orientace = nullptr;
    TDBShpdbPanel *m_panel = nullptr;
    QList<QLabel *> m_panels;

    QAction *m_aKorpusNew = nullptr;
    QAction *m_aKorpusDelete = nullptr;
    QAction *m_aKorpusCopy = nullptr;
    QAction *m_aKorpusSave = nullptr;
    QAction *m_aKorpusCancel = nullptr;
    QAction *m_aKorpusSVH = nullptr;
    QAction *m_aDilceBack = nullptr;
    QAction *m_aDilceNew = nullptr;
    QAction *m_aDilceDelete = nullptr;
    QAction *m_aDilceCopy = nullptr;
    QAction *m_aDilceSave = nullptr;
    QAction *m_aDilceCancel = nullptr;
    QAction *m_aDilceDST = nullptr;

    TKorpusPouzitiAsk m_pouzitiAsk;
    bool m_korpusRefreshPending = false;
    bool m_dilceRefreshPending = false;
};
