// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmNarezovyPlan.h"

#include "base/uErrors.h"
#include "base/uGuardedSlot.h"
#include "base/uNumbers.h"
#include "base/uPaths.h"
#include "base/uPrinting.h"
#include "base/uUserInterface.h"
#include "cutplan/uDeska.h"
#include "cutplan/uDesky.h"
#include "cutplan/ui/uFrmNarezovyPlanWait.h"
#include "cutplan/ui/uFrmOlepeniLegenda.h"
#include "cutplan/uOrderParts.h"
#include "cutplan/uPlanShapes.h"
#include "cutplan/uPlanShapeSizes.h"
#include "cutplan/uPlanStore.h"
#include "data/uDMDatabase.h"
#include "shapes/uShapeInstances.h"
#include "widgets/uWidgetProcs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

enum { kLeaf = Qt::UserRole, kKey, kBoard };

QLineEdit *Edit(const char *name, QWidget *parent, bool readOnly = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    edit->setMaximumWidth(240);
    return edit;
}

QAction *Tool(QToolBar *bar, const char *name, const QString &hint)
{
    QAction *action = bar->addAction(hint);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    return action;
}

double Number(const QLineEdit *edit, double otherwise)
{
    bool ok = false;
    const double value = QLocale().toDouble(edit->text().trimmed(), &ok);
    if (ok)
        return value;
    const double c = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    return ok ? c : otherwise;
}

} // namespace

TPlanWindowDialogs::TPlanWindowDialogs()
{
    VyberZakazka = [](QWidget *parent,
                       const QSqlDatabase &orders) -> std::optional<TZakazkaListChoice> {
        TFRMVyberZakazka dialog(orders, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Choice();
    };
    Printer = [](QWidget *parent, QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    PrintPage = [](const QString &file, const QString &html) { PrintHtml(file, html); };
    Legenda = [](QWidget *parent) {
        TFRMOlepeniLegenda legend(*DMDatabase(), parent);
        legend.exec();
    };
}

TPlanWindowDialogs &TFRMNarezovyPlan::Dialogs()
{
    static TPlanWindowDialogs dialogs;
    return dialogs;
}

TFRMNarezovyPlan::TFRMNarezovyPlan(TDMDatabase &dm)
    : TFRMChild(QStringLiteral("FRMNarezovyPlan"), QStringLiteral("Nářezový plán"))
    , m_dm(dm)
    , m_options(std::make_shared<TPlanOptions>())
    , m_holder(std::make_unique<TInstances>())
{
    setMinimumSize(530, 520);
    m_holder->SetOnInstanceInit([&dm](TShapes &c) { dm.OlepeniBarvyRegister(&c); });
    m_drawing = std::make_unique<TPlanShapes>(*m_holder, dm.ZakazkaPath(), &dm);
    m_sizes = std::make_unique<TShapeSizeProvider>(
        dm.ADOConnectionZakazka(), dm.ZakazkaPath(), dm.Parametric());
    BuildTabs();
    LoadParts();
    RebuildPartTree();
    FillDekorCombo(m_dekor);
    m_dekor->setCurrentIndex(-1);
    UpdateActions();
}

TFRMNarezovyPlan::~TFRMNarezovyPlan()
{
    // The panel lets go of the drawings before the plans and the holder go.
    AttachBoard(nullptr);
    m_plans.C.reset();
    m_plans.A.reset();
    m_plans.B.reset();
}

void TFRMNarezovyPlan::BuildTabs()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    m_tabs->addTab(BuildVyberDilcu(), QStringLiteral("Výběr dílců"));
    m_tabs->addTab(BuildParametry(), QStringLiteral("Parametry výpočtu"));
    m_tabs->addTab(BuildGraf(), QStringLiteral("Grafické znázornění nářezového plánu"));
    setCentralWidget(m_tabs);
    ConnectGuarded(m_tabs, &QTabWidget::currentChanged, this, [this](int i) { TabChanged(i); });
}

QWidget *TFRMNarezovyPlan::BuildVyberDilcu()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsVyberDilcu"));
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Zobrazit dílce podle :"), page));
    m_zobrazeni = new QComboBox(page);
    m_zobrazeni->setObjectName(QStringLiteral("cdZobrazeni"));
    m_zobrazeni->addItems({QStringLiteral("zakázek"), QStringLiteral("dékoru a tloušťky")});
    top->addWidget(m_zobrazeni);
    auto *bar = new QToolBar(page);
    m_novy = Tool(bar, "btnNovyDilec", QStringLiteral("Předej nový dílec do nářezového plánu"));
    m_smazat = Tool(bar, "btnSmazatDilce", QStringLiteral("Smazat dílec z nářezového plánu"));
    top->addWidget(bar);
    top->addStretch();
    layout->addLayout(top);

    auto *split = new QSplitter(page);
    m_partTree = new QTreeWidget(split);
    m_partTree->setObjectName(QStringLiteral("TreeViewDilce"));
    m_partTree->setHeaderHidden(true);
    auto *details = new QWidget(split);
    auto *form = new QFormLayout(details);
    m_delka = Edit("edDilecDelka", details);
    m_sirka = Edit("edDilecSirka", details);
    m_tloustka = Edit("edDilecTloustka", details);
    m_dekor = new QComboBox(details);
    m_dekor->setObjectName(QStringLiteral("cbDekor"));
    m_dZakazka = Edit("edDilceZakazka", details, true);
    m_dList = Edit("edDilceZakazkaList", details, true);
    m_dKorpus = Edit("edDilceKorpus", details, true);
    form->addRow(QStringLiteral("Délka (mm) - směr let :"), m_delka);
    form->addRow(QStringLiteral("Šířka (mm) :"), m_sirka);
    form->addRow(QStringLiteral("Tloušťka (mm) :"), m_tloustka);
    form->addRow(QStringLiteral("Dekor :"), m_dekor);
    form->addRow(QStringLiteral("K zakázce :"), m_dZakazka);
    form->addRow(QStringLiteral("K zakázkovému listu :"), m_dList);
    form->addRow(QStringLiteral("Ke korpusu :"), m_dKorpus);
    layout->addWidget(split);

    ConnectGuarded(
        m_zobrazeni, &QComboBox::currentIndexChanged, this, [this] { RebuildPartTree(); });
    ConnectGuarded(m_novy, &QAction::triggered, this, [this] { AddHandParts(); });
    ConnectGuarded(m_smazat, &QAction::triggered, this, [this] { DeleteHandPart(); });
    ConnectGuarded(m_partTree, &QTreeWidget::itemChanged, this,
        [this](QTreeWidgetItem *item) { PartTicked(item); });
    ConnectGuarded(m_partTree, &QTreeWidget::currentItemChanged, this, [this] { PartSelected(); });
    for (QLineEdit *e : {m_delka, m_sirka, m_tloustka})
        ConnectGuarded(e, &QLineEdit::editingFinished, this, [this] { HandPartEdited(); });
    ConnectGuarded(m_dekor, &QComboBox::activated, this, [this] { HandPartEdited(); });
    return page;
}

