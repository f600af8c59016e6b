// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDilecShapes.h"

#include "base/uNumbers.h"
#include "base/uPaths.h"
#include "catalogue/uParametric.h"
#include "shapes/uShape.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"
#include "shpdb.h"
#include "uDMLookups.h"
#include "uShapeRozmerSync.h"

#include <optional>

namespace {

const QString kShapeColumn = QStringLiteral("Shape");
const QString kKatalogTable = QStringLiteral("kd_KorpusDilce");
const QString kKatalogId = QStringLiteral("idKorpusDilce");
const QString kZakazkaTable = QStringLiteral("kd_ZakazkaKorpusDilce");
const QString kZakazkaId = QStringLiteral("idZakazkaKorpusDilce");

// Only the presence of a row matters here, so a constant is selected instead of reading the stored
// shape.
const QString kKatalogDilecExists =
    QStringLiteral("SELECT 1 FROM kd_KorpusDilce WHERE idKorpusDilce = ? LIMIT 1");
const QString kZakazkaDilecExists =
    QStringLiteral("SELECT 1 FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ? LIMIT 1");
const QString kKatalogKorpusDilce =
    QStringLiteral("SELECT idKorpusDilce AS Id FROM kd_KorpusDilce WHERE idKorpus = ? "
                   "ORDER BY idKorpusDilce");
const QString kZakazkaKorpusDilce =
    QStringLiteral("SELECT idZakazkaKorpusDilce AS Id FROM kd_ZakazkaKorpusDilce "
                   "WHERE idZakazkaKorpus = ? ORDER BY idZakazkaKorpusDilce");

constexpr float kAreaDegStep = 10.0f;
constexpr int kPngMaxSize = 200;

// Points a container at the Shape column of one table. Table and id column must be passed as a
// matching pair, because the ids given later to LoadShape or ReadShape are keys of that table.
void BindShapes(TShapes &set, const QString &path, const QString &table, const QString &idColumn)
{
    set.SetAutoSave(false);
    set.SetDatabasePath(path);
    set.SetColumnName(kShapeColumn);
    set.SetIdColumnName(idColumn);
    set.SetTableName(table);
}

// Exact halves go to the even digit: 0.125 becomes 0.12 and 0.375 becomes 0.38.
double RoundMeasure(double value)
{
    return RoundHalfEven(value, 2);
}

// A holder with one container bound to the catalogue parts, for one measure call.
class TKatalogShapes
{
public:
    // The holder must be declared before m_set, since members are initialised in declaration order
    // and m_set is obtained from it. m_set is not owned here and is valid only as long as this
    // object lives.
    explicit TKatalogShapes(const QString &katalogPath)
        : m_set(m_holder.Instance(m_holder.NewInstance()))
    {
        BindShapes(*m_set, katalogPath, kKatalogTable, kKatalogId);
    }
    TShapes &Set() const { return *m_set; }

private:
    TInstances m_holder;
    TShapes *m_set;
};

} // namespace

// The order database's path is used only for binding the two lasting containers, while the
// catalogue's path is stored because catalogue containers are made anew for each measure. Only the
// first container is registered with the lookups for banding colours.
TDilecShapes::TDilecShapes(TParametric &parametric, QSqlDatabase korpus, QSqlDatabase zakazka,
    QString korpusPath, QString zakazkaPath, TDMLookups &lookups)
    : m_parametric(parametric)
    , m_korpus(std::move(korpus))
    , m_zakazka(std::move(zakazka))
    , m_korpusPath(std::move(korpusPath))
{
    // Starting the library again does nothing; a module made before the
    // program started it still gets its instance.
    SHPDB_Init();
    m_instances = std::make_unique<TInstances>();
    m_instances->NewInstance();
    // The container just added is the last one, so its position is the count less one. The index
    // is remembered and the container is looked up through it at each use.
    m_shapeSetIndex = m_instances->Count() - 1;
    BindShapes(ZakazkaShapes(), zakazkaPath, kZakazkaTable, kZakazkaId);
    lookups.OlepeniBarvyRegister(&ZakazkaShapes());
    // The measures read order parts into a container of their own, so that
    // they never free a shape a caller holds from ZakazkaShape.
    m_instances->NewInstance();
    m_measureSetIndex = m_instances->Count() - 1;
    BindShapes(*m_instances->At(m_measureSetIndex), zakazkaPath, kZakazkaTable, kZakazkaId);
}

