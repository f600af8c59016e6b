// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmDilceNovy.h"

#include "base/uGuardedSlot.h"
#include "data/uDMDatabase.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uQueryDataset.h"
#include "orders/uDilceKatalog.h"
#include "widgets/uCalcEdit.h"
#include "widgets/uDBGrid.h"
#include "widgets/uWidgetProcs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Lets the user pick a part from a catalogue, or in edit mode change the values of an existing
// one. LoadDatabase() opens a catalogue, and signals of its dataset drive DilecChanged(), which
// copies the current row's sizes into the number fields. On OK the inherited accept() runs
// CheckOk() over Result(), then done() notes the row's key and closes the catalogue. Edit mode
// does not load a catalogue, and its values come from SetEditValues().
constexpr int kTypRow = 0;
// Both constants are positions in m_form and follow the order of addRow() calls in
// BuildControls(): Typ 0, count 1, database 2, the three sizes 3 to 5, decor 6. A row inserted
// above one of them shifts it, and the wrong row would be hidden.
constexpr int kDekorRow = 6;

TCalcEdit *RozmerEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TCalcEdit(TCalcFormat::TwoDecimals, parent);
    edit->setObjectName(name);
    edit->SetValue(1);
    return edit;
}

// Either condition is enough: mode 0 with `uzel` true still gives SOrientaci. The constructor uses
// the same condition for `volny`, so the catalogue mode and the editable fields change together.
TDilceKatalogMode KatalogMode(int mode, bool uzel)
{
    return mode == 1 || uzel ? TDilceKatalogMode::SOrientaci : TDilceKatalogMode::BezOrientace;
}

// A null size counts as 0, the same value DilecChanged() shows when there is no row.
double SizeOf(const TQueryDataset &dilce, const char *field)
{
    const QString name = QLatin1String(field);
    return dilce.IsNull(name) ? 0.0 : dilce.AsFloat(name);
}

} // namespace

TFRMDilceNovy::TFRMDilceNovy(TDMDatabase &dm, int mode, bool uzel, bool edit, QWidget *parent)
    : TFRMNovyDialog(QStringLiteral("FRMDilceNovy"), QStringLiteral("Výběr dílce"), parent)
    , m_dm(dm)
    , m_mode(mode)
    , m_uzel(uzel)
    , m_edit(edit)
    , m_katalog(new TDilceKatalog(dm, KatalogMode(mode, uzel), this))
{
    resize(640, 540);
    BuildControls();
    FillDekorCombo(m_cbDekor);
    m_cbDekor->setCurrentIndex(-1);
    FillDatabaseCombo(m_cbDatabaze);
    const QSignalBlocker blocker(m_cbDatabaze);
    // Entry 0 is special: LoadDatabase() and Result() turn it into an empty name instead of using
    // its text.
    m_cbDatabaze->setCurrentIndex(0);
    // Edit mode ends here, before the first load and before the database box is connected. Sizes
    // can be typed only for a node's part; for other parts they are locked and the link lblDST is
    // offered instead.
    if (edit) {
        SetControlEnabled(m_edPocet, false);
        ShowTypRow(false);
        SetControlEnabled(m_cbDatabaze, false);
        SetControlEnabled(m_grid, false);
        ShowDekorRow(true);
        for (TCalcEdit *size : {m_edDelka, m_edSirka, m_edTloustka})
            SetControlEnabled(size, uzel);
        m_lblDST->setVisible(!uzel);
        m_lblDST->setEnabled(!uzel);
        return;
    }
    // With `volny` the user enters sizes and decor and the kind row is hidden. Otherwise, as with
    // mode 0 and no node, the kind is chosen and the disabled size fields only mirror the current
    // row.
    const bool volny = mode == 1 || uzel;
    ShowTypRow(!volny);
    for (TCalcEdit *size : {m_edDelka, m_edSirka, m_edTloustka})
        SetControlEnabled(size, volny);
    ShowDekorRow(volny);
    m_lblDST->setVisible(false);
    RunShowingErrors([this] {
        LoadDatabase(0);
        return true;
    });
    // Connected after the first load, so only a later change of the box loads a catalogue from
    // here.
    ConnectGuarded(m_cbDatabaze, &QComboBox::currentIndexChanged, this,
        [this](int index) { LoadDatabase(index); });
}