QWidget *TFRMNarezovyPlan::BuildParametry()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsParametry"));
    auto *form = new QFormLayout(page);
    m_sirkaPily = Edit("edSirkaPily", page);
    m_sirkaPily->setText(QStringLiteral("3"));
    form->addRow(QStringLiteral("Šířka pily :"), m_sirkaPily);
    m_typRezu = new QComboBox(page);
    m_typRezu->setObjectName(QStringLiteral("cdTypRezu"));
    m_typRezu->addItems({QStringLiteral("Příčné"), QStringLiteral("Podélné")});
    form->addRow(QStringLiteral("Typ řezu :"), m_typRezu);
    auto *group = new QGroupBox(QStringLiteral(" Sámování (mm) "), page);
    auto *g = new QFormLayout(group);
    m_samTop = Edit("edSamovaniTop", group);
    m_samRight = Edit("edSamovaniRight", group);
    m_samBottom = Edit("edSamovaniBotom", group);
    m_samLeft = Edit("edSamovaniLeft", group);
    g->addRow(QStringLiteral("Horní strana :"), m_samTop);
    g->addRow(QStringLiteral("Pravá strana :"), m_samRight);
    g->addRow(QStringLiteral("Dolní strana :"), m_samBottom);
    g->addRow(QStringLiteral("Levá strana :"), m_samLeft);
    for (QLineEdit *e : {m_samTop, m_samRight, m_samBottom, m_samLeft})
        e->setText(QStringLiteral("0"));
    form->addRow(group);
    auto *zbytek = new QGroupBox(QStringLiteral("Minimální zbytek podle"), page);
    auto *z = new QHBoxLayout(zbytek);
    m_rbProcento = new QRadioButton(QStringLiteral("procenta /"), zbytek);
    m_rbProcento->setObjectName(QStringLiteral("rbProcento"));
    m_rbProcento->setChecked(true);
    m_rbRozmer = new QRadioButton(QStringLiteral("rozměru (mm)"), zbytek);
    m_rbRozmer->setObjectName(QStringLiteral("rbRozmer"));
    m_procento = Edit("edProcento", zbytek);
    m_procento->setText(QStringLiteral("5"));
    z->addWidget(m_rbProcento);
    z->addWidget(m_rbRozmer);
    z->addWidget(m_procento);
    form->addRow(zbytek);
    m_casPlanC = Edit("edCasPlanuC", page);
    m_casPlanC->setText(QStringLiteral("2"));
    m_casPlanC->setToolTip(QStringLiteral("0 - plán C se nepočítá"));
    form->addRow(QStringLiteral("Čas na výpočet plánu C (s) :"), m_casPlanC);
    return page;
}

