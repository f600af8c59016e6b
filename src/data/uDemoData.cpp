// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDemoData.h"

#include "base/uErrors.h"
#include "base/uPaths.h"
#include "db/uSqlDialect.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"
#include "shapes/uShape.h"
#include "shapes/uShapeRecord.h"
#include "uDMDatabase.h"

#include <functional>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <vector>

namespace {

struct TDemoPart
{
    const char *typ;
    const char *evCislo;
    int orientace;
    double delka, sirka, tloustka;
    const char *olepeni; // banding pattern of the part's front edges
    int count;
};

struct TDemoCarcass
{
    const char *evCislo;
    const char *popis;
    std::vector<TDemoPart> parts;
};

// 18 mm sides standing on the floor, bottom and top between them (joint 0), a
// 3 mm back laid over the sides and flush with their outer faces (joint 4).
// The width follows the bottom, so a part measured along the width is stored
// in the bottom's measure and the rules add what the sides give it: the back
// is stored as wide as the bottom and is cut over both sides (564 + 2 x 18).
// The depth follows the sides; the back adds its thickness behind them. The
// tall unit stays below the boards' width, so the plan that turns grainless
// boards places it too.
std::vector<TDemoCarcass> DemoCarcasses()
{
    return {
        {"SD-600", "Spodní skříňka, jedna police",
            {{"B", "Bok SD", 33, 720, 560, 18, "A", 2}, {"D", "Dno SD", 12, 564, 560, 18, "A", 1},
                {"P", "Půda SD", 12, 564, 560, 18, "A", 1},
                {"Z", "Záda SD", 17, 720, 564, 3, "", 1},
                {"L", "Police SD", 12, 562, 530, 18, "A", 1}}},
        {"HD-600", "Horní skříňka, dvě police",
            {{"B", "Bok HD", 33, 720, 300, 18, "A", 2}, {"D", "Dno HD", 12, 564, 300, 18, "A", 1},
                {"P", "Půda HD", 12, 564, 300, 18, "A", 1},
                {"Z", "Záda HD", 17, 720, 564, 3, "", 1},
                {"L", "Police HD", 12, 562, 280, 18, "A", 2}}},
        {"VD-600", "Vysoká skříň, čtyři police",
            {{"B", "Bok VD", 33, 2000, 560, 18, "A", 2}, {"D", "Dno VD", 12, 564, 560, 18, "A", 1},
                {"P", "Půda VD", 12, 564, 560, 18, "A", 1},
                {"Z", "Záda VD", 17, 2000, 564, 3, "", 1},
                {"L", "Police VD", 12, 562, 530, 18, "A", 4}}},
    };
}

QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString Material(double tloustka)
{
    return tloustka < 10 ? QStringLiteral("HDF") : QStringLiteral("DTD");
}

int LastId(const QSqlDatabase &db)
{
    return SelectValue(db, TSqlDialect::Of(db).LastInsertedKey()).toInt();
}

int InsertDilec(const QSqlDatabase &db, const TDemoPart &part)
{
    ExecSql(db,
        QStringLiteral("INSERT INTO kd_Dilce (EvCislo, Popis, Delka, Sirka, Tloustka, "
                       "Material, Olepeni, Orientace, DelkaPosun, SirkaPosun) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 1)"),
        {Text(part.evCislo), QString(), part.delka, part.sirka, part.tloustka,
            Material(part.tloustka), Text(part.olepeni), part.orientace});
    return LastId(db);
}

void InsertCarcass(const QSqlDatabase &db, const TDemoCarcass &carcass)
{
    ExecSql(db,
        QStringLiteral("INSERT INTO kd_Korpus (EvCislo, Popis, HloubkaRelativ, HloubkaPozice, "
                       "HloubkaV1, HloubkaV2, SirkaRelativ, SirkaPozice, SirkaV1, SirkaV2, "
                       "VyskaRelativ, VyskaPozice, VyskaV1, VyskaV2, Posun, HloubkaPocetTyp, "
                       "SirkaPocetTyp, VyskaPocetTyp, HloubkaAbsolut, SirkaAbsolut, "
                       "VyskaAbsolut) VALUES (?, ?, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, "
                       "'B', 'D', 'B', 0, 0, 0)"),
        {Text(carcass.evCislo), Text(carcass.popis)});
    const int idKorpus = LastId(db);
    for (const TDemoPart &part : carcass.parts) {
        const int idDilce = InsertDilec(db, part);
        for (int i = 0; i < part.count; ++i)
            ExecSql(db,
                QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, idDilce, Orientace, Typ, "
                               "EvCislo, Delka, DelkaPosun, Sirka, SirkaPosun, Tloustka, "
                               "Material, TezisteX, TezisteY, TezisteZ, OtoceniX, OtoceniY, "
                               "OtoceniZ, Popis) VALUES (?, ?, ?, ?, ?, ?, 1, ?, 1, ?, ?, "
                               "0, 0, 0, 0, 0, 0, ?)"),
                {idKorpus, idDilce, part.orientace, Text(part.typ), Text(part.evCislo), part.delka,
                    part.sirka, part.tloustka, Material(part.tloustka), QString()});
    }
}

