// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmKorpusNovyWithDB.h"

#include "base/uGuardedSlot.h"
#include "base/uPaths.h"
#include "data/uDMDatabase.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uQueryDataset.h"
#include "orders/uKorpusKatalog.h"
#include "widgets/uCalcEdit.h"
#include "widgets/uDBGrid.h"
#include "widgets/uWidgetProcs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Picks a carcass from a catalogue with its number, decor, count and outer sizes, or shows those
// of an order carcass for editing. The constructor sets up add mode and loads entry 0;
// SetEditMode() then changes that state. The current row fills sizes and number through
// KorpusChanged(), while a typed number moves the current row through EvCisloTyped(). The flags
// m_locating and m_settingText separate these two directions. done() notes the row's key before
// closing the list, and Result() gathers the fields.
TCalcEdit *RozmerEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TCalcEdit(TCalcFormat::TwoDecimals, parent);
    edit->setObjectName(name);
    edit->SetValue(1);
    return edit;
}

} // namespace

TFRMKorpusNovyWithDB::TFRMKorpusNovyWithDB(TDMDatabase &dm, QWidget *parent)
    : TFRMNovyDialog(
        QStringLiteral("FRMKorpusNovyWithDB"), QStringLiteral("Přidat nový korpus"), parent)
    , m_dm(dm)
    , m_katalog(new TKorpusKatalog(dm, this))
{
    resize(620, 520);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_cbDatabaze = new QComboBox(this);
    m_cbDatabaze->setObjectName(QStringLiteral("cbDatabaze"));
    form->addRow(QStringLiteral("Výběr databáze :"), m_cbDatabaze);
    m_cbEvCislo = AddEvCisloRow(form);
    m_cbDekor = AddDekorRow(form);
    m_edPocet = new QSpinBox(this);
    m_edPocet->setObjectName(QStringLiteral("edPocet"));
    // 0 can be typed so that the check on OK names it.
    m_edPocet->setRange(0, 9999);
    m_edPocet->setValue(1);
    form->addRow(QStringLiteral("Počet korpusů :"), m_edPocet);
    layout->addLayout(form);

    auto *group = new QGroupBox(QStringLiteral(" Rozměry korpusu "), this);
    group->setObjectName(QStringLiteral("gbRozmery"));
    auto *rozmery = new QFormLayout(group);
    m_edSirka = RozmerEdit(group, QStringLiteral("edSirka"));
    m_edVyska = RozmerEdit(group, QStringLiteral("edVyska"));
    m_edHloubka = RozmerEdit(group, QStringLiteral("edHloubka"));
    rozmery->addRow(QStringLiteral("Šířka :"), m_edSirka);
    rozmery->addRow(QStringLiteral("Výška :"), m_edVyska);
    rozmery->addRow(QStringLiteral("Hloubka :"), m_edHloubka);
    m_lblSVH = NewLink(QStringLiteral("lblSVH"),
        QStringLiteral("Pro editaci šířky / výšky / hloubky použijte následující odkaz"));
    rozmery->addRow(m_lblSVH);
    layout->addWidget(group);

    m_grid = new TDBGrid(QStringLiteral("DBKorpus"), this);
    m_grid->SetRowSelect(true);
    m_grid->SetTitleButtons(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new TDatasetModel(&m_katalog->Korpusy(), this);
    m_model->SetColumns({QStringLiteral("EvCislo"), QStringLiteral("Sirka"),
        QStringLiteral("Vyska"), QStringLiteral("Hloubka"), QStringLiteral("Popis")});
    m_grid->setModel(m_model);
    // Must follow setModel(), which replaces the grid's selection model.
    m_model->SetSelectionModel(m_grid->selectionModel());
    m_grid->FitColumnsToWidth(true);
    layout->addWidget(m_grid, 1);
    AddButtons(layout);

    TQueryDataset &korpusy = m_katalog->Korpusy();
    const auto follow = [this] { KorpusChanged(); };
    ConnectGuarded(&korpusy, &TDataset::AfterScroll, this, follow);
    ConnectGuarded(&korpusy, &TDataset::RowsReset, this, follow);
    // Closing is followed too, so that the size fields become read-only once no row stands behind
    // them.
    ConnectGuarded(&korpusy, &TDataset::AfterClose, this, follow);
    ConnectGuarded(m_model, &TDatasetModel::CalcError, this,
        [](const QString &message) { UI().ShowError(message); });
    ConnectGuarded(m_grid, &TDBGrid::TitleClicked, this,
        [this](int column) { SortGridByColumn(m_grid, column); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    // Typing and picking from the drop-down arrive as two different signals; both lead to the same
    // search.
    ConnectGuarded(m_cbEvCislo->lineEdit(), &QLineEdit::textEdited, this,
        [this](const QString &text) { EvCisloTyped(text); });
    ConnectGuarded(m_cbEvCislo, &QComboBox::textActivated, this,
        [this](const QString &text) { EvCisloTyped(text); });
    connect(m_lblSVH, &QLabel::linkActivated, this, [this] { CloseForRozmery(); });

    // Add mode.
    SetEvCisloText(QString());
    // The size link stays off while adding; SetEditMode() turns it on, where the size fields
    // themselves are disabled.
    m_lblSVH->setEnabled(false);
    FillDekorCombo(m_cbDekor);
    m_cbDekor->setCurrentIndex(-1);
    FillDatabaseCombo(m_cbDatabaze);
    m_cbDatabaze->setCurrentIndex(0);
    RunShowingErrors([this] {
        LoadDatabase(0);
        return true;
    });
    // Connected after setCurrentIndex(0) and the first load, so the initial entry is not loaded a
    // second time.
    ConnectGuarded(m_cbDatabaze, &QComboBox::currentIndexChanged, this,
        [this](int index) { LoadDatabase(index); });
}

TFRMKorpusNovyWithDB::~TFRMKorpusNovyWithDB()
{
    // The grid lets go of the rows before the list closes its connection.
    m_grid->setModel(nullptr);
}

void TFRMKorpusNovyWithDB::LoadDatabase(int index)
{
    const QString name = index > 0 ? m_cbDatabaze->itemText(index) : QString();
    m_katalog->Load(name);
    // clear() and addItems() change the edit text, so it is kept and put back. If the new list has
    // rows, KorpusChanged() then replaces it with the current carcass's number; it survives only
    // with an empty list.
    const QString typed = m_cbEvCislo->currentText();
    m_settingText = true;
    m_cbEvCislo->clear();
    m_cbEvCislo->addItems(m_katalog->ArconEvCisla());
    m_cbEvCislo->setEditText(typed);
    m_settingText = false;
    KorpusChanged();
}

// With no row the sizes become read-only but keep their values. Result() can therefore still
// return them after done() has closed the list.
void TFRMKorpusNovyWithDB::KorpusChanged()
{
    const bool empty = !m_katalog->IsOpen() || m_katalog->Korpusy().IsEmpty();
    for (TCalcEdit *edit : {m_edSirka, m_edVyska, m_edHloubka})
        edit->setReadOnly(empty);
    if (empty)
        return;
    TQueryDataset &korpusy = m_katalog->Korpusy();
    m_edSirka->SetValue(korpusy.AsFloat(QStringLiteral("Sirka")));
    m_edVyska->SetValue(korpusy.AsFloat(QStringLiteral("Vyska")));
    m_edHloubka->SetValue(korpusy.AsFloat(QStringLiteral("Hloubka")));
    // During a search the row moves because of what the user is typing; writing the found
    // carcass's number back would replace the text under the cursor.
    if (!m_locating)
        SetEvCisloText(m_katalog->EvCisloText());
}

void TFRMKorpusNovyWithDB::EvCisloTyped(const QString &text)
{
    // An emptied box leaves the current row where it is.
    if (m_settingText || text.isEmpty())
        return;
    m_locating = true;
    try {
        m_katalog->LocateArcon(text);
    } catch (...) {
        // The flag must be reset on failure as well: left set, it would stop the number from
        // following the rows. The exception goes on to the guarded slot.
        m_locating = false;
        throw;
    }
    m_locating = false;
}

void TFRMKorpusNovyWithDB::SetEvCisloText(const QString &text)
{
    m_settingText = true;
    m_cbEvCislo->setEditText(text);
    m_settingText = false;
}

// Call it after construction, which has already loaded entry 0. The order of steps matters:
// catalogue first, then the order's values, then the locking of controls.
void TFRMKorpusNovyWithDB::SetEditMode(const TKorpusNovyResult &current)
{
    const int entry = KatalogSeznamIndex(current.Databaze, GetDatabaseAliases(), m_dm.KorpusPath());
    {
        // Keeps the change of entry from loading through the connected handler; the load is done
        // once, below.
        const QSignalBlocker blocker(m_cbDatabaze);
        m_cbDatabaze->setCurrentIndex(entry);
    }
    // Only the carcass's own catalogue may show a row: the same key in
    // another catalogue is an unrelated carcass.
    RunShowingErrors([this, entry, &current] {
        // A negative entry leaves no database chosen and closes the list. Entry 0 needs no step,
        // being loaded since the constructor, while entry 2, for example, is loaded by
        // LoadDatabase(2).
        if (entry < 0)
            m_katalog->Close();
        else if (entry > 0)
            LoadDatabase(entry);
        if (m_katalog->IsOpen() && !m_katalog->Korpusy().LocateKey(current.IdKorpus))
            m_katalog->Close();
        return true;
    });
    // Set after the catalogue work, because loading and locating run KorpusChanged(), which fills
    // in the catalogue's sizes and number. The values stored in the order must win.
    m_edSirka->SetValue(current.Sirka);
    m_edVyska->SetValue(current.Vyska);
    m_edHloubka->SetValue(current.Hloubka);
    m_edPocet->setValue(current.Pocet);
    SetEvCisloText(current.EvCislo);
    SelectIgnoringCase(m_cbDekor, current.Dekor);
    // Decor and evidence number are left out and stay editable. The list type is spelled out
    // because the pointers are of different widget classes and no common type could be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_cbDatabaze, m_grid, m_edSirka, m_edVyska, m_edHloubka, m_edPocet})
        SetControlEnabled(control, false);
    m_lblSVH->setEnabled(true);
}

TKorpusNovyResult TFRMKorpusNovyWithDB::Result() const
{
    TKorpusNovyResult result;
    result.EvCislo = m_cbEvCislo->currentText();
    result.Dekor = m_cbDekor->currentText();
    result.Pocet = m_edPocet->value();
    result.Sirka = m_edSirka->Value();
    result.Vyska = m_edVyska->Value();
    result.Hloubka = m_edHloubka->Value();
    // Entry 0 and no selection both give an empty name.
    result.Databaze = m_cbDatabaze->currentIndex() > 0 ? m_cbDatabaze->currentText() : QString();
    // Stays 0 until done() has run with Accepted, so CheckOk() sees it before it is filled.
    result.IdKorpus = m_idKorpus;
    return result;
}

TDialogCheck TFRMKorpusNovyWithDB::CheckOk() const
{
    const TKorpusNovyResult result = Result();
    if (TDialogCheck failed = KorpusNovyCheck(result))
        return failed;
    // Sizes are checked only where the user can change them: not in edit mode, which disables the
    // fields, nor without a row, which makes them read-only. Testing the width is enough, since
    // all three fields are switched together.
    if (m_edSirka->isEnabled() && !m_edSirka->isReadOnly())
        return KorpusRozmeryCheck(result);
    return std::nullopt;
}

void TFRMKorpusNovyWithDB::showEvent(QShowEvent *event)
{
    TFRMNovyDialog::showEvent(event);
    m_cbDekor->setFocus();
}

void TFRMKorpusNovyWithDB::done(int result)
{
    // The key has to be read before Close(), while the list still has its current row.
    if (result == QDialog::Accepted)
        m_idKorpus = m_katalog->CurrentIdKorpus();
    m_grid->setModel(nullptr);
    m_katalog->Close();
    TFRMNovyDialog::done(result);
}