QWidget *TFRMNarezovyPlan::BuildGraf()
{
    auto *inner = new QTabWidget;
    inner->setObjectName(QStringLiteral("tsGraf"));
    auto *used = new QWidget;
    used->setObjectName(QStringLiteral("tsPouziteDilce"));
    auto *layout = new QVBoxLayout(used);
    auto *bar = new QToolBar(used);
    bar->setObjectName(QStringLiteral("tbNarezovyPlan"));
    m_ulozit = Tool(bar, "tbUlozit", QStringLiteral("Uložit nářezový plán"));
    bar->addSeparator();
    m_tiskSoupis = Tool(bar, "tbTiskSoupisDilcu", QStringLiteral("Soupis dílců v nářezovém plánu"));
    m_tiskPlan = Tool(bar, "tbTiskNarezovyPlan", QStringLiteral("Nářezový plán"));
    m_tiskStitky = Tool(bar, "tbTiskStitky", QStringLiteral("Štítky"));
    m_tiskDxf = Tool(bar, "tbTiskDXF", QStringLiteral("Export nářezového plánu do DXF"));
    m_tiskRezy = Tool(bar, "tbTiskSeznamRezu", QStringLiteral("Seznam řezů"));
    layout->addWidget(bar);
    auto *split = new QSplitter(used);
    split->addWidget(BuildBoardSide());
    BuildPanel();
    split->addWidget(PanelWidget());
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    inner->addTab(used, QStringLiteral("Použité dílce"));

    m_unplaced = new QTableWidget(1, 5);
    m_unplaced->setObjectName(QStringLiteral("sgDilce"));
    m_unplaced->setHorizontalHeaderLabels(
        {QStringLiteral("Délka (mm)"), QStringLiteral("Šířka (mm)"),
            QStringLiteral("Tloušťka (mm)"), QStringLiteral("Dekor"), QStringLiteral("Důvod")});
    m_unplaced->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_unplaced->horizontalHeader()->setStretchLastSection(true);
    inner->addTab(m_unplaced, QStringLiteral("Nezařazené dílce"));

    auto *compare = new QWidget;
    compare->setObjectName(QStringLiteral("tsPorovnani"));
    auto *cl = new QVBoxLayout(compare);
    m_comparison = new QTableWidget(0, 0, compare);
    m_comparison->setObjectName(QStringLiteral("sgPorovnani"));
    m_comparison->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_banding = new QTableWidget(0, 3, compare);
    m_banding->setObjectName(QStringLiteral("sgOlepeniMetry"));
    m_banding->setHorizontalHeaderLabels(
        {QStringLiteral("Id olepení"), QStringLiteral("Popis"), QStringLiteral("Olepení (m)")});
    m_banding->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_banding->horizontalHeader()->setStretchLastSection(true);
    cl->addWidget(m_comparison, 2);
    cl->addWidget(new QLabel(QStringLiteral("Olepení zvoleného plánu"), compare));
    cl->addWidget(m_banding, 1);
    inner->addTab(compare, QStringLiteral("Porovnání plánů"));

    ConnectGuarded(m_ulozit, &QAction::triggered, this, [this] { SavePlan(); });
    ConnectGuarded(m_tiskSoupis, &QAction::triggered, this, [this] { PrintPartsListOut(); });
    ConnectGuarded(m_tiskPlan, &QAction::triggered, this, [this] { PrintBoardPlansOut(); });
    ConnectGuarded(m_tiskStitky, &QAction::triggered, this, [this] { PrintLabelsOut(); });
    ConnectGuarded(m_tiskDxf, &QAction::triggered, this, [this] { ExportDxfOut(); });
    ConnectGuarded(m_tiskRezy, &QAction::triggered, this, [this] { PrintCutListOut(); });
    return inner;
}