// The order: a catalogue carcass taken into a sheet at its wanted outer size.
struct TDemoOrderCarcass
{
    int sheet;
    const char *korpus;
    const char *evCislo;
    const char *popis;
    double sirka, vyska, hloubka;
    const char *dekor;
};

const char *const kBila = "Bílá";
const char *const kBuk = "Buk";

std::vector<TDemoOrderCarcass> DemoOrderCarcasses()
{
    return {
        {0, "SD-600", "K1", "Spodní skříňka 600 u sporáku", 600, 720, 563, kBila},
        {0, "SD-600", "K2", "Spodní skříňka 400 na prkénka", 400, 720, 563, kBila},
        {0, "SD-600", "K3", "Skříňka pod dřez 800", 800, 720, 563, kBila},
        {0, "SD-600", "K4", "Spodní skříňka 450 na koše", 450, 720, 563, kBila},
        {1, "HD-600", "K5", "Horní skříňka 600 nad sporák", 600, 720, 303, kBuk},
        {1, "HD-600", "K6", "Horní skříňka 800 nad dřez", 800, 720, 303, kBuk},
        {1, "HD-600", "K7", "Horní skříňka 400, vyšší", 400, 900, 303, kBuk},
        {1, "VD-600", "K8", "Vysoká skříň 600, spíž", 600, 2000, 563, kBila},
        {1, "VD-600", "K9", "Vysoká skříň 450 na smetáky", 450, 1800, 563, kBila},
    };
}

struct TDemoBanding
{
    int id = 0;
    float tloustka = 0;
};

struct TDemoBandings
{
    TDemoBanding bila; // carcass edges in white
    TDemoBanding buk; // carcass edges in beech
    TDemoBanding silna; // the shaped parts' visible edges
};

TDemoBandings InsertBandings(const QSqlDatabase &db)
{
    const auto insert = [&](const char *popis, double tloustka) {
        ExecSql(db,
            QStringLiteral("INSERT INTO kd_Olepeni (Popis, Tloustka, Sirka) VALUES (?, ?, 22)"),
            {Text(popis), tloustka});
        return TDemoBanding{LastId(db), float(tloustka)};
    };
    TDemoBandings bandings;
    bandings.bila = insert("ABS 0,5 mm bílá", 0.5);
    bandings.silna = insert("ABS 2 mm buk", 2);
    bandings.buk = insert("ABS 1 mm buk", 1);
    return bandings;
}

