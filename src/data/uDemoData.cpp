// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDemoData.h"

#include "uSqlite.h"
#include "uTransaction.h"

#include <QDate>
#include <vector>

namespace {

struct TDemoPart
{
    const char *typ;
    const char *evCislo;
    int orientace;
    double delka, sirka, tloustka;
    const char *olepeni;
    bool delkaPosun, sirkaPosun;
    int count;
};

struct TDemoCarcass
{
    const char *evCislo;
    const char *popis;
    double sirka, vyska, hloubka; // outer dimensions the parts give
    int vyskaPozice;              // top joint
    std::vector<TDemoPart> parts;
};

// Sides 18 mm standing on the floor, bottom and top between them (joint 0),
// a 3 mm back laid over the sides (joint 4).
std::vector<TDemoCarcass> DemoCarcasses()
{
    return {
        {"SD-600", "Spodní skříňka 600, jedna police", 600, 720, 560, 0,
         {{"B", "Bok SD 720", 33, 720, 560, 18, "A", true, true, 2},
          {"D", "Dno SD 564", 12, 564, 560, 18, "A", true, true, 1},
          {"P", "Půda SD 564", 12, 564, 560, 18, "A", true, true, 1},
          {"Z", "Záda SD 720", 17, 720, 600, 3, "", true, true, 1},
          {"L", "Police SD 562", 12, 562, 530, 18, "A", true, true, 1}}},
        {"HD-600", "Horní skříňka 600, dvě police", 600, 720, 320, 0,
         {{"B", "Bok HD 720", 33, 720, 320, 18, "AA", true, true, 2},
          {"D", "Dno HD 564", 12, 564, 320, 18, "A", true, true, 1},
          {"P", "Půda HD 564", 12, 564, 320, 18, "A", true, true, 1},
          {"Z", "Záda HD 720", 17, 720, 600, 3, "", true, true, 1},
          {"L", "Police HD 562", 12, 562, 290, 18, "A", true, true, 2}}},
        {"VD-600", "Vysoká skříň 600, čtyři police", 600, 2100, 560, 0,
         {{"B", "Bok VD 2100", 33, 2100, 560, 18, "A", true, true, 2},
          {"D", "Dno VD 564", 12, 564, 560, 18, "A", true, true, 1},
          {"P", "Půda VD 564", 12, 564, 560, 18, "A", true, true, 1},
          {"Z", "Záda VD 2100", 17, 2100, 600, 3, "", true, true, 1},
          {"L", "Police VD 562", 12, 562, 530, 18, "A", true, true, 4}}},
    };
}

QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

int InsertDilec(const QSqlDatabase &db, const TDemoPart &part)
{
    ExecSql(db,
            QStringLiteral("INSERT INTO kd_Dilce (EvCislo, Popis, Delka, Sirka, Tloustka, "
                           "Material, Olepeni, Orientace, DelkaPosun, SirkaPosun) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {Text(part.evCislo), QString(), part.delka, part.sirka, part.tloustka,
             part.tloustka < 10 ? QStringLiteral("HDF") : QStringLiteral("DTD"),
             Text(part.olepeni), part.orientace, int(part.delkaPosun), int(part.sirkaPosun)});
    return SelectValue(db, QStringLiteral("SELECT last_insert_rowid()")).toInt();
}

void InsertCarcass(const QSqlDatabase &db, const TDemoCarcass &carcass)
{
    ExecSql(db,
            QStringLiteral("INSERT INTO kd_Korpus (EvCislo, Popis, HloubkaRelativ, HloubkaPozice, "
                           "HloubkaV1, HloubkaV2, SirkaRelativ, SirkaPozice, SirkaV1, SirkaV2, "
                           "VyskaRelativ, VyskaPozice, VyskaV1, VyskaV2, Posun, HloubkaPocetTyp, "
                           "SirkaPocetTyp, VyskaPocetTyp, HloubkaAbsolut, SirkaAbsolut, "
                           "VyskaAbsolut) VALUES (?, ?, 0, 4, 0, 0, 0, 0, 0, 0, 0, ?, 0, 0, 1, "
                           "'B', 'D', 'B', 0, 0, 0)"),
            {Text(carcass.evCislo), Text(carcass.popis), carcass.vyskaPozice});
    const int idKorpus = SelectValue(db, QStringLiteral("SELECT last_insert_rowid()")).toInt();
    for (const TDemoPart &part : carcass.parts) {
        const int idDilce = InsertDilec(db, part);
        for (int i = 0; i < part.count; ++i)
            ExecSql(db,
                    QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, idDilce, Orientace, Typ, "
                                   "EvCislo, Delka, DelkaPosun, Sirka, SirkaPosun, Tloustka, "
                                   "Material, TezisteX, TezisteY, TezisteZ, OtoceniX, OtoceniY, "
                                   "OtoceniZ, Popis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "0, 0, 0, 0, 0, 0, ?)"),
                    {idKorpus, idDilce, part.orientace, Text(part.typ), Text(part.evCislo),
                     part.delka, int(part.delkaPosun), part.sirka, int(part.sirkaPosun),
                     part.tloustka,
                     part.tloustka < 10 ? QStringLiteral("HDF") : QStringLiteral("DTD"),
                     QString()});
    }
}