QWidget *TFRMNarezovyPlan::BuildBoardSide()
{
    auto *side = new QWidget;
    auto *layout = new QVBoxLayout(side);
    m_planChooser = new QComboBox(side);
    m_planChooser->setObjectName(QStringLiteral("cbNarezovyPlan"));
    layout->addWidget(m_planChooser);
    m_boardTree = new QTreeWidget(side);
    m_boardTree->setObjectName(QStringLiteral("TreeViewDesky"));
    m_boardTree->setHeaderHidden(true);
    layout->addWidget(m_boardTree, 1);
    auto *form = new QFormLayout;
    const std::vector<std::pair<const char *, QString>> edits{
        {"edDeskaDelka", QStringLiteral("Délka desky (mm)")},
        {"edDeskaSirka", QStringLiteral("Šířka desky (mm)")},
        {"edDeskaPocetDilce", QStringLiteral("Počet dílců na desce")},
        {"edDeskaPlocha", QStringLiteral("Plocha desky (m2)")},
        {"edDeskaPlochaDilce", QStringLiteral("Plocha dílců (m2)")},
        {"edDeskaZbytek", QStringLiteral("Výtěžnost (%) :")},
        {"edDeskaCena", QStringLiteral("Cena za m2")},
        {"edDeskaCenaHruba", QStringLiteral("Hrubá cena")},
        {"edDeskaCenaCista", QStringLiteral("Čistá cena")}};
    for (const auto &[name, caption] : edits) {
        QLineEdit *e = Edit(name, side, QLatin1String(name) != QLatin1String("edDeskaCena"));
        form->addRow(caption, e);
        m_boardEdits.push_back(e);
    }
    m_cena = m_boardEdits[6];
    m_cenaHruba = m_boardEdits[7];
    m_cenaCista = m_boardEdits[8];
    layout->addLayout(form);
    auto *options = new QFormLayout;
    m_pismo = new QComboBox(side);
    m_pismo->setObjectName(QStringLiteral("cbVelikostPisma"));
    m_pismo->addItems({QStringLiteral("2 mm"), QStringLiteral("3 mm"), QStringLiteral("5 mm"),
        QStringLiteral("10 mm"), QStringLiteral("15 mm")});
    options->addRow(QStringLiteral("Velikost písma pro tisk :"), m_pismo);
    layout->addLayout(options);
    auto box = [side, layout](const char *name, const QString &caption) {
        auto *b = new QCheckBox(caption, side);
        b->setObjectName(QLatin1String(name));
        layout->addWidget(b);
        return b;
    };
    m_detail = box("cbDetailPopis", QStringLiteral("Detailní popis dílce"));
    m_textury = box("cbTexturovat", QStringLiteral("Texturovat"));
    m_barva = box("cbColorPrint", QStringLiteral("Barevný tisk"));
    m_overlap = box("cbCheckOverlap", QStringLiteral("Překrytí kót"));
    auto *labels = new QFormLayout;
    const TLabelSettings saved = ReadLabelSettings();
    m_labelStart = new QSpinBox(side);
    m_labelStart->setObjectName(QStringLiteral("seStitkyPrvni"));
    m_labelStart->setRange(1, 50);
    m_labelStart->setValue(saved.StartCell + 1);
    m_labelLeft = new QDoubleSpinBox(side);
    m_labelLeft->setObjectName(QStringLiteral("seStitkyVlevo"));
    m_labelTop = new QDoubleSpinBox(side);
    m_labelTop->setObjectName(QStringLiteral("seStitkyNahoru"));
    for (QDoubleSpinBox *b : {m_labelLeft, m_labelTop}) {
        b->setRange(-50, 50);
        b->setDecimals(1);
        b->setSuffix(QStringLiteral(" mm"));
    }
    m_labelLeft->setValue(saved.OffsetLeft);
    m_labelTop->setValue(saved.OffsetTop);
    labels->addRow(QStringLiteral("První štítek na archu :"), m_labelStart);
    labels->addRow(QStringLiteral("Posun štítků vpravo :"), m_labelLeft);
    labels->addRow(QStringLiteral("Posun štítků dolů :"), m_labelTop);
    layout->addLayout(labels);
    for (QDoubleSpinBox *b : {m_labelLeft, m_labelTop})
        ConnectGuarded(b, &QDoubleSpinBox::valueChanged, this, [this] { LabelSettingsChanged(); });
    ConnectGuarded(m_labelStart, &QSpinBox::valueChanged, this, [this] { LabelSettingsChanged(); });
    auto *legend =
        new QLabel(QStringLiteral("<a href=\"legenda\">Zobrazit legendu olepení</a>"), side);
    legend->setObjectName(QStringLiteral("lblLegenda"));
    layout->addWidget(legend);

    ConnectGuarded(
        m_planChooser, &QComboBox::currentIndexChanged, this, [this](int i) { ShowPlan(i); });
    ConnectGuarded(m_boardTree, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem *item) { ShowBoard(item); });
    ConnectGuarded(m_cena, &QLineEdit::textEdited, this, [this] { PriceEdited(); });
    ConnectGuarded(m_detail, &QCheckBox::toggled, this, [this] {
        m_options->DetailniPopis = m_detail->isChecked();
        for (const TPlanChoice &c : PlanChoices(m_plans))
            c.Plan->RelabelAll(m_options->DetailniPopis);
        OptionChanged();
    });
    ConnectGuarded(m_textury, &QCheckBox::toggled, this, [this] {
        m_options->Texturovat = m_textury->isChecked();
        for (const TPlanChoice &c : PlanChoices(m_plans))
            c.Plan->RetextureAll(m_options->Texturovat);
        OptionChanged();
    });
    for (QCheckBox *b : {m_barva, m_overlap})
        ConnectGuarded(b, &QCheckBox::toggled, this, [this] { OptionChanged(); });
    ConnectGuarded(m_pismo, &QComboBox::currentIndexChanged, this, [this] { OptionChanged(); });
    ConnectGuarded(legend, &QLabel::linkActivated, this, [this] {
        try {
            Dialogs().Legenda(this);
        } catch (const EKorvelError &) {
            UI().ShowError(QStringLiteral("Nelze zobrazit okno legendy."));
        }
    });
    return side;
}

