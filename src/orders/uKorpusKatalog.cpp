// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKorpusKatalog.h"

#include "base/uUserInterface.h"
#include "catalogue/uParametric.h"
#include "catalogue/uParametricDatasetRow.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlDialect.h"
#include "db/uSqlite.h"
#include "uZakazkaDialogRules.h"

#include <QSqlQuery>

// Lists the carcasses of one catalogue, each with one converter number and with outer sizes that
// are calculated, not stored. Load closes the previous list, points the query at the chosen
// source, reads the converter numbers and only then opens the list; Close lets go in the order
// list, source, converter numbers. The calculation takes its parts from m_zdroj, the same source
// that supplies the list's connection, so the two have to change together. The lookups on the
// current row answer empty, false or 0 while the list is closed.
QString KorpusKatalogSql()
{
    // The first converter entry by key: without an order the pick would be arbitrary.
    return QStringLiteral("SELECT *,\r\n"
                          "(SELECT ArconEvCislo FROM kd_Prevodnik WHERE kd_Korpus.EvCislo = "
                          "kd_Prevodnik.KorpusEvCislo"
                          " ORDER BY idPrevodnik LIMIT 1) AS ArconEvCislo\r\n"
                          "FROM kd_Korpus\r\n"
                          "ORDER BY ")
        + TextOrder(QStringLiteral("EvCislo"));
}

QString PrevodnikArconSql()
{
    return QStringLiteral("SELECT ArconEvCislo FROM kd_Prevodnik ORDER BY ")
        + TextOrder(QStringLiteral("ArconEvCislo"));
}

// Counts every converter row but collects only the non-empty numbers: rows holding "A1", "" and
// "B2" give two numbers and a count of 3. PrevodnikEmpty tests that count, so a converter with
// nothing but empty numbers still counts as filled.
QStringList PrevodnikArconEvCisla(const QSqlDatabase &catalogue, int *rows)
{
    QStringList numbers;
    int count = 0;
    QSqlQuery query = ExecSql(catalogue, PrevodnikArconSql());
    while (query.next()) {
        ++count;
        const QString arcon = query.value(0).toString();
        if (!arcon.isEmpty())
            numbers << arcon;
    }
    if (rows)
        *rows = count;
    return numbers;
}

TKorpusKatalog::TKorpusKatalog(TDMDatabase &dm, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
    , m_zdroj(dm)
    , m_korpusy(new TQueryDataset(dm.ADOConnectionKorpus(), KorpusKatalogSql(), this))
{
    m_korpusy->setObjectName(QStringLiteral("qKorpus"));
    m_korpusy->SetUpdateTable(QStringLiteral("kd_Korpus"), QStringLiteral("idKorpus"));
    m_korpusy->SetReadOnly(true);
    m_korpusy->AddCalcField(
        QStringLiteral("Sirka"), TFieldType::Float, QStringLiteral("Šířka (mm)"));
    m_korpusy->AddCalcField(
        QStringLiteral("Vyska"), TFieldType::Float, QStringLiteral("Výška (mm)"));
    m_korpusy->AddCalcField(
        QStringLiteral("Hloubka"), TFieldType::Float, QStringLiteral("Hloubka (mm)"));
    for (const char *size : {"Sirka", "Vyska", "Hloubka"})
        m_korpusy->FieldByName(QLatin1String(size)).SetDisplayDecimals(2);
    m_korpusy->SetCalcHandler([this](TDataset &dataset) { Calculate(dataset); });
}

TKorpusKatalog::~TKorpusKatalog()
{
    // The list is a QObject child, deleted only after the members are gone. Without this call it
    // would outlive m_zdroj while still using that source's connection.
    Close();
}

bool TKorpusKatalog::Load(const QString &name)
{
    Close();
    return LoadKatalogList(
        [&] {
            m_zdroj.Open(name);
            // Close left the list on the main catalogue connection, so it has to be switched
            // before Open runs the query.
            m_korpusy->SetDatabase(m_zdroj.Database());
            ReadPrevodnik();
            m_korpusy->Open();
            m_korpusy->FieldByName(QStringLiteral("EvCislo"))
                .SetDisplayLabel(QStringLiteral("Typ"));
            m_korpusy->SetSort(QStringLiteral("EvCislo"));
        },
        [this] { Close(); });
}

void TKorpusKatalog::Close()
{
    // The list lets go of the connection before the source closes it.
    m_korpusy->Close();
    m_korpusy->SetDatabase(m_dm.ADOConnectionKorpus());
    m_zdroj.Close();
    m_arcon.clear();
    m_prevodnikRows = 0;
}

bool TKorpusKatalog::IsOpen() const
{
    return m_korpusy->Active();
}

void TKorpusKatalog::ReadPrevodnik()
{
    m_arcon = PrevodnikArconEvCisla(m_zdroj.Database(), &m_prevodnikRows);
}

void TKorpusKatalog::Calculate(TDataset &dataset)
{
    TBusyScope busy;
    TDatasetParametricRow row(dataset);
    // The sizes come from the loaded catalogue's own parametric module, not from the main one.
    const TKorpusRozmery rozmery = m_zdroj.Parametric().KorpusCalcFields(row, false);
    dataset.SetValue(QStringLiteral("Sirka"), rozmery.Sirka);
    dataset.SetValue(QStringLiteral("Vyska"), rozmery.Vyska);
    dataset.SetValue(QStringLiteral("Hloubka"), rozmery.Hloubka);
}

QString TKorpusKatalog::EvCisloText() const
{
    if (!IsOpen() || m_korpusy->IsEmpty())
        return {};
    return KorpusEvCisloText(PrevodnikEmpty(), m_korpusy->AsString(QStringLiteral("EvCislo")),
        m_korpusy->Value(QStringLiteral("ArconEvCislo")));
}

bool TKorpusKatalog::LocateArcon(const QString &arcon)
{
    // An empty number never reaches Locate, so the current row stays where it is.
    return IsOpen() && !arcon.isEmpty() && m_korpusy->Locate(QStringLiteral("ArconEvCislo"), arcon);
}

int TKorpusKatalog::CurrentIdKorpus() const
{
    if (!IsOpen() || m_korpusy->IsEmpty())
        return 0;
    return m_korpusy->AsInteger(QStringLiteral("idKorpus"));
}