TFRMDilceNovy::~TFRMDilceNovy()
{
    // Child objects are deleted only after this body, so the grid drops its model while grid,
    // model and catalogue all still exist. This also covers a dialog destroyed without passing
    // through done().
    m_grid->setModel(nullptr);
}

void TFRMDilceNovy::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_cbTyp = new QComboBox(this);
    m_cbTyp->setObjectName(QStringLiteral("DBDilceTyp"));
    m_cbTyp->setMaxVisibleItems(15);
    m_form->addRow(QStringLiteral("Typ :"), m_cbTyp);
    m_edPocet = new QSpinBox(this);
    m_edPocet->setObjectName(QStringLiteral("edPocet"));
    // 0 can be typed so that the check on OK names it.
    m_edPocet->setRange(0, 9999);
    m_edPocet->setValue(1);
    m_form->addRow(QStringLiteral("Počet v jednom korpusu:"), m_edPocet);
    m_cbDatabaze = new QComboBox(this);
    m_cbDatabaze->setObjectName(QStringLiteral("cbDatabaze"));
    m_form->addRow(QStringLiteral("Výběr databáze :"), m_cbDatabaze);
    m_edDelka = RozmerEdit(this, QStringLiteral("edDelka"));
    m_form->addRow(QStringLiteral("Délka (mm) - směr let"), m_edDelka);
    m_edSirka = RozmerEdit(this, QStringLiteral("edSirka"));
    m_form->addRow(QStringLiteral("Šířka (mm)"), m_edSirka);
    m_edTloustka = RozmerEdit(this, QStringLiteral("edTloustka"));
    m_form->addRow(QStringLiteral("Tloušťka (mm)"), m_edTloustka);
    m_cbDekor = AddDekorRow(m_form);
    m_lblDST = NewLink(QStringLiteral("lblDST"),
        QStringLiteral("Pro editaci délky / šířky / tloušťky použijte následující odkaz"));
    m_form->addRow(m_lblDST);
    layout->addLayout(m_form);

    m_grid = new TDBGrid(QStringLiteral("DBGDilce"), this);
    m_grid->SetRowSelect(true);
    m_grid->SetTitleButtons(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new TDatasetModel(&m_katalog->Dilce(), this);
    m_model->SetColumns(
        {QStringLiteral("EvCislo"), QStringLiteral("Material"), QStringLiteral("Delka"),
            QStringLiteral("Sirka"), QStringLiteral("Tloustka"), QStringLiteral("Popis")});
    m_grid->setModel(m_model);
    // setModel() gives the grid a new selection model, so this hand-over must come after it.
    m_model->SetSelectionModel(m_grid->selectionModel());
    m_grid->FitColumnsToWidth(true);
    layout->addWidget(m_grid, 1);
    AddButtons(layout);

    TQueryDataset &dilce = m_katalog->Dilce();
    // The current part changes both when the cursor moves and when the rows are replaced, so both
    // signals refresh the sizes.
    ConnectGuarded(&dilce, &TDataset::AfterScroll, this, [this] { DilecChanged(); });
    ConnectGuarded(&dilce, &TDataset::RowsReset, this, [this] { DilecChanged(); });
    ConnectGuarded(m_grid, &TDBGrid::TitleClicked, this,
        [this](int column) { SortGridByColumn(m_grid, column); });
    // Goes through accept(), so a double-click is checked just as OK is.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    connect(m_cbTyp, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_typ = index < 0 ? QString() : m_cbTyp->itemData(index).toString(); });
    connect(m_lblDST, &QLabel::linkActivated, this, [this] { CloseForRozmery(); });
}

void TFRMDilceNovy::ShowTypRow(bool visible)
{
    m_form->setRowVisible(kTypRow, visible);
}

void TFRMDilceNovy::ShowDekorRow(bool visible)
{
    m_form->setRowVisible(kDekorRow, visible);
}