void TFRMNarezovyPlan::LoadParts()
{
    m_table = LoadOrderParts(m_dm.ADOConnectionZakazka());
}

void TFRMNarezovyPlan::RebuildPartTree()
{
    m_building = true;
    m_partTree->clear();
    AddTreeNodes(nullptr, BuildPartTree(m_table, TPartTreeView(m_zobrazeni->currentIndex())));
    m_building = false;
    if (m_partTree->topLevelItemCount() > 0)
        m_partTree->setCurrentItem(m_partTree->topLevelItem(0));
    PartSelected();
}

void TFRMNarezovyPlan::AddTreeNodes(
    QTreeWidgetItem *parent, const std::vector<TPartTreeNode> &nodes)
{
    for (const TPartTreeNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_partTree);
        item->setText(0, node.Caption);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, node.Checked ? Qt::Checked : Qt::Unchecked);
        item->setData(0, kLeaf, node.Leaf);
        item->setData(0, kKey, node.Key);
        AddTreeNodes(item, node.Children);
        item->setExpanded(true);
    }
}

void TFRMNarezovyPlan::PartTicked(QTreeWidgetItem *item)
{
    if (m_building)
        return;
    m_building = true;
    const bool on = item->checkState(0) == Qt::Checked;
    std::vector<QTreeWidgetItem *> stack{item};
    std::vector<int> keys;
    while (!stack.empty()) {
        QTreeWidgetItem *i = stack.back();
        stack.pop_back();
        i->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        if (i->data(0, kLeaf).toBool())
            keys.push_back(i->data(0, kKey).toInt());
        for (int c = 0; c < i->childCount(); ++c)
            stack.push_back(i->child(c));
    }
    SetPocitat(m_table, keys, on);
    m_building = false;
}

TPartRow *TFRMNarezovyPlan::SelectedPartRow() const
{
    const QTreeWidgetItem *item = m_partTree->currentItem();
    if (!item || !item->data(0, kLeaf).toBool())
        return nullptr;
    return FindPartRow(const_cast<TPartTable &>(m_table), item->data(0, kKey).toInt());
}

void TFRMNarezovyPlan::PartSelected()
{
    for (QLineEdit *e : {m_delka, m_sirka, m_tloustka, m_dZakazka, m_dList, m_dKorpus})
        e->clear();
    m_dekor->setCurrentIndex(-1);
    if (const TPartRow *row = SelectedPartRow()) {
        m_delka->setText(FloatToText(row->Delka));
        m_sirka->setText(FloatToText(row->Sirka));
        m_tloustka->setText(FloatToText(row->Tloustka));
        m_dekor->setCurrentIndex(m_dekor->findText(row->Dekor));
        m_dZakazka->setText(row->ZakazkaNazev);
        m_dList->setText(row->ZakazkaListNazev);
        m_dKorpus->setText(row->EvCisloKorpus);
    }
    UpdateActions();
}