// Full boards of every decor and thickness the order uses, and a beech remnant.
std::vector<int> InsertStock(const QSqlDatabase &db)
{
    std::vector<int> ids;
    const std::vector<std::tuple<double, double, double, int, const char *, double, bool>> stock = {
        {2800, 2070, 18, 10, kBila, 289.0, true}, {2800, 2070, 18, 4, kBuk, 365.0, false},
        {2800, 2070, 3, 6, kBila, 118.0, true}, {1200, 600, 18, 1, kBuk, 365.0, false}};
    for (const auto &[delka, sirka, tloustka, pocet, dekor, cena, unicolor] : stock) {
        ExecSql(db,
            QStringLiteral("INSERT INTO kd_Sklad (Delka, Sirka, Tloustka, Pocet, Dekor, Cena, "
                           "Unicolor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {delka, sirka, tloustka, pocet, Text(dekor), cena, int(unicolor)});
        ids.push_back(LastId(db));
    }
    return ids;
}

int CatalogueKorpus(TDMDatabase &dm, const char *evCislo)
{
    return SelectValue(dm.ADOConnectionKorpus(),
        QStringLiteral("SELECT idKorpus FROM kd_Korpus WHERE EvCislo = ?"), {Text(evCislo)})
        .toInt();
}

// The carcass from the catalogue; its backs are white hardboard whatever the carcass.
int AddOrderCarcass(
    TDMDatabase &dm, int idZakazkaList, const TDemoOrderCarcass &carcass, const QString &alias)
{
    const QString dekor = Text(carcass.dekor);
    const int id = dm.ZakazkaKorpusAdd(idZakazkaList, CatalogueKorpus(dm, carcass.korpus), dekor, 1,
        carcass.sirka, carcass.vyska, carcass.hloubka, Text(carcass.evCislo), alias);
    // The order carcass's own description; the decor stays.
    dm.ZakazkaKorpusUpdate(id, dekor, dekor, Text(carcass.evCislo), Text(carcass.popis));
    QSqlQuery backs = ExecSql(dm.ADOConnectionZakazka(),
        QStringLiteral("SELECT idZakazkaKorpusDilce FROM kd_ZakazkaKorpusDilce "
                       "WHERE idZakazkaKorpus = ? AND Tloustka < 10"),
        {id});
    std::vector<int> ids;
    while (backs.next())
        ids.push_back(backs.value(0).toInt());
    for (const int idDilce : ids)
        dm.ZakazkaDilecDekorUpdate(idDilce, Text(kBila));
    return id;
}

// Free parts of the order, with the kinds the catalogue lists.
struct TDemoFreePart
{
    const char *typ;
    const char *evCislo;
    const char *popis;
    double delka, sirka;
    int count;
    const char *dekor;
};

int AddFreePart(TDMDatabase &dm, int idZakazkaKorpus, const TDemoFreePart &part)
{
    return dm.ZakazkaDilecFreeAdd(idZakazkaKorpus, part.count, part.delka, part.sirka, 18,
        Text(part.typ), Text(part.evCislo), Material(18), Text(part.popis), Text(part.dekor));
}

// Keys of the rows whose shapes are written once the rows are committed.
struct TDemoOrderKeys
{
    int idZakazka = 0;
    std::vector<std::pair<int, TDemoBanding>> carcasses; // with their edge banding
    int rohovaPolice = 0;
    int sokl = 0;
    int policeOtvory = 0;
};

TDemoOrderKeys InsertOrder(TDMDatabase &dm, const TDemoBandings &bandings, const QString &alias)
{
    const QSqlDatabase db = dm.ADOConnectionZakazka();
    const QString datum = DateTimeToSql(QDate(2026, 12, 1).startOfDay());
    ExecSql(db, QStringLiteral("INSERT INTO kd_Zakazka (Nazev, Datum, Popis) VALUES (?, ?, ?)"),
        {QStringLiteral("Kuchyň Novákovi"), datum,
            QStringLiteral("Kuchyňská linka: bílé spodní a vysoké skříňky, horní skříňky v buku")});
    const int idZakazka = LastId(db);
    std::vector<int> sheets;
    for (const char *nazev : {"Spodní skříňky", "Horní a vysoké skříňky"}) {
        ExecSql(db,
            QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev, Datum) VALUES (?, ?, ?)"),
            {idZakazka, Text(nazev), datum});
        sheets.push_back(LastId(db));
    }

    TDemoOrderKeys keys;
    keys.idZakazka = idZakazka;
    for (const TDemoOrderCarcass &carcass : DemoOrderCarcasses())
        keys.carcasses.emplace_back(AddOrderCarcass(dm, sheets[carcass.sheet], carcass, alias),
            Text(carcass.dekor) == Text(kBuk) ? bandings.buk : bandings.bila);

    const int police = dm.ZakazkaUzelAdd(sheets[0], QStringLiteral("U1"), QStringLiteral("Police"),
        QStringLiteral("Náhradní police do spodních skříněk"), false);
    AddFreePart(dm, police, {"L", "Police volná", "", 562, 530, 2, kBila});

    const int atyp = dm.ZakazkaUzelAdd(sheets[1], QStringLiteral("U2"),
        QStringLiteral("Atypické dílce"), QStringLiteral("Tvarované dílce v buku"), false);
    keys.rohovaPolice = AddFreePart(
        dm, atyp, {"L", "Rohová police", "Police se zkoseným rohem", 600, 600, 1, kBuk});
    keys.sokl = AddFreePart(
        dm, atyp, {"S", "Sokl s výřezem", "Výřez pro odpad pod dřezem", 1200, 120, 1, kBuk});
    keys.policeOtvory = AddFreePart(
        dm, atyp, {"L", "Police s průchodkami", "Dva otvory pro kabely", 800, 300, 1, kBuk});
    return keys;
}

void BandSegment(TShape &shape, int segId, const TDemoBanding &banding)
{
    shape.EditRecord([&](TShapeRecord &record) { record.BandMask |= uint32_t(1) << (segId - 1); });
    shape.SetSegmentBep(-1, segId, banding.tloustka, banding.id);
}

// The part's shape at its effective size, changed by `edit` and written into its row.
void WriteShape(
    TDMDatabase &dm, int idZakazkaKorpusDilce, const std::function<void(TShape &)> &edit)
{
    TShape *shape = dm.ZakazkaShape(idZakazkaKorpusDilce);
    if (!shape)
        throw EKorvelError(
            QStringLiteral("Tvar ukázkového dílce %1 nelze vytvořit.").arg(idZakazkaKorpusDilce));
    edit(*shape);
    shape->UpdateStored();
    shape->WriteToDatabase(true);
    // The library reports a failed write on its own and goes on; the row tells.
    const bool written = SelectValue(dm.ADOConnectionZakazka(),
        QStringLiteral("SELECT Shape IS NOT NULL FROM kd_ZakazkaKorpusDilce "
                       "WHERE idZakazkaKorpusDilce = ?"),
        {idZakazkaKorpusDilce})
                             .toBool();
    if (!written)
        throw EKorvelError(
            QStringLiteral("Tvar ukázkového dílce %1 nelze zapsat.").arg(idZakazkaKorpusDilce));
}

// Every carcass part banded on the edges its catalogue part names.
void BandCarcassParts(TDMDatabase &dm, int idZakazkaKorpus, const TDemoBanding &banding)
{
    QSqlQuery parts = ExecSql(dm.ADOConnectionZakazka(),
        QStringLiteral("SELECT idZakazkaKorpusDilce, idDilce FROM kd_ZakazkaKorpusDilce "
                       "WHERE idZakazkaKorpus = ? ORDER BY idZakazkaKorpusDilce"),
        {idZakazkaKorpus});
    std::vector<std::pair<int, int>> rows;
    while (parts.next())
        rows.emplace_back(parts.value(0).toInt(), parts.value(1).toInt());
    for (const auto &[id, idDilce] : rows) {
        const QString pattern = SelectValue(dm.ADOConnectionKorpus(),
            QStringLiteral("SELECT Olepeni FROM kd_Dilce WHERE idDilce = ?"), {idDilce})
                                    .toString();
        if (pattern.isEmpty())
            continue;
        WriteShape(dm, id, [&](TShape &shape) {
            shape.ApplyBandingPattern(pattern);
            for (int segId = 1; segId <= kShapeSegmentCount; ++segId)
                if (IsSegmentBanded(shape.Record(), segId))
                    BandSegment(shape, segId, banding);
        });
    }
}

// A rounded 80 x 50 slot for a cable grommet.
TShapeRecord GrommetHole()
{
    TShapeRecord hole = FreshShapeRecord();
    hole.Width = 80;
    hole.Height = 50;
    for (int corner = ciTL; corner <= ciBL; ++corner) {
        hole.CornerOp[corner] = coRoundOuter;
        CornerParamOf(hole, corner) = {10, 10, 0, 0};
    }
    return hole;
}

void WriteShapedParts(TDMDatabase &dm, const TDemoOrderKeys &keys, const TDemoBanding &banding)
{
    // A corner shelf: the front corner cut off 300 x 300, the cut banded.
    WriteShape(dm, keys.rohovaPolice, [&](TShape &shape) {
        shape.EditRecord([](TShapeRecord &record) {
            record.CornerOp[ciTR] = coChamfer;
            CornerParamOf(record, ciTR) = {300, 300, 0, 0};
        });
        for (const TShpdbSegInfo &segment : shape.SegmentsOf(eiCornerTR))
            BandSegment(shape, segment.SegId, banding);
    });
    // A plinth with a 200 x 40 C-cut in its long edge, banded along that edge.
    WriteShape(dm, keys.sokl, [&](TShape &shape) {
        shape.EditRecord([](TShapeRecord &record) {
            record.EdgeOp[eiR] = eoCutCentredRect;
            record.EdgeParam[eiR] = {0, 0, 200, 0, 40, 40};
        });
        for (const TShpdbSegInfo &segment : shape.SegmentsOf(eiEdgeR))
            BandSegment(shape, segment.SegId, banding);
    });
    // A shelf with two grommet slots, its front edge banded.
    WriteShape(dm, keys.policeOtvory, [&](TShape &shape) {
        BandSegment(shape, 2, banding);
        shape.UpdateStored();
        for (const float y : {150.0f, 600.0f})
            if (!shape.AddHole(GrommetHole(), 110, y, 0, 0, 0))
                throw EKorvelError(QStringLiteral("Otvor ukázkového dílce nelze vytvořit."));
    });
}

// Takes the demo out again when its shapes could not be written, so a failed
// run leaves the orders database as it found it.
void RemoveDemoOrders(
    TDMDatabase &dm, int idZakazka, const std::vector<int> &sklad, const TDemoBandings &bandings)
{
    const QSqlDatabase db = dm.ADOConnectionZakazka();
    TTransaction transaction(db);
    dm.ZakazkaDelete(idZakazka);
    for (const int idSklad : sklad)
        ExecSql(db, QStringLiteral("DELETE FROM kd_Sklad WHERE idSklad = ?"), {idSklad});
    for (const TDemoBanding &banding : {bandings.bila, bandings.silna, bandings.buk})
        ExecSql(db, QStringLiteral("DELETE FROM kd_Olepeni WHERE IdOlepeni = ?"), {banding.id});
    transaction.Commit();
}

void WriteShapes(TDMDatabase &dm, const TDemoOrderKeys &keys, const TDemoBandings &bandings)
{
    for (const auto &[idZakazkaKorpus, banding] : keys.carcasses)
        BandCarcassParts(dm, idZakazkaKorpus, banding);
    WriteShapedParts(dm, keys, bandings.silna);
}

bool HasData(const QSqlDatabase &db)
{
    return SelectValue(db,
               QStringLiteral("SELECT (SELECT COUNT(*) FROM kd_Zakazka) + "
                              "(SELECT COUNT(*) FROM kd_Sklad)"))
               .toInt()
        > 0;
}

} // namespace