// Index 0, or -1 for no choice, loads with an empty name. The kinds are refilled because they
// belong to the loaded catalogue, and the explicit DilecChanged() brings the sizes in line
// whichever signals the load sent.
void TFRMDilceNovy::LoadDatabase(int index)
{
    const QString name = index > 0 ? m_cbDatabaze->itemText(index) : QString();
    m_katalog->Load(name);
    FillTypy();
    DilecChanged();
}

void TFRMDilceNovy::FillTypy()
{
    const QSignalBlocker blocker(m_cbTyp);
    m_cbTyp->clear();
    for (const TDilceTypPolozka &typ : m_katalog->Typy())
        m_cbTyp->addItem(QStringLiteral("%1 - %2").arg(typ.Kod, typ.Popis), typ.Kod);
    // A new list has nothing chosen: the kind of another catalogue is not this one's.
    m_cbTyp->setCurrentIndex(-1);
    // The blocker above also silences the handler that keeps m_typ in step with the box, so the
    // code is cleared by hand; otherwise Result() would still report the kind chosen in the
    // previous catalogue.
    m_typ.clear();
}

void TFRMDilceNovy::DilecChanged()
{
    // Closing the list on the way out leaves the entered sizes alone.
    if (m_edit || m_closing)
        return;
    // Zeroed first so that a closed or empty list does not leave the sizes of the previous part in
    // the fields.
    for (TCalcEdit *size : {m_edDelka, m_edSirka, m_edTloustka})
        size->SetValue(0);
    if (!m_katalog->IsOpen() || m_katalog->Dilce().IsEmpty())
        return;
    const TQueryDataset &dilce = m_katalog->Dilce();
    m_edDelka->SetValue(SizeOf(dilce, "Delka"));
    m_edSirka->SetValue(SizeOf(dilce, "Sirka"));
    m_edTloustka->SetValue(SizeOf(dilce, "Tloustka"));
}

// Meant for a dialog built with `edit` true: in the other modes the next row change runs
// DilecChanged() and overwrites these sizes. A decor missing from the list leaves nothing chosen,
// which Result() returns as an empty string.
void TFRMDilceNovy::SetEditValues(const TDilecNovyResult &current)
{
    SelectIgnoringCase(m_cbDekor, current.Dekor);
    m_edDelka->SetValue(current.Delka);
    m_edSirka->SetValue(current.Sirka);
    m_edTloustka->SetValue(current.Tloustka);
}

// IdDilce and EvCislo are filled only by an accepted done(). CheckOk() calls this earlier, while
// they still hold 0 and an empty string, so a check must not rely on them.
TDilecNovyResult TFRMDilceNovy::Result() const
{
    TDilecNovyResult result;
    result.Pocet = m_edPocet->value();
    result.Databaze = m_cbDatabaze->currentIndex() > 0 ? m_cbDatabaze->currentText() : QString();
    result.Dekor = m_cbDekor->currentIndex() < 0 ? QString() : m_cbDekor->currentText();
    result.Delka = m_edDelka->Value();
    result.Sirka = m_edSirka->Value();
    result.Tloustka = m_edTloustka->Value();
    result.IdDilce = m_idDilce;
    result.EvCislo = m_evCislo;
    result.Typ = m_typ;
    return result;
}

TDialogCheck TFRMDilceNovy::CheckOk() const
{
    return DilecNovyCheck(DilecCheckSet(m_edit, m_mode, m_uzel), Result());
}

void TFRMDilceNovy::showEvent(QShowEvent *event)
{
    TFRMNovyDialog::showEvent(event);
    // Asks the form whether the row is shown, so the focus is left alone in the modes that hide
    // the kind.
    if (m_form->isRowVisible(kTypRow) && m_cbTyp->isEnabled())
        m_cbTyp->setFocus();
}

void TFRMDilceNovy::done(int result)
{
    if (result == QDialog::Accepted) {
        // Read before the catalogue is closed below, while its current row is still the chosen
        // one. Cancel and the size link skip this.
        m_idDilce = m_katalog->CurrentIdDilce();
        m_evCislo = m_katalog->CurrentEvCislo();
    }
    // Must precede the two calls below: their signals could reach DilecChanged(), which would zero
    // the sizes a caller reads from Result() after the dialog has closed.
    m_closing = true;
    m_grid->setModel(nullptr);
    m_katalog->Close();
    TFRMNovyDialog::done(result);
}