void TFRMNarezovyPlan::HandPartEdited()
{
    TPartRow *row = SelectedPartRow();
    if (!row || !row->Uzivatelsky || m_saved)
        return;
    const double delka = Number(m_delka, 0), sirka = Number(m_sirka, 0),
                 tloustka = Number(m_tloustka, 0);
    const QString dekor = m_dekor->currentText();
    const QString error = HandPartError(delka, sirka, tloustka, dekor);
    if (!error.isEmpty()) {
        PartSelected(); // back to the stored values
        throw EKorvelError(error);
    }
    row->Delka = delka;
    row->Sirka = sirka;
    row->Tloustka = tloustka;
    row->Dekor = dekor;
    m_building = true;
    m_partTree->currentItem()->setText(0, PartLeafText(*row));
    m_building = false;
}

void TFRMNarezovyPlan::AddHandParts()
{
    const std::optional<TZakazkaListChoice> sheet =
        Dialogs().VyberZakazka(this, m_dm.ADOConnectionZakazka());
    if (!sheet)
        return;
    TDilecNovyResult part;
    if (!Dialogs().DilecNovy(this, m_dm, 1, false, part))
        return;
    const QString error = HandPartError(part.Delka, part.Sirka, part.Tloustka, part.Dekor);
    if (!error.isEmpty())
        throw EKorvelError(error);
    for (int i = 0; i < part.Pocet; ++i) {
        TPartRow row;
        row.idZakazka = sheet->idZakazka;
        row.idZakazkaList = sheet->idZakazkaList;
        row.idZakazkaKorpusDilce = m_keys.Next();
        row.ZakazkaNazev = sheet->ZakazkaNazev;
        row.ZakazkaListNazev = sheet->ZakazkaListNazev;
        row.Dekor = part.Dekor;
        row.EvCisloKorpus = HandPartCarcassText();
        row.EvCisloDilce = part.EvCislo;
        row.Sirka = part.Sirka;
        row.Delka = part.Delka;
        row.Tloustka = part.Tloustka;
        row.Uzivatelsky = true;
        m_table.push_back(row);
    }
    RebuildPartTree();
}

void TFRMNarezovyPlan::DeleteHandPart()
{
    const TPartRow *row = SelectedPartRow();
    if (!row || !row->Uzivatelsky || m_saved)
        return;
    RemoveHandPart(m_table, row->idZakazkaKorpusDilce);
    RebuildPartTree();
}

TPlanParameters TFRMNarezovyPlan::Parameters() const
{
    TPlanParameters p;
    p.TypRezu = m_typRezu->currentIndex();
    p.SirkaPily = std::max(0.0, Number(m_sirkaPily, 3));
    p.Samovani = TPozice(std::max(0.0, Number(m_samLeft, 0)), std::max(0.0, Number(m_samTop, 0)),
        std::max(0.0, Number(m_samRight, 0)), std::max(0.0, Number(m_samBottom, 0)));
    return p;
}

double TFRMNarezovyPlan::PlanCTimeLimit() const
{
    const double seconds = Number(m_casPlanC, 2);
    return std::isfinite(seconds) ? std::clamp(seconds, 0.0, 3600.0) : 2.0;
}

void TFRMNarezovyPlan::ResetDrawing()
{
    AttachBoard(nullptr);
    m_board = nullptr;
    m_boardTree->clear();
    m_planChooser->clear();
    m_choices.clear();
}

void TFRMNarezovyPlan::TabChanged(int index)
{
    if (index == 2 && !m_saved)
        Compute();
}

void TFRMNarezovyPlan::Compute()
{
    TFRMNarezovyPlanWait wait;
    wait.ShowPainted();
    ClearBoardDetails();
    ResetDrawing();
    TComputationInput input;
    input.stock = LoadStock(m_dm.ADOConnectionZakazka());
    input.parameters = std::make_shared<const TPlanParameters>(Parameters());
    input.options = m_options;
    input.connection = m_dm.ADOConnectionZakazka();
    input.drawing = m_drawing.get();
    input.sizes = m_sizes.get();
    input.textureFile = [](const QString &dekor) { return FindTextureFile(dekor); };
    TPlanCSettings planC;
    planC.timeLimit = PlanCTimeLimit();
    planC.cancel = &wait.CancelFlag();
    planC.runSearch = [&wait](const std::function<void()> &search) { wait.RunCancellable(search); };
    if (planC.timeLimit > 0)
        input.planC = &planC;
    QString error;
    m_complete = true;
    {
        TBusyScope busy;
        try {
            ComputePlans(m_plans, m_table, input);
        } catch (const std::exception &e) {
            m_complete = false;
            const auto *k = dynamic_cast<const EKorvelError *>(&e);
            error = k ? k->message() : QString::fromLocal8Bit(e.what());
        }
    }
    m_choices = PlanChoices(m_plans);
    m_building = true;
    for (const TPlanChoice &c : m_choices)
        m_planChooser->addItem(PlanChoiceCaption(c));
    m_building = false;
    wait.close();
    FillComparison();
    if (!m_choices.empty())
        m_planChooser->setCurrentIndex(-1), m_planChooser->setCurrentIndex(0);
    UpdateActions();
    if (!error.isEmpty())
        UI().ShowError(error + QStringLiteral("\nVýpočet nedoběhl; neúplný plán nelze uložit."));
}

