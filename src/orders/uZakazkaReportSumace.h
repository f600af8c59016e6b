// SPDX-License-Identifier: GPL-3.0-or-later
// The three summaries of an order report: areas by thickness and decor,
// banding lengths by banding, and identical parts counted together.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class THTMLReport;

struct TSumaceBanding
{
    int idOlepeni = 0;
    QString popis;
    double tloustka = 0;
    double sirka = 0;
    double delka = 0; // mm banded with it on the part
};

// One part as the summaries see it.
struct TSumaceDilecInput
{
    double sirkaCalc = 0, delkaCalc = 0, tloustka = 0;
    QString dekor, olepeni, material, evCislo;
    QByteArray shape; // empty: no shape
    int idZakazkaKorpusDilce = 0, idZakazkaKorpus = 0;
    double plocha = 0; // mm2 of the shape
    std::vector<TSumaceBanding> bandings; // in the part's banding order
};

struct TSumaceDilecRow
{
    double Sirka = 0, Delka = 0, Tloustka = 0;
    QString Dekor;
    int Pocet = 0;
    QString Olepeni, Material, EvCislo;
    QByteArray Shape;
    int IdZakazkaKorpusDilce = 0, IdZakazkaKorpus = 0;
};

struct TSumacePlochRow
{
    double Tloustka = 0;
    QString Dekor;
    double PlochaCista = 0, PlochaHruba = 0; // m2, not rounded
};

struct TSumaceObvoduRow
{
    QString Typ;
    double Tloustka = 0, Sirka = 0;
    double Obvod = 0; // m, not rounded
    QString Barva;
};

class TZakazkaSumace
{
public:
    // The banding colour lines "name;IdOlepeni;…" (OlepeniBarvyList).
    explicit TZakazkaSumace(QStringList barvy = {});

    void Add(const TSumaceDilecInput &dilec);

    // Sorted as the report writes them.
    std::vector<TSumacePlochRow> Plochy() const;
    std::vector<TSumaceObvoduRow> Obvody() const;
    std::vector<TSumaceDilecRow> Dilce() const;

    // The three tables, each closed with EndTableHr.
    void Write(THTMLReport &report) const;

private:
    void AddDilec(const TSumaceDilecInput &dilec);
    void AddPlocha(const TSumaceDilecInput &dilec);
    void AddBanding(const TSumaceBanding &banding);
    QString BarvaOf(int idOlepeni) const;

    QStringList m_barvy;
    std::vector<TSumaceDilecRow> m_dilce;
    std::vector<TSumacePlochRow> m_plochy;
    std::vector<TSumaceObvoduRow> m_obvody;
};