void InsertOrder(const QSqlDatabase &db, const QSqlDatabase &catalogue,
                 const TDemoCarcass &carcass, const QString &alias)
{
    const int idKorpus =
        SelectValue(catalogue, QStringLiteral("SELECT idKorpus FROM kd_Korpus WHERE EvCislo = ?"),
                    {Text(carcass.evCislo)})
            .toInt();
    const QString today = DateTimeToSql(QDate(2026, 12, 1).startOfDay());
    ExecSql(db, QStringLiteral("INSERT INTO kd_Zakazka (Nazev, Datum, Popis) VALUES (?, ?, ?)"),
            {QStringLiteral("Kuchyň Novákovi"), today,
             QStringLiteral("Kuchyňská linka, buk, bílý korpus zad")});
    const int idZakazka = SelectValue(db, QStringLiteral("SELECT last_insert_rowid()")).toInt();
    ExecSql(db,
            QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev, Datum) VALUES (?, ?, ?)"),
            {idZakazka, QStringLiteral("Spodní skříňky"), today});
    const int idList = SelectValue(db, QStringLiteral("SELECT last_insert_rowid()")).toInt();
    ExecSql(db,
            QStringLiteral("INSERT INTO kd_ZakazkaKorpus (idZakazkaList, idKorpus, DbKorpus, "
                           "EvCislo, Popis, HloubkaAbsolut, HloubkaRelativ, HloubkaPozice, "
                           "HloubkaPocetTyp, HloubkaV1, HloubkaV2, SirkaAbsolut, SirkaRelativ, "
                           "SirkaPozice, SirkaPocetTyp, SirkaV1, SirkaV2, VyskaAbsolut, "
                           "VyskaRelativ, VyskaPozice, VyskaPocetTyp, VyskaV1, VyskaV2, Posun, "
                           "Typ) VALUES (?, ?, ?, ?, ?, 0, 0, 4, 'B', 0, 0, 0, 0, 0, 'D', 0, 0, "
                           "0, 0, ?, 'B', 0, 0, 1, ?)"),
            {idList, idKorpus, alias, QStringLiteral("K1"), Text(carcass.popis),
             carcass.vyskaPozice, Text(carcass.evCislo)});
    const int idZakazkaKorpus = SelectValue(db, QStringLiteral("SELECT last_insert_rowid()")).toInt();
    for (const TDemoPart &part : carcass.parts) {
        const int idDilce =
            SelectValue(catalogue, QStringLiteral("SELECT idDilce FROM kd_Dilce WHERE EvCislo = ?"),
                        {Text(part.evCislo)})
                .toInt();
        for (int i = 0; i < part.count; ++i)
            ExecSql(db,
                    QStringLiteral("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, idDilce, "
                                   "DbKorpus, Orientace, Typ, EvCislo, Delka, DelkaPosun, Sirka, "
                                   "SirkaPosun, Tloustka, Material, Uzivatelsky, TezisteX, "
                                   "TezisteY, TezisteZ, OtoceniX, OtoceniY, OtoceniZ, Dekor, "
                                   "Popis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, "
                                   "0, 0, 0, ?, ?)"),
                    {idZakazkaKorpus, idDilce, alias, part.orientace, Text(part.typ),
                     Text(part.evCislo), part.delka, int(part.delkaPosun), part.sirka,
                     int(part.sirkaPosun), part.tloustka,
                     part.tloustka < 10 ? QStringLiteral("HDF") : QStringLiteral("DTD"),
                     part.tloustka < 10 ? QStringLiteral("Bílá") : QStringLiteral("Buk"),
                     QString()});
    }
}

} // namespace