void FillDemoCatalogue(const QString &cataloguePath)
{
    TDatabaseConnection connection(cataloguePath);
    QSqlDatabase db = connection.Database();
    TTransaction transaction(db);
    const std::vector<std::pair<const char *, const char *>> kinds = {
        {"L", "Police"}, {"S", "Sokl"}};
    for (const auto &[kod, popis] : kinds)
        ExecSql(db, QStringLiteral("INSERT INTO kd_DilceTyp (Kod, Popis) VALUES (?, ?)"),
            {Text(kod), Text(popis)});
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

bool FillDemoOrders(
    const QString &ordersPath, const QString &cataloguePath, const QString &catalogueAlias)
{
    // The record operations work on the data folder's orders database.
    if (QFileInfo(ordersPath).absoluteFilePath()
        != QFileInfo(OrdersDatabasePath()).absoluteFilePath())
        throw EKorvelError(QStringLiteral("Ukázkovou zakázku lze vložit jen do databáze zakázek "
                                          "datové složky (%1).")
                               .arg(QDir::toNativeSeparators(OrdersDatabasePath())));
    std::unique_ptr<TDMDatabase> dm = TDMDatabase::CreateForPath(cataloguePath);
    const QSqlDatabase db = dm->ADOConnectionZakazka();
    TDemoOrderKeys keys;
    TDemoBandings bandings;
    std::vector<int> sklad;
    {
        // The write lock first: a second run at the same time waits here and then
        // sees the first run's data instead of inserting the demo again.
        TTransaction transaction(db, TTransaction::Immediate);
        if (HasData(db))
            return false;
        bandings = InsertBandings(db);
        sklad = InsertStock(db);
        keys = InsertOrder(*dm, bandings, catalogueAlias);
        transaction.Commit();
    }
    // The shape library writes through a connection of its own, so the shapes
    // go into the rows once they are committed.
    try {
        WriteShapes(*dm, keys, bandings);
    } catch (const EKorvelError &e) {
        RemoveDemoOrders(*dm, keys.idZakazka, sklad, bandings);
        throw EKorvelError(
            QStringLiteral("Tvary ukázkové zakázky nelze zapsat, zakázka nevložena: %1")
                .arg(e.message()));
    }
    return true;
}