TNarezovyPlan *TFRMNarezovyPlan::ChosenPlan() const
{
    const int i = m_planChooser->currentIndex();
    return i >= 0 && i < int(m_choices.size()) ? m_choices[i].Plan : nullptr;
}

void TFRMNarezovyPlan::ShowPlan(int index)
{
    if (m_building || index < 0 || index >= int(m_choices.size()))
        return;
    const TNarezovyPlan &plan = *m_choices[index].Plan;
    ClearBoardDetails();
    AttachBoard(nullptr);
    m_boardTree->clear();
    std::function<void(QTreeWidgetItem *, const std::vector<TBoardTreeNode> &)> add =
        [&](QTreeWidgetItem *parent, const std::vector<TBoardTreeNode> &nodes) {
            for (const TBoardTreeNode &n : nodes) {
                auto *item =
                    parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_boardTree);
                item->setText(0, n.Caption);
                item->setData(0, kBoard, QVariant::fromValue<void *>(n.Deska));
                add(item, n.Children);
                item->setExpanded(true);
            }
        };
    add(nullptr, BuildBoardTree(plan));
    FillUnplaced(plan);
    const std::vector<TBandingMetres> metres = BandingMetres(*m_choices[index].Plan, *m_drawing);
    m_banding->setRowCount(int(metres.size()));
    for (int r = 0; r < int(metres.size()); ++r) {
        m_banding->setItem(r, 0, new QTableWidgetItem(QString::number(metres[r].IdOlepeni)));
        m_banding->setItem(r, 1, new QTableWidgetItem(metres[r].Popis));
        m_banding->setItem(r, 2, new QTableWidgetItem(FloatToText(metres[r].Metry)));
    }
    UpdateActions();
    if (plan.NezarazeneCount() > 0)
        UI().ShowWarning(
            QStringLiteral("V záložce nezařazené dílce jsou desky, které nemáte ve skladu desek."));
}