// Defined here because the header only forward declares TInstances, and unique_ptr needs the
// complete type to delete it.
TDilecShapes::~TDilecShapes() = default;

TShapes &TDilecShapes::ZakazkaShapes() const
{
    return *m_instances->At(m_shapeSetIndex);
}

// The leading :: selects the free function of the same name; without it the call would resolve to
// this member.
bool TDilecShapes::ShapeRozmerSync(TShape *shape, const QSqlDatabase &connection, bool zakazka)
{
    return ::ShapeRozmerSync(m_parametric, shape, connection, zakazka);
}

bool TDilecShapes::DilecExists(int id, bool zakazka) const
{
    QSqlQuery &query = m_statements.Run(
        Connection(zakazka), zakazka ? kZakazkaDilecExists : kKatalogDilecExists, {id});
    const bool found = query.next();
    query.finish();
    return found;
}

// Copies the ids out and finishes the query before returning, so the caller can load shapes, which
// runs further statements from the same m_statements, without a result still open.
std::vector<int> TDilecShapes::KorpusDilecIds(int idKorpus, bool zakazka) const
{
    QSqlQuery &query = m_statements.Run(
        Connection(zakazka), zakazka ? kZakazkaKorpusDilce : kKatalogKorpusDilce, {idKorpus});
    std::vector<int> ids;
    while (query.next())
        ids.push_back(query.value(0).toInt());
    query.finish();
    return ids;
}

// Adds the shape to whatever the set already holds, which lets the catalogue total gather a whole
// carcass in one container. The size sync comes after loading, so callers get the shape at the
// part's size.
TShape *TDilecShapes::LoadSyncedShape(TShapes &set, int id, bool zakazka, bool writeFresh)
{
    // A missing row would get a fresh shape written nowhere, with a library error.
    if (!DilecExists(id, zakazka))
        return nullptr;
    TShape *shape = writeFresh ? set.LoadShape(id, true) : set.ReadShape(id, true);
    ShapeRozmerSync(shape, Connection(zakazka), zakazka);
    return shape;
}

// Clearing frees all shapes of the set, so any pointer obtained from it earlier is dead after this
// call.
TShape *TDilecShapes::ReloadSyncedShape(TShapes &set, int id, bool zakazka, bool writeFresh)
{
    // Read afresh: another container (a window's panel) may have stored it since.
    set.Clear();
    return LoadSyncedShape(set, id, zakazka, writeFresh);
}

// A fresh shape for a part that has none is written to its row here, unlike in the measures. Every
// exception ends as null, so callers need only one check.
TShape *TDilecShapes::ZakazkaShape(int idZakazkaKorpusDilce)
{
    try {
        return ReloadSyncedShape(ZakazkaShapes(), idZakazkaKorpusDilce, true, true);
    } catch (...) {
        return nullptr;
    }
}

// The shape is valid only while `use` runs: a catalogue container is destroyed on return, and the
// measure container is cleared by the next order measure. True means that `use` ran to its end; an
// exception inside it also gives false.
bool TDilecShapes::WithDilecShape(
    int id, bool zakazka, const std::function<void(const TShape &)> &use)
{
    try {
        // Declared outside the branch so that the catalogue container outlives the call to `use`.
        // For order parts it stays empty and costs nothing.
        std::optional<TKatalogShapes> temporary;
        if (!zakazka)
            temporary.emplace(m_korpusPath);
        TShapes &set = zakazka ? *m_instances->At(m_measureSetIndex) : temporary->Set();
        const TShape *shape = ReloadSyncedShape(set, id, zakazka, false);
        if (shape)
            use(*shape);
        return shape != nullptr;
    } catch (...) {
        return false;
    }
}

