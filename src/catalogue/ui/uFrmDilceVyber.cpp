// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmDilceVyber.h"

#include "base/uGuardedSlot.h"
#include "catalogue/uKatalogDialogs.h"
#include "dataset/uMemoryTable.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlDialect.h"
#include "uListGrid.h"
#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"
#include "widgets/uDialogButtons.h"
#include "widgets/uLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user pick a catalogue part together with the kind it will have in the carcass. The kind
// lives in one appended row of an in-memory table to which the combo box is bound; when that field
// changes, DataChange leads to ReadDilce, which reruns the part query in an order chosen for the
// kind. Selected joins the current part with the kind, and accept uses it to decide whether OK
// counts as a choice. Choose wraps the dialog for callers that only want the result.
const QString kTyp = QStringLiteral("Typ");

} // namespace

TFRMDilceVyber::TFRMDilceVyber(const QSqlDatabase &katalog, const QString &typ, QWidget *parent)
    : QDialog(parent)
    , m_volba(new TMemoryTable(this))
    , m_typy(new TQueryDataset(katalog,
          QStringLiteral("select * from kd_DilceTyp order by ") + TextOrder(QStringLiteral("Kod")),
          this))
    , m_dilce(new TQueryDataset(katalog, this))
{
    setObjectName(QStringLiteral("FRMDilceVyber"));
    setWindowTitle(QStringLiteral("Výběr dílce"));
    resize(626, 612);
    setMinimumSize(300, 150);
    // Slightly see-through: 240 / 255 is an opacity of about 0.94.
    setWindowOpacity(240.0 / 255.0);

    m_typy->SetReadOnly(true);
    m_typy->Open();
    m_volba->AddField(kTyp, TFieldType::String, 1);
    m_volba->Open();
    m_volba->Append();
    m_volba->SetValue(kTyp, typ);

    m_dilce->SetUpdateTable(QStringLiteral("kd_Dilce"), QStringLiteral("idDilce"));
    m_dilce->SetReadOnly(true);
    // Called by hand because the DataChange handler is connected further down. ReadDilce asks
    // Typ(), so the scratch row must already hold the kind.
    ReadDilce();

    auto *typLabel = new QLabel(QStringLiteral("Typ :"), this);
    m_typCombo = new TDBLookupComboBox(QStringLiteral("cbTyp"), this);
    m_typCombo->setFixedWidth(300);
    m_typCombo->setMaxVisibleItems(15);
    m_typCombo->SetListSource(m_typy, QStringLiteral("Kod"), QStringLiteral("Popis"));
    m_typCombo->SetDataSource(m_volba, kTyp);
    typLabel->setBuddy(m_typCombo);
    ConnectGuarded(m_volba, &TDataset::DataChange, this, [this](const TDatasetField *field) {
        if (field && field->FieldName() == kTyp)
            ReadDilce();
    });

    auto *hint =
        new QLabel(QStringLiteral("Kliknutím na hlavičku tabulky provedete řazení záznamů"), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    QPalette hintPalette = hint->palette();
    hintPalette.setColor(QPalette::WindowText, LookColor(TLookColor::Hint));
    hint->setPalette(hintPalette);
    m_grid = MakeListGrid(
        QStringLiteral("DBGDilce"), m_dilce,
        {{"EvCislo", QStringLiteral("Evidenční číslo")}, {"Material", QStringLiteral("Materiál")},
            {"Delka", QStringLiteral("Délka (mm)")}, {"Sirka", QStringLiteral("Šířka (mm)")},
            {"Tloustka", QStringLiteral("Tloušťka (mm)")}, {"Olepeni", QStringLiteral("Olepení")},
            {"Popis", QStringLiteral("Popis")}},
        [this] { accept(); }, this);

    const TOkStorno okStorno = NewOkStorno(this);

    auto *typRow = new QHBoxLayout;
    typRow->addWidget(typLabel);
    typRow->addWidget(m_typCombo);
    typRow->addStretch();
    // The buttons keep their place at the bottom right whatever the size.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->addStretch();
    buttons->addWidget(okStorno.ok);
    buttons->addSpacing(13);
    buttons->addWidget(okStorno.storno);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(typRow);
    layout->addWidget(hint);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    m_grid->setFocus();
}

TFRMDilceVyber::~TFRMDilceVyber() = default;

QString TFRMDilceVyber::Typ() const
{
    return m_volba->AsString(kTyp);
}

void TFRMDilceVyber::SetTyp(const QString &typ)
{
    m_volba->SetValue(kTyp, typ);
}

void TFRMDilceVyber::ReadDilce()
{
    const QString orderBy = DilceVyberOrderBy(Typ());
    // The kind affects only the order. There is no where clause, so a part of any orientation can
    // still be picked.
    m_dilce->SetSql(QStringLiteral("SELECT * FROM kd_Dilce ORDER BY ") + orderBy);
    m_dilce->Open();
    // Set again after each Open, so the two decimals do not depend on field settings outliving a
    // new SQL text.
    for (const char *name : {"Delka", "Sirka", "Tloustka"})
        if (TDatasetField *field = m_dilce->FindField(QLatin1String(name)))
            field->SetDisplayDecimals(2);
}

// Needs a current row as well as a non-empty list. The kind comes from the scratch row, not from
// the part, so the same part can be taken once as D and once as B.
std::optional<TDilecVolba> TFRMDilceVyber::Selected() const
{
    if (m_dilce->IsEmpty() || m_dilce->CurrentRow() < 0)
        return std::nullopt;
    return TDilecVolba{m_dilce->AsInteger(QStringLiteral("idDilce")), Typ(),
        m_dilce->AsString(QStringLiteral("Olepeni"))};
}

// The grid's callback lands here too. The base method is named explicitly, since a plain accept()
// would call this one again without end.
void TFRMDilceVyber::accept()
{
    if (Selected())
        QDialog::accept();
    else
        reject();
}

std::optional<TDilecVolba> TFRMDilceVyber::Choose(
    QWidget *parent, const QSqlDatabase &katalog, const QString &typ)
{
    TFRMDilceVyber dialog(katalog, typ, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read while the dialog and its datasets still exist; the result holds its own values and
    // outlives them.
    return dialog.Selected();
}