void TFRMNarezovyPlan::FillUnplaced(const TNarezovyPlan &plan)
{
    const std::vector<TUnplacedRow> rows = UnplacedRows(plan);
    m_unplaced->setRowCount(int(rows.size()) + 1); // one empty row more
    m_unplaced->clearContents();
    for (int r = 0; r < int(rows.size()); ++r) {
        const TUnplacedRow &u = rows[r];
        const QStringList cells{
            FloatToText(u.Delka), FloatToText(u.Sirka), FloatToText(u.Tloustka), u.Dekor, u.Duvod};
        for (int c = 0; c < cells.size(); ++c)
            m_unplaced->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void TFRMNarezovyPlan::FillComparison()
{
    const std::vector<TPlanComparisonRow> rows = ComparePlans(m_choices,
        m_rbProcento->isChecked() ? TZbytekMode::Procenta : TZbytekMode::Milimetry,
        Number(m_procento, 5), &m_plans.bounds);
    m_comparison->clear();
    m_comparison->setColumnCount(int(m_choices.size()));
    m_comparison->setRowCount(int(rows.size()));
    QStringList names;
    for (const TPlanChoice &c : m_choices)
        names << QStringLiteral("Plán ") + c.Name;
    m_comparison->setHorizontalHeaderLabels(names);
    QStringList captions;
    for (int r = 0; r < int(rows.size()); ++r) {
        captions << rows[r].Caption;
        for (int c = 0; c < rows[r].Values.size(); ++c)
            m_comparison->setItem(r, c, new QTableWidgetItem(rows[r].Values[c]));
    }
    m_comparison->setVerticalHeaderLabels(captions);
}

void TFRMNarezovyPlan::LabelSettingsChanged()
{
    WriteLabelSettings({m_labelLeft->value(), m_labelTop->value(), m_labelStart->value() - 1});
}

bool TFRMNarezovyPlan::ConfirmClose()
{
    if (!m_printed || m_saved)
        return true;
    return UI().AskYesNo(QStringLiteral("Výstupy nářezového plánu byly vytištěny, ale plán není "
                                        "uložen a desky nebyly odečteny ze skladu. Opravdu si "
                                        "přejete okno zavřít ?"));
}

void TFRMNarezovyPlan::ClearBoardDetails()
{
    m_board = nullptr;
    for (QLineEdit *e : m_boardEdits)
        e->clear();
    m_cena->setText(QStringLiteral("0"));
    m_cenaHruba->setText(QStringLiteral("0"));
    m_cenaCista->setText(QStringLiteral("0"));
    UpdateActions();
}

void TFRMNarezovyPlan::ShowBoardDetails(const TBoardDetails &d)
{
    const QStringList values = BoardDetailTexts(d);
    for (int i = 0; i < values.size(); ++i)
        if (m_boardEdits[i] != m_cena || !m_cena->hasFocus())
            m_boardEdits[i]->setText(values[i]);
}

void TFRMNarezovyPlan::ShowBoard(QTreeWidgetItem *item)
{
    ClearBoardDetails();
    AttachBoard(nullptr);
    auto *deska = item ? static_cast<TDeska *>(item->data(0, kBoard).value<void *>()) : nullptr;
    if (!deska)
        return;
    m_board = deska;
    ShowBoardDetails(BoardDetails(*deska));
    UpdateActions();
    if (TShapes *container = m_drawing->Container(*deska)) {
        try {
            AttachBoard(container);
        } catch (const std::exception &) {
            AttachBoard(nullptr);
        }
    }
}

void TFRMNarezovyPlan::PriceEdited()
{
    if (!m_board || m_saved)
        return;
    bool ok = false;
    const double cena = QLocale().toDouble(m_cena->text().trimmed(), &ok);
    if (!ok || cena < 0)
        return; // half-typed; the last valid price stands
    const TBoardDetails d = SetBoardPrice(*m_board, cena);
    m_cenaHruba->setText(PriceText(d.CenaHruba));
    m_cenaCista->setText(PriceText(d.CenaCista));
}

bool TFRMNarezovyPlan::SavePlan()
{
    TNarezovyPlan *plan = ChosenPlan();
    if (!plan || m_saved)
        return false;
    if (!m_complete)
        throw EKorvelError(QStringLiteral("Výpočet nedoběhl; neúplný plán nelze uložit."));
    if (!UI().AskYesNo(QStringLiteral("Při uložení se odečtou desky ze skladu a již nebude možné "
                                      "měnit nážezový plán. Opravdu si přejete uložit ?")))
        return false;
    {
        TBusyScope busy;
        try {
            TPlanStore(m_dm.ADOConnectionZakazka())
                .Save(*plan,
                    m_rbProcento->isChecked() ? TZbytekMode::Procenta : TZbytekMode::Milimetry,
                    Number(m_procento, 5));
        } catch (const EKorvelError &e) {
            const QString advice = PlanSaveAdvice(e);
            UI().ShowError(
                QStringLiteral("Nářezový plán se nepodařilo uložit: %1\nSklad ani "
                               "zakázky se nezměnily.%2")
                    .arg(e.message(), advice.isEmpty() ? QString() : QLatin1Char('\n') + advice));
            return false;
        }
    }
    m_saved = true;
    UpdateActions();
    // The orders window marks the cut parts, the stock window shows what is left.
    m_dm.SkladRefresh();
    m_dm.ZakazkaRefresh();
    m_dm.ZakazkaDilecRefresh();
    return true;
}

void TFRMNarezovyPlan::UpdateActions()
{
    const TPartRow *row = SelectedPartRow();
    TPlanWindowState state;
    state.Saved = m_saved;
    state.HasPlan = ChosenPlan() != nullptr;
    state.PlanComplete = m_complete;
    state.BoardShown = m_board != nullptr;
    state.PartSelected = row != nullptr;
    state.HandPartSelected = row && row->Uzivatelsky;
    const TPlanWindowActions a = PlanWindowActions(state);
    m_tabs->setTabEnabled(0, a.VyberDilcuTab);
    m_tabs->setTabEnabled(1, a.ParametryTab);
    m_ulozit->setEnabled(a.Ulozit);
    m_planChooser->setEnabled(a.PlanChooser);
    for (QAction *out : {m_tiskSoupis, m_tiskPlan, m_tiskStitky, m_tiskDxf})
        out->setEnabled(a.Outputs);
    m_tiskRezy->setEnabled(a.SeznamRezu);
    m_novy->setEnabled(a.NovyDilec);
    m_smazat->setEnabled(a.SmazatDilec);
    for (QWidget *w : std::initializer_list<QWidget *>{m_delka, m_sirka, m_tloustka, m_dekor})
        SetControlEnabled(w, a.DilecDetails);
    for (QLineEdit *e : m_boardEdits)
        SetControlEnabled(e, a.DeskaDetails);
    m_cena->setReadOnly(!a.CenaEditable);
}
