// SPDX-License-Identifier: GPL-3.0-or-later
// The first phase of a kitchen import: reads the whole file and resolves it
// into a plan against the open catalogue and the target sheet. Writes nothing.
#pragma once

#include "uKitchenPlan.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

class TDMDatabase;

class TKitchenReader
{
public:
    // Raises EKorvelError when the sheet does not exist.
    TKitchenReader(const TDMDatabase &dm, TKitchenFormat format, int idZakazkaList);

    TKitchenImportPlan Read(const QByteArray &content) const;
    // Raises EKorvelError when the file cannot be read.
    TKitchenImportPlan ReadFile(const QString &fileName) const;

    // The node every shelf of one ArCon run goes into.
    static TKitchenUzel PoliceUzel();

private:
    struct TFound
    {
        int idKorpus;
        QString evCislo;
        int parts;
        bool posun;
    };

    void ReadArconLine(TKitchenImportPlan &plan, int line, const QStringList &fields) const;
    void ReadCabinetLine(TKitchenImportPlan &plan, int line, const QStringList &fields) const;
    void AddArconCarcasses(TKitchenImportPlan &plan, const TKitchenKorpus &wanted) const;
    void AddShelf(TKitchenImportPlan &plan, const TKitchenDilec &dilec) const;
    void AddCabinetPart(
        TKitchenImportPlan &plan, TKitchenUzel uzel, const TKitchenDilec &dilec) const;
    std::vector<TFound> CatalogueCarcasses(const QString &evCislo) const;
    // Empty, or why the carcass will not take the file's size.
    QString FixedSizeProblem(const TFound &carcass, const TKitchenKorpus &wanted) const;
    QStringList ConverterTargets(const QString &arconEvCislo) const;
    int ExistingNode(const TKitchenUzel &uzel) const;

    const TDMDatabase &m_dm;
    QSqlDatabase m_katalog;
    QSqlDatabase m_zakazky;
    TKitchenFormat m_format;
    int m_idZakazkaList;
};
