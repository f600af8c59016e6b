// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmPrevodnik.h"

#include "base/uGuardedSlot.h"
#include "data/uDMChanges.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "widgets/uDBGrid.h"

#include <QHeaderView>

TFRMPrevodnik::TFRMPrevodnik(TDMDatabase &database)
    : TFRMLookupEditor(QStringLiteral("FRMPrevodnik"), QStringLiteral("Převodník korpusů"))
    , m_database(database)
{
    const QSqlDatabase catalogue = m_database.ADOConnectionKorpus();
    m_evCisla = new TQueryDataset(
        catalogue, QStringLiteral("SELECT DISTINCT EvCislo FROM kd_Korpus"), this);
    m_evCisla->setObjectName(QStringLiteral("qKorpusEvCislo"));
    m_evCisla->Open();
    m_evCisla->SetSort(QStringLiteral("EvCislo"));

    OpenTable(catalogue,
        {QStringLiteral("kd_Prevodnik"), QStringLiteral("idPrevodnik"),
            QStringLiteral("KorpusEvCislo, ArconEvCislo"),
            {{QStringLiteral("KorpusEvCislo"), QStringLiteral("Korpus - evidenční číslo")},
                {QStringLiteral("ArconEvCislo"),
                    QStringLiteral("Kuchyň pro ArCon - sériové číslo")},
                {QStringLiteral("Poznamka"), QStringLiteral("Poznámka")}}});
    Grid()->SetColumnEditor(0, TColumnEditor::Combo([this] { return KorpusEvCisla(); }));
    Grid()->FitColumnsToWidth(false);
    Grid()->setColumnWidth(0, 200);
    Grid()->setColumnWidth(1, 200);
    Grid()->setColumnWidth(2, 500);
    Grid()->SetTabWrapsColumns(true);
    // A closed window keeps its designations closed; a destroyed one is disconnected.
    // A list that cannot be read again is reported here: the change that was
    // announced stays done, and the other windows still hear of it.
    ConnectGuarded(&m_database.Changes(), &TDMChanges::KorpusChanged, this, [this] {
        if (!m_evCisla->Active())
            return;
        m_evCisla->Refresh();
        m_evCisla->SetSort(QStringLiteral("EvCislo"));
        // Rows added elsewhere (an import) show up; a row being typed is left alone.
        if (Dataset()->State() == TDatasetState::Browse)
            Dataset()->Refresh();
    });
}

QStringList TFRMPrevodnik::KorpusEvCisla() const
{
    QStringList names;
    if (!m_evCisla->Active())
        return names;
    const TDatasetField &field = m_evCisla->FieldByName(QStringLiteral("EvCislo"));
    for (int row = 0; row < m_evCisla->RecordCount(); ++row) {
        const QString name = m_evCisla->RowValue(row, field).toString();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

void TFRMPrevodnik::CloseDatasets()
{
    TFRMLookupEditor::CloseDatasets();
    m_evCisla->Close();
}