void FillDemoCatalogue(const QString &cataloguePath)
{
    TSqliteConnection connection(cataloguePath);
    QSqlDatabase db = connection.Database();
    TTransaction transaction(db);
    ExecSql(db, QStringLiteral("INSERT INTO kd_DilceTyp (Kod, Popis) VALUES (?, ?)"),
            {QStringLiteral("L"), QStringLiteral("Police")});
    for (const TDemoCarcass &carcass : DemoCarcasses())
        InsertCarcass(db, carcass);
    const std::vector<std::pair<const char *, const char *>> converter = {
        {"K_SD60", "SD-600"}, {"K_HD60", "HD-600"}, {"K_VD60", "VD-600"}};
    for (const auto &[arcon, korpus] : converter)
        ExecSql(db,
                QStringLiteral("INSERT INTO kd_Prevodnik (ArconEvCislo, KorpusEvCislo, Poznamka) "
                               "VALUES (?, ?, ?)"),
                {Text(arcon), Text(korpus), QStringLiteral("Ukázková kuchyň")});
    transaction.Commit();
}

bool FillDemoOrders(const QString &ordersPath, const QString &cataloguePath,
                    const QString &catalogueAlias)
{
    TSqliteConnection connection(ordersPath);
    QSqlDatabase db = connection.Database();
    TSqliteConnection catalogue(cataloguePath);
    // The write lock first: a second run at the same time waits here and then
    // sees the first run's data instead of inserting the demo again.
    TTransaction transaction(db, TTransaction::Immediate);
    const int existing =
        SelectValue(db, QStringLiteral("SELECT (SELECT COUNT(*) FROM kd_Zakazka) + "
                                       "(SELECT COUNT(*) FROM kd_Sklad)"))
            .toInt();
    if (existing > 0)
        return false;
    const std::vector<std::tuple<const char *, double, double>> bandings = {
        {"ABS 0,5 mm bílá", 0.5, 22}, {"ABS 2 mm buk", 2, 22}, {"ABS 1 mm buk", 1, 22}};
    for (const auto &[popis, tloustka, sirka] : bandings)
        ExecSql(db, QStringLiteral("INSERT INTO kd_Olepeni (Popis, Tloustka, Sirka) VALUES (?, ?, ?)"),
                {Text(popis), tloustka, sirka});
    const std::vector<std::tuple<double, double, double, int, const char *, double, bool>> stock = {
        {2800, 2070, 18, 10, "Buk", 365.0, false},
        {2800, 2070, 18, 8, "Bílá", 289.0, true},
        {2800, 2070, 3, 6, "Bílá", 118.0, true},
        {1200, 600, 18, 1, "Buk", 365.0, false}};
    for (const auto &[delka, sirka, tloustka, pocet, dekor, cena, unicolor] : stock)
        ExecSql(db,
                QStringLiteral("INSERT INTO kd_Sklad (Delka, Sirka, Tloustka, Pocet, Dekor, Cena, "
                               "Unicolor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {delka, sirka, tloustka, pocet, Text(dekor), cena, int(unicolor)});
    InsertOrder(db, catalogue.Database(), DemoCarcasses().front(), catalogueAlias);
    transaction.Commit();
    return true;
}
