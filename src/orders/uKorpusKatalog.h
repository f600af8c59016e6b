// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue carcasses the carcass dialog offers, from the open catalogue
// or another registered one: every carcass with the ArCon number the converter
// table maps to it, its outer dimensions calculated by that catalogue's own
// parts (shifts re-derived there are stored in that same catalogue), and the
// converter's ArCon numbers for the evidence-number box.
#pragma once

#include "uKatalogZdroj.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

class TDMDatabase;
class TQueryDataset;

QString KorpusKatalogSql();
QString PrevodnikArconSql();
// The ArCon numbers of a catalogue's converter table, ordered, empty ones left
// out; `rows` (if given) gets the number of converter rows. Raises EKorvelError.
QStringList PrevodnikArconEvCisla(const QSqlDatabase &catalogue, int *rows = nullptr);

class TKorpusKatalog : public QObject
{
    Q_OBJECT
public:
    explicit TKorpusKatalog(TDMDatabase &dm, QObject *parent = nullptr);
    ~TKorpusKatalog() override;

    // Calculated fields Sirka, Vyska, Hloubka; sorted by EvCislo.
    TQueryDataset &Korpusy() const { return *m_korpusy; }
    const QStringList &ArconEvCisla() const { return m_arcon; }
    bool PrevodnikEmpty() const { return m_prevodnikRows == 0; }

    // Loads a database of the list (empty: the open catalogue). A missing file
    // is shown as a warning, a failure as an error; both leave the list closed
    // and give false.
    bool Load(const QString &name);
    void Close();
    bool IsOpen() const;

    // The evidence number the current row suggests; empty without a row.
    QString EvCisloText() const;
    // Moves to the first carcass whose ArCon number is exactly `arcon`.
    bool LocateArcon(const QString &arcon);
    // idKorpus of the current row; 0 when the list is closed or empty.
    int CurrentIdKorpus() const;

private:
    void Calculate(class TDataset &dataset);
    void ReadPrevodnik();

    TDMDatabase &m_dm;
    TKatalogZdroj m_zdroj;
    TQueryDataset *m_korpusy;
    QStringList m_arcon;
    int m_prevodnikRows = 0;
};
