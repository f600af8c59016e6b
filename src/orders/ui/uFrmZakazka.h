// SPDX-License-Identifier: GPL-3.0-or-later
// "Zakázky": orders, their sheets, the carcasses and nodes of a sheet and the
// parts of one carcass with its shape, over the window's own TZakazkaData.
// Orders and sheets are edited in place in the detail strips; every other
// change goes through the actions, their dialogs and the data module.
#pragma once

#include "orders/ui/uZakazkaDialogs.h"
#include "orders/uZakazkaActions.h"
#include "widgets/uFrmChild.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QVBoxLayout;
class TDatasetModel;
class TDBGrid;
class TDBShpdbPanel;
class TDMDatabase;
class TDataset;
class TShape;
class TShpdbPanel;
class TZakazkaData;
enum class TKontrolaGrid;
enum class TKitchenFormat;
struct TReportScope;
enum TParamsKind : int;

class TFRMZakazka : public TFRMChild
{
    Q_OBJECT

public:
    // The module must outlive the window.
    explicit TFRMZakazka(TDMDatabase &dm);
    ~TFRMZakazka() override;

    TZakazkaData &Data() const { return *m_data; }
    TListMode ListMode() const { return m_mode; }
    void SetListMode(TListMode mode);
    QAction *Action(const QString &name) const;
    TDBShpdbPanel *Panel() const { return m_panel; }
    QLabel *KorpusTitle() const { return m_lblKorpus; }
    // Tests answer the dialogs in their place.
    void SetDialogs(TZakazkaDialogs dialogs) { m_dialogs = std::move(dialogs); }

    // The enabling rules from the datasets' states and the list mode.
    void UpdateEnabling();
    // The cutting-plan check marks on or off in all four grids.
    void ApplyKontrola(bool on);
    bool Kontrola() const { return m_kontrola; }
    // Shows the texture of the current row's decor of the carcass or part
    // grid; false when it has none.
    bool ShowTexture(TDBGrid *grid);
    // Moves to the first order whose name contains the text (any case); false when none.
    bool FindZakazka(const QString &text);

    // The actions.
    void ZakazkaNew();
    void ZakazkaDelete();
    bool ZakazkaSave();
    void ZakazkaCancel();
    // Reads every list again (what other seats changed), keeping the current
    // rows where they still exist; a pending order or sheet edit is saved first.
    void ZakazkaRefresh();
    void ZakazkaListNew();
    void ZakazkaListDelete();
    void ZakazkaListCopy();
    bool ZakazkaListSave();
    void ZakazkaListCancel();
    void KorpusNew();
    void KorpusNodeNew();
    void KorpusDelete();
    void KorpusEdit();
    void KorpusCopy();
    void KorpusSVH();
    void KorpusBack();
    // Enter on the carcass list.
    void OpenKorpus();
    // The prints, the CSV exports and the kitchen-planner imports.
    void ExportZakazkaHtml();
    void ExportZakazkaListHtml();
    void ExportZakazkaCsv();
    void ExportZakazkaListCsv();
    void ZakazkaListImportArCon();
    void ZakazkaListImportCabinet();

protected:
    bool ConfirmClose() override;
    void CloseDatasets() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Layout.
    QWidget *BuildZakazkaColumn();
    QWidget *BuildListArea();
    QWidget *BuildKorpusArea();
    QToolBar *MakeToolBar(const QStringList &actions, QWidget *parent);
    TDBGrid *MakeGrid(const QString &name, TDataset &dataset, const QStringList &columns,
        TKontrolaGrid kontrola, QWidget *parent);
    void MakeActions();
    void ConnectDatasets();
    void RestoreSplitters();
    void SaveSplitters() const;

    // Shape panel and its four events.
    void BuildPanel(QWidget *host);
    void ShapeChange(TShape &shape, bool &modified);
    void ShapeBepChange(TShape &shape, bool &cancel, bool set, int segId, int holeId);
    void ShapeBepDesc(int idOlepeni, QString &text);
    void ShapeAfterChangeParam(TParamsKind kind, const QString &name);
    void SyncCachedShape(TParamsKind kind, const QString &name);

    // Helpers of the actions.
    void UpdateKorpusTitle();
    void UpdateReadOnly(const TZakazkaEnabling &enabling);
    // Posts a pending order or sheet edit; false when it failed (shown) or the
    // user refused to save or drop it.
    bool FinishPendingEdits(bool ask);
    bool AskDelete(const QString &what, const QString &name, int planRows) const;
    void RefreshAfterChange();
    void KorpusEditKorpus();
    void KorpusEditUzel();
    void DilecEdit();
    void DilecSVH();
    // Makes the row with this key current in the list (after add or copy).
    void MakeCurrent(TDataset &dataset, int key);
    bool KorpusListEmpty() const;
    bool DilceListEmpty() const;
    // The current order, or its current sheet with `sheet`; tells the user
    // and answers nothing when there is none.
    bool CurrentScope(bool sheet, TReportScope &scope) const;
    void PrintReport(bool sheet);
    void ExportCsv(bool sheet);
    void ImportKitchen(TKitchenFormat format);
    // Asks once to give the ArCon numbers the import did not know converter
    // rows of their own, to be matched with catalogue carcasses there.
    void OfferPrevodnikRows(const QStringList &unknownNumbers, const QString &fileName);

    TDMDatabase &m_dm;
    std::unique_ptr<TZakazkaData> m_data;
    TZakazkaDialogs m_dialogs;
    TListMode m_mode = TListMode::None;
    bool m_kontrola = false;
    std::map<QString, QAction *> m_actions;
    TDBGrid *m_gridZakazka = nullptr;
    TDBGrid *m_gridList = nullptr;
    TDBGrid *m_gridKorpus = nullptr;
    TDBGrid *m_gridDilce = nullptr;
    QWidget *m_panelDilce = nullptr;
    QStackedWidget *m_korpusStack = nullptr;
    QLabel *m_lblKorpus = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_zakazkaDetail = nullptr;
    QWidget *m_listDetail = nullptr;
    TDBShpdbPanel *m_panel = nullptr;
    QSplitter *m_splitMain = nullptr;
    QSplitter *m_splitZakazka = nullptr;
    QSplitter *m_splitRight = nullptr;
    QSplitter *m_splitDilce = nullptr;
};
