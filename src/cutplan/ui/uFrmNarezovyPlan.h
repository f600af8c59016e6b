// SPDX-License-Identifier: GPL-3.0-or-later
// "Nářezový plán": the parts going into a cutting plan, the computation
// parameters, the plans to choose from with their boards and prices, the
// outputs and the save that takes the boards out of stock.
#pragma once

#include "cutplan/ui/uFrmVyberZakazka.h"
#include "cutplan/uNarezovyPlanActions.h"
#include "cutplan/uPartTree.h"
#include "cutplan/uPlanCompare.h"
#include "cutplan/uPlanComputation.h"
#include "cutplan/uPlanPrint.h"
#include "cutplan/uPlanView.h"
#include "orders/ui/uZakazkaDialogs.h"
#include "widgets/uFrmChild.h"

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDMDatabase;
class TInstances;
class TPlanShapes;
class TShapeSizeProvider;
class TShpdbPanel;
class TShapes;

// The modal steps the window takes, so a test can answer in their place.
struct TPlanWindowDialogs
{
    std::function<std::optional<TZakazkaListChoice>(QWidget *, const QSqlDatabase &)> VyberZakazka;
    std::function<bool(QWidget *, TDMDatabase &, int, bool, TDilecNovyResult &)> DilecNovy =
        AskDilecNovy;
    // Sets up the printer (a print dialog); false cancels.
    std::function<bool(QWidget *, QPrinter &)> Printer;
    std::function<void(QWidget *)> Legenda;
    // Writes the page and hands it to the print program.
    std::function<void(const QString &, const QString &)> PrintPage;
    TPlanWindowDialogs();
};

class TFRMNarezovyPlan : public TFRMChild
{
    Q_OBJECT
public:
    explicit TFRMNarezovyPlan(TDMDatabase &dm);
    ~TFRMNarezovyPlan() override;

    static TPlanWindowDialogs &Dialogs();

    const TPartTable &PartTable() const { return m_table; }
    const TPlanPair &Plans() const { return m_plans; }
    TNarezovyPlan *ChosenPlan() const;
    bool Saved() const { return m_saved; }
    TShpdbPanel *Panel() const { return m_panel; }
    const TPlanShapes *Drawing() const { return m_drawing.get(); }

    // The tool-bar steps, also for tests.
    void Compute();
    void AddHandParts();
    void DeleteHandPart();
    bool SavePlan();
    void PrintPartsListOut();
    void PrintBoardPlansOut();
    void PrintLabelsOut();
    void ExportDxfOut();
    void PrintCutListOut();
    // Sets every control's enabled state from the window's state.
    void UpdateActions();

protected:
    bool ConfirmClose() override;

private:
    void BuildTabs();
    QWidget *BuildVyberDilcu();
    QWidget *BuildParametry();
    QWidget *BuildGraf();
    QWidget *BuildBoardSide();
    void BuildPanel();
    void LoadParts();
    void RebuildPartTree();
    void AddTreeNodes(QTreeWidgetItem *parent, const std::vector<TPartTreeNode> &nodes);
    void PartTicked(QTreeWidgetItem *item);
    void PartSelected();
    void HandPartEdited();
    void ShowPlan(int index);
    void ShowBoard(QTreeWidgetItem *item);
    void ClearBoardDetails();
    void ShowBoardDetails(const TBoardDetails &details);
    void PriceEdited();
    void FillUnplaced(const TNarezovyPlan &plan);
    void OptionChanged();
    void TabChanged(int index);
    bool RemindUnsaved();
    TPlanParameters Parameters() const;
    double PlanCTimeLimit() const; // seconds; 0: no plan C
    TPlanPrintOptions PrintOptions() const;
    TPartRow *SelectedPartRow() const;
    void ResetDrawing();
    void FillComparison();
    void LabelSettingsChanged();
    // The panel shows the container, none for null; errors leave it empty.
    void AttachBoard(TShapes *container);
    QWidget *PanelWidget() const;

    TDMDatabase &m_dm;
    TPartTable m_table;
    THandPartKeys m_keys;
    TPlanPair m_plans;
    std::shared_ptr<TPlanOptions> m_options;
    std::unique_ptr<TInstances> m_holder;
    std::unique_ptr<TPlanShapes> m_drawing;
    std::unique_ptr<TShapeSizeProvider> m_sizes;
    std::vector<TPlanChoice> m_choices;
    bool m_saved = false;
    bool m_printed = false; // an output was made of an unsaved plan
    bool m_complete = true;
    bool m_building = false;
    TDeska *m_board = nullptr;

    QTabWidget *m_tabs = nullptr;
    QTreeWidget *m_partTree = nullptr;
    QComboBox *m_zobrazeni = nullptr;
    QAction *m_novy = nullptr;
    QAction *m_smazat = nullptr;
    QLineEdit *m_delka = nullptr, *m_sirka = nullptr, *m_tloustka = nullptr;
    QComboBox *m_dekor = nullptr;
    QLineEdit *m_dZakazka = nullptr, *m_dList = nullptr, *m_dKorpus = nullptr;
    QLineEdit *m_sirkaPily = nullptr, *m_samTop = nullptr, *m_samRight = nullptr,
              *m_samBottom = nullptr, *m_samLeft = nullptr, *m_procento = nullptr,
              *m_casPlanC = nullptr;
    QComboBox *m_typRezu = nullptr;
    QRadioButton *m_rbProcento = nullptr, *m_rbRozmer = nullptr;
    QAction *m_ulozit = nullptr, *m_tiskSoupis = nullptr, *m_tiskPlan = nullptr,
            *m_tiskStitky = nullptr, *m_tiskDxf = nullptr, *m_tiskRezy = nullptr;
    QComboBox *m_planChooser = nullptr;
    QTreeWidget *m_boardTree = nullptr;
    std::vector<QLineEdit *> m_boardEdits;
    QLineEdit *m_cena = nullptr, *m_cenaHruba = nullptr, *m_cenaCista = nullptr;
    QComboBox *m_pismo = nullptr;
    QCheckBox *m_detail = nullptr, *m_textury = nullptr, *m_barva = nullptr, *m_overlap = nullptr;
    QTableWidget *m_unplaced = nullptr;
    QTableWidget *m_comparison = nullptr;
    QTableWidget *m_banding = nullptr;
    class QDoubleSpinBox *m_labelLeft = nullptr, *m_labelTop = nullptr;
    class QSpinBox *m_labelStart = nullptr;
    TShpdbPanel *m_panel = nullptr;
};
