// SPDX-License-Identifier: GPL-3.0-or-later
// The four datasets of the orders window over the orders connection: orders
// (qZakazka), their sheets (qZakazkaList), the carcasses and nodes of the
// current sheet (qZakazkaKorpus) and the parts of the current carcass
// (qZakazkaKorpusDilce), chained master-detail by key, sorted, with their
// calculated fields (dimensions with the shifts stored back, banding totals,
// effective part sizes) and the cutting-plan completion of the listed rows,
// read once per reopen of a list.
//
// The window owns one; a report, an export, an import or a command makes
// its own, so it never moves the window's rows.
#pragma once

#include "uZakazkaActions.h"
#include "uZakazkaKontrola.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class TDMDatabase;
class TDataset;
class TDatasetField;
class TQueryDataset;

class TZakazkaData : public QObject
{
    Q_OBJECT

public:
    // The module must outlive this object.
    explicit TZakazkaData(TDMDatabase &dm, QObject *parent = nullptr);
    ~TZakazkaData() override;

    TQueryDataset &qZakazka() const { return *m_zakazka; }
    TQueryDataset &qZakazkaList() const { return *m_list; }
    TQueryDataset &qZakazkaKorpus() const { return *m_korpus; }
    TQueryDataset &qZakazkaKorpusDilce() const { return *m_dilce; }
    TDMDatabase &Database() const { return m_dm; }

    // Opens orders, sheets and carcasses; the parts open with OpenDilce (the
    // window's part list). Database errors raise EKorvelError.
    void Open();
    void Close();
    void OpenDilce();
    void CloseDilce();

    // Moves to a row by key; false leaves the cursor where it was.
    bool LocateZakazka(int idZakazka);
    bool LocateZakazkaList(int idZakazkaList);
    bool LocateKorpus(int idZakazkaKorpus);

    // Computes the banding totals of the current part and carcass again
    // (after a part was banded, deleted or copied), whether or not any shape
    // is shown; nothing for a list without a current row.
    void UpdateOlepeni();
    // Reads the current carcass's decor (its first part's) again after a part changed.
    void UpdateKorpusDekor();

    // The orders window's lists in the data module's refresh operations,
    // until this object goes. Only the window's own copy registers.
    void RegisterRefresh();

    // Completion in the cutting plan of a listed order, sheet or carcass; the
    // whole list is read once after each reopen (false on a database error).
    bool ZakazkaHotova(int idZakazka) const;
    bool ZakazkaListHotova(int idZakazkaList) const;
    bool ZakazkaKorpusHotova(int idZakazkaKorpus) const;

    // The values the marks of a drawn row depend on, and the mark of one cell.
    TKontrolaRow KontrolaRow(TKontrolaGrid grid, int row) const;
    TKontrolaStyle CellStyle(
        bool kontrola, TKontrolaGrid grid, int row, const TDatasetField &field) const;

    // The enabling rules' input from the datasets' states and the list mode.
    TZakazkaState State(TListMode mode) const;
    // Whether the current carcass row is a node (no catalogue behind it).
    bool KorpusIsUzel() const;

    // The last error of a calculated field (a database error), empty when
    // none since the last ClearCalcError; the field stays empty meanwhile.
    const QString &CalcError() const { return m_calcError; }
    void ClearCalcError() { m_calcError.clear(); }

    // The statements, for the record and the tests.
    static QString ZakazkaSql();
    static QString ZakazkaListSql();
    static QString ZakazkaKorpusSql();
    static QString ZakazkaKorpusDilceSql();

signals:
    // A calculated field could not be computed; the message is Czech.
    void CalcFailed(const QString &message);

private:
    void DefineDatasets();
    void DefineCalcFields();
    void ApplyLabels();
    void CalcKorpus(TDataset &dataset);
    void CalcDilec(TDataset &dataset);
    void ReportCalcError(const QString &message);
    static std::optional<int> CurrentKey(const TDataset &dataset);
    void Reopen(TDataset &dataset, int key);

    TDMDatabase &m_dm;
    std::unique_ptr<TQueryDataset> m_zakazka;
    std::unique_ptr<TQueryDataset> m_list;
    std::unique_ptr<TQueryDataset> m_korpus;
    std::unique_ptr<TQueryDataset> m_dilce;
    mutable std::optional<QSet<int>> m_zakazkaHotove;
    mutable std::optional<QSet<int>> m_listHotove;
    mutable std::optional<QSet<int>> m_korpusHotove;
    bool m_refreshRegistered = false;
    QString m_calcError;
};
