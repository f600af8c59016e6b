// SPDX-License-Identifier: GPL-3.0-or-later
// A listing of orders, sheets, carcasses and parts with every number the
// orders window shows, read through a private TZakazkaData, so a script and
// the window agree. Text for people and JSON for programs.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

class TZakazkaData;

struct TListingDilec
{
    int Id = 0;
    QString EvCislo;
    QString Typ;
    QString Dekor;
    QString Material;
    QString Popis;
    bool Uzivatelsky = false;
    double Delka = 0; // stored
    double Sirka = 0;
    double Tloustka = 0;
    double DelkaCalc = 0; // effective
    double SirkaCalc = 0;
    double Olepeni = 0; // mm
    int NP = 0; // cutting-plan rows
};

struct TListingKorpus
{
    int Id = 0;
    QString EvCislo;
    QString Typ;
    QString Popis;
    QString Dekor;
    QString DbKorpus; // empty for a node
    bool Uzel = false;
    double Sirka = 0; // 0 for a node
    double Vyska = 0;
    double Hloubka = 0;
    double Olepeni = 0; // mm
    bool Hotova = false;
    std::vector<TListingDilec> Dilce;
};

struct TListingList
{
    int Id = 0;
    QString Nazev;
    QDateTime Datum;
    int PocetKorpusu = 0;
    bool Hotova = false;
    std::vector<TListingKorpus> Korpusy;
};

struct TListingZakazka
{
    int Id = 0;
    QString Nazev;
    QDateTime Datum;
    QString Popis;
    bool Hotova = false;
    std::vector<TListingList> Listy;
};

struct TListingFilter
{
    int idZakazka = 0; // 0: every order
    int idZakazkaList = 0; // 0: every sheet
};

// Walks the datasets (opening them, the parts too). A filter key that names
// no row raises EKorvelError with a Czech message, as does a sheet that is
// not in the order asked for or a calculated field that failed.
std::vector<TListingZakazka> ReadZakazkaListing(TZakazkaData &data, const TListingFilter &filter);

QStringList ListingText(const std::vector<TListingZakazka> &listing);
QJsonObject ListingJson(const std::vector<TListingZakazka> &listing);