// The two branches can differ in the last digit. Two parts of 0.125 mm each give 0.12 + 0.12 =
// 0.24 for an order, but 0.25 for a catalogue carcass. A result of 0 can mean no banding, no parts
// or a failed measure.
double TDilecShapes::KorpusOlepeniDelka(int idKorpus, bool zakazka)
{
    try {
        const std::vector<int> ids = KorpusDilecIds(idKorpus, zakazka);
        if (zakazka) {
            // Rounded part by part, as the part rows show it; a part that
            // cannot be measured makes the whole total unknown (0).
            double total = 0;
            for (const int id : ids) {
                const bool measured = WithDilecShape(id, true, [&total](const TShape &shape) {
                    total += RoundMeasure(shape.BepLength(true));
                });
                if (!measured)
                    return 0;
            }
            // Rounded once more because adding doubles that are already rounded can leave a tiny
            // binary remainder.
            return RoundMeasure(total);
        }
        // One container takes all parts of the carcass, so they are loaded without clearing in
        // between; ReloadSyncedShape would leave only the last one to be summed.
        TKatalogShapes temporary(m_korpusPath);
        for (const int id : ids)
            LoadSyncedShape(temporary.Set(), id, false, false);
        return RoundMeasure(temporary.Set().SumBepLength(false, true));
    } catch (...) {
        return 0;
    }
}

// The result of WithDilecShape can be ignored: length is assigned only after a successful
// measurement and otherwise keeps its 0.
double TDilecShapes::DilecOlepeniDelka(int idDilce, bool zakazka)
{
    double length = 0;
    WithDilecShape(idDilce, zakazka,
        [&length](const TShape &shape) { length = RoundMeasure(shape.BepLength(true)); });
    return length;
}

double TDilecShapes::DilecOlepeniDelkaId(int idDilce, int idOlepeni, bool zakazka)
{
    double length = 0;
    WithDilecShape(idDilce, zakazka,
        [&length, idOlepeni](const TShape &shape) { length = shape.BepLengthOf(idOlepeni, true); });
    return length;
}

// The ids are gathered in a local list and handed over only on success, so an error halfway leaves
// the caller's list empty rather than partly filled. A null list is accepted and ignored.
void TDilecShapes::DilecOlepeniSeznam(int idDilce, bool zakazka, QStringList *list)
{
    if (!list)
        return;
    list->clear();
    QStringList ids;
    if (WithDilecShape(idDilce, zakazka, [&ids](const TShape &shape) { shape.BandingIds(ids); }))
        *list = ids;
}

// The area is returned as measured, without the rounding applied to banding lengths.
double TDilecShapes::DilecPlocha(int idDilce, bool zakazka)
{
    double area = 0;
    WithDilecShape(idDilce, zakazka,
        [&area](const TShape &shape) { area = shape.ShapeArea(false, kAreaDegStep); });
    return area;
}

// The part id comes first in the name although it is the second parameter: carcass 7 and part 42
// give Dilce42_7.png. The name is appended directly to the folder text, with no separator added
// here.
QString TDilecShapes::ZakazkaDilecPngFileName(int idZakazkaKorpus, int idZakazkaKorpusDilce)
{
    return GetTempFolder()
        + QStringLiteral("Dilce%1_%2.png").arg(idZakazkaKorpusDilce).arg(idZakazkaKorpus);
}

// Goes through ZakazkaShape, so it clears the order shape set and may store a fresh shape for a
// part that has none. When the shape is null, nothing is exported.
void TDilecShapes::ZakazkaDilecPng(int idZakazkaKorpus, int idZakazkaKorpusDilce)
{
    try {
        if (const TShape *shape = ZakazkaShape(idZakazkaKorpusDilce))
            shape->ExportPicture(ZakazkaDilecPngFileName(idZakazkaKorpus, idZakazkaKorpusDilce),
                kPngMaxSize, kPngMaxSize);
    } catch (...) {
        // The report simply links a missing picture.
    }
}
