// SPDX-License-Identifier: GPL-3.0-or-later
#include "uQueryDataset.h"

#include "base/uErrors.h"
#include "db/uSchema.h"
#include "db/uSqlDialect.h"
#include "db/uSqlite.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Loads the rows of one SELECT into memory and writes changed rows back to a single update table.
// LoadRows reads the table's column names, binds the parameters, runs the statement and describes
// each field from the schema or the driver. WriteRow sends only columns whose names the update
// table has, then ReadBackRow fetches the row again through the statement itself. The connection
// is kept by name and looked up when needed. m_tableColumns is a cache that is cleared when the
// connection or the table changes and filled again on the next load.
QString QueryError(const QSqlQuery &query)
{
    return SqlErrorText(query.lastError());
}

bool IsPlainIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// Looks through both schema lists and returns a pointer into them, or null when the table or
// column is not described there; LoadRows then falls back to the driver's type.
const TColumnDef *SchemaColumn(const QString &table, const QString &column)
{
    for (const auto *tables : {&CatalogueTables(), &OrdersTables()})
        for (const TTableDef &def : *tables) {
            if (table.compare(QLatin1String(def.name), Qt::CaseInsensitive) != 0)
                continue;
            for (const TColumnDef &col : def.columns)
                if (col.name.compare(column, Qt::CaseInsensitive) == 0)
                    return &col;
        }
    return nullptr;
}

TFieldType SchemaFieldType(TColumnType type)
{
    switch (type) {
    case TColumnType::AutoKey:
    case TColumnType::Int32:
    case TColumnType::Int16:
        return TFieldType::Integer;
    case TColumnType::Real:
        return TFieldType::Float;
    case TColumnType::Text:
        return TFieldType::String;
    case TColumnType::Memo:
        return TFieldType::Memo;
    case TColumnType::Bool:
        return TFieldType::Boolean;
    case TColumnType::DateTime:
        return TFieldType::DateTime;
    case TColumnType::Blob:
        return TFieldType::Blob;
    }
    return TFieldType::String;
}

// Used for columns the schema does not describe, such as counts; a type not listed here is shown
// as text.
TFieldType DriverFieldType(const QMetaType &type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TFieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::Float;
    case QMetaType::Bool:
        return TFieldType::Boolean;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return TFieldType::DateTime;
    case QMetaType::QByteArray:
        return TFieldType::Blob;
    default:
        return TFieldType::String;
    }
}

// The statement without a closing semicolon, so it can be wrapped.
QString BareStatement(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return sql;
}

// The statement with quoted texts and bracketed sub-statements blanked out,
// so a search sees only its own clauses.
QString OwnClauses(const QString &sql)
{
    // Blanking keeps the length and the positions. In "SELECT (SELECT a FROM b ORDER BY c) FROM d"
    // the inner ORDER BY turns into spaces, so HasOwnOrder finds none.
    QString text = sql;
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool opensQuote = quote.isNull() && (c == QLatin1Char('\'') || c == QLatin1Char('"'));
        // Decided before the state changes below, so that the closing quote or bracket is blanked
        // as well. A doubled quote inside a text closes and reopens it, which blanks the same
        // characters.
        const bool inside = !quote.isNull() || opensQuote || depth > 0 || c == QLatin1Char('(');
        if (!quote.isNull() && c == quote)
            quote = QChar();
        else if (opensQuote)
            quote = c;
        else if (quote.isNull() && c == QLatin1Char('('))
            ++depth;
        else if (quote.isNull() && c == QLatin1Char(')') && depth > 0)
            --depth;
        if (inside)
            text[i] = QLatin1Char(' ');
    }
    return text;
}

bool HasOwnOrder(const QString &sql)
{
    static const QRegularExpression orderBy(
        QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    return orderBy.match(OwnClauses(sql)).hasMatch();
}

// Nulls come first. Two keys that both read as whole numbers compare as numbers, so 9 precedes 10,
// which a text comparison would reverse.
bool KeyLess(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    bool numberA = false;
    bool numberB = false;
    const qlonglong keyA = a.toLongLong(&numberA);
    const qlonglong keyB = b.toLongLong(&numberB);
    if (numberA && numberB)
        return keyA < keyB;
    return a.toString() < b.toString();
}

} // namespace

TQueryDataset::TQueryDataset(const QSqlDatabase &db, QObject *parent)
    : TDataset(parent)
    , m_connection(db.connectionName())
{
}

TQueryDataset::TQueryDataset(const QSqlDatabase &db, const QString &sql, QObject *parent)
    : TQueryDataset(db, parent)
{
    m_sql = sql;
}

QSqlDatabase TQueryDataset::Database() const
{
    // The second argument stops Qt from opening a closed connection here; LoadRows tests isOpen
    // and reports it instead.
    return QSqlDatabase::database(m_connection, false);
}

void TQueryDataset::SetDatabase(const QSqlDatabase &db)
{
    Close();
    m_connection = db.connectionName();
    // The cached names belong to the old connection's table, so the next load must read them
    // again.
    m_tableColumns.clear();
}

void TQueryDataset::SetSql(const QString &sql)
{
    Close();
    m_sql = sql;
}

// Scans the statement by hand and returns each name once, in order of first use. For "a = :id AND
// b = ':x' AND c::text" the result is just "id": the quoted part is skipped and neither colon of
// the cast yields a name.
QStringList TQueryDataset::ParamNames() const
{
    QStringList names;
    QChar quote;
    for (qsizetype i = 0; i < m_sql.size(); ++i) {
        const QChar c = m_sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        // "::" is a PostgreSQL cast, not a parameter.
        if (c != QLatin1Char(':') || (i > 0 && m_sql.at(i - 1) == QLatin1Char(':')))
            continue;
        qsizetype end = i + 1;
        while (end < m_sql.size()
            && (m_sql.at(end).isLetterOrNumber() || m_sql.at(end) == QLatin1Char('_')))
            ++end;
        const QString name = m_sql.mid(i + 1, end - i - 1);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
        // Steps back by one because the loop's own increment then lands on the first character
        // after the name.
        i = end - 1;
    }
    return names;
}

void TQueryDataset::SetParam(const QString &name, const QVariant &value)
{
    // Nothing is run here. The value takes effect on the next load, and also when ReadBackRow
    // repeats the statement after a write.
    m_params.insert(name, value);
}

void TQueryDataset::ApplyMasterValue(const QString &param, const QVariant &value)
{
    SetParam(param, value);
}

void TQueryDataset::SetUpdateTable(const QString &table, const QString &keyField)
{
    // Both names become part of SQL text, where a placeholder cannot stand. They are checked
    // before anything is stored, so a refused pair leaves the old table and key in force.
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(keyField))
        throw EKorvelError(
            QStringLiteral("Neplatný název tabulky nebo klíče: %1, %2.").arg(table, keyField));
    m_table = table;
    m_tableColumns.clear();
    SetKeyField(keyField);
}

bool TQueryDataset::CanModify() const
{
    return TDataset::CanModify() && !m_table.isEmpty();
}

void TQueryDataset::ReadTableColumns()
{
    if (m_table.isEmpty() || !m_tableColumns.isEmpty())
        return;
    // The columns as a query reports them: the drivers' own look-up differs in
    // how it treats the letter case of a name.
    QSqlQuery query(Database());
    // The condition is never true, so no rows come back but the columns are still described. A
    // failed query leaves an empty record, and a missing table therefore shows as the empty set
    // tested below.
    query.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(Identifier(m_table)));
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        m_tableColumns.insert(record.fieldName(i).toLower());
    if (m_tableColumns.isEmpty())
        throw EKorvelError(QStringLiteral("Tabulka %1 v databázi není.").arg(m_table));
}

bool TQueryDataset::IsTableColumn(const QString &field) const
{
    return m_tableColumns.contains(field.toLower());
}

void TQueryDataset::BindParams(QSqlQuery &query, const QStringList &names) const
{
    for (const QString &name : names) {
        QVariant value = m_params.value(name);
        // Date-times take the same SQL form as in BindValue, so a parameter can be compared with
        // values this class has written.
        if (value.typeId() == QMetaType::QDateTime)
            value = DateTimeToSql(value.toDateTime());
        query.bindValue(QLatin1Char(':') + name, value);
    }
}

void TQueryDataset::LoadRows(std::vector<TFieldDef> &defs, std::vector<TRow> &rows)
{
    QSqlDatabase db = Database();
    if (!db.isOpen())
        throw EKorvelError(QStringLiteral("Databáze není připojena."));
    // Must run before the field loop, because IsTableColumn answers from the set filled here.
    ReadTableColumns();
    QSqlQuery query(db);
    // Rows are read once from first to last and kept in our own list, so the driver need not keep
    // them for moving back.
    query.setForwardOnly(true);
    if (!query.prepare(m_sql))
        throw EKorvelError(QueryError(query));
    BindParams(query, ParamNames());
    if (!query.exec())
        throw EKorvelError(QueryError(query));
    const QSqlRecord record = query.record();
    const int count = record.count();
    const TSqlDialect &dialect = TSqlDialect::Of(db);
    for (int i = 0; i < count; ++i) {
        const QString name = dialect.ColumnName(record.fieldName(i), m_sql);
        // Only names are compared: a computed column that carries the name of a table column takes
        // its schema type and is also written by WriteRow. Aliases should therefore differ from
        // the table's columns. Without an update table the set is empty and the driver decides
        // every type.
        const TColumnDef *column = IsTableColumn(name) ? SchemaColumn(m_table, name) : nullptr;
        if (column)
            defs.push_back({name, SchemaFieldType(column->type), column->size});
        else
            defs.push_back({name, DriverFieldType(record.field(i).metaType()), 0});
    }
    while (query.next()) {
        TRow row;
        row.values.reserve(count);
        for (int i = 0; i < count; ++i)
            row.values.append(query.value(i));
        rows.push_back(std::move(row));
    }
    // next() returns false both at the end and on an error, so without this test a load broken off
    // halfway would pass for a complete one.
    if (query.lastError().isValid())
        throw EKorvelError(QueryError(query));
    if (!HasOwnOrder(m_sql))
        OrderByKey(defs, rows);
}

// Rows of a statement without an order of its own come in the engine's storage
// order: SQLite's is the key, a server's puts an updated row last. Ordering them
// by the key gives the same lists on both engines and keeps an edited row in place.
void TQueryDataset::OrderByKey(const std::vector<TFieldDef> &defs, std::vector<TRow> &rows) const
{
    const QString &key = KeyField();
    const auto def = std::find_if(defs.begin(), defs.end(), [&key](const TFieldDef &field) {
        return field.name.compare(key, Qt::CaseInsensitive) == 0;
    });
    // When the statement does not return the key column there is nothing to order by, and the rows
    // stay as the engine sent them.
    if (key.isEmpty() || def == defs.end())
        return;
    const qsizetype column = def - defs.begin();
    std::stable_sort(rows.begin(), rows.end(), [column](const TRow &a, const TRow &b) {
        return KeyLess(a.values.at(column), b.values.at(column));
    });
}

QVariant TQueryDataset::BindValue(const TDatasetField &field, const QVariant &value) const
{
    // A null is bound with a type of its own, bytes for a blob and text for the rest, rather than
    // as an invalid variant.
    if (!value.isValid() || value.isNull())
        return QVariant(field.DataType() == TFieldType::Blob ? QMetaType::fromType<QByteArray>()
                                                             : QMetaType::fromType<QString>());
    switch (field.DataType()) {
    case TFieldType::DateTime:
        return DateTimeToSql(TDatasetField::ToDateTime(value));
    case TFieldType::Boolean:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QString TQueryDataset::Identifier(const QString &name) const
{
    const QSqlDatabase db = Database();
    return TSqlDialect::Of(db).Identifier(db, name);
}

// Collects column names and bind values side by side, so their order must stay the same. Values
// are taken from the row by data field slot, and the modified flags use the same slots.
void TQueryDataset::WriteRow(TRow &row, bool inserting, const std::vector<bool> &modified)
{
    if (!CanModify())
        throw EKorvelError(QStringLiteral("Data jsou jen pro čtení."));
    const TDatasetField *keyField = FindField(KeyField());
    QStringList columns;
    QVariantList binds;
    for (int slot = 0; slot < DataFieldCount(); ++slot) {
        const TDatasetField &field = DataField(slot);
        if (!IsTableColumn(field.FieldName()))
            continue;
        const QVariant &value = row.values[slot];
        const bool isKey = &field == keyField;
        // The key never counts as assigned, so an UPDATE cannot change it; a new row still sends a
        // key that already has a value.
        const bool assigned = modified[size_t(slot)] && !isKey;
        // A new row sends every value it has and the nulls assigned on purpose.
        const bool wanted = inserting ? !value.isNull() || assigned : assigned;
        if (!wanted)
            continue;
        columns << Identifier(field.FieldName());
        binds << BindValue(field, value);
    }
    const QString table = Identifier(m_table);
    const QString key = Identifier(KeyField());
    QSqlDatabase db = Database();
    if (inserting) {
        QSqlQuery query =
            ExecSql(db, TSqlDialect::Of(db).InsertReturningKey(table, columns, key), binds);
        // The key the database returns goes into the row, since ReadBackRow and later updates find
        // the record by it.
        if (query.next() && keyField)
            row.values[keyField->Index()] = query.value(0);
    } else {
        // Happens when the changes touch no column of the update table apart from the key; an
        // UPDATE without assignments would not be valid SQL.
        if (columns.isEmpty())
            return;
        if (!keyField || row.values[keyField->Index()].isNull())
            throw EKorvelError(QStringLiteral("Záznam nemá klíč, nelze ho uložit."));
        QStringList assignments;
        for (const QString &column : std::as_const(columns))
            assignments << column + QStringLiteral(" = ?");
        // The key value is added last because its placeholder follows all the assignments in the
        // statement.
        binds << row.values[keyField->Index()];
        const QSqlQuery query = ExecSql(db,
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(table, assignments.join(QStringLiteral(", ")), key),
            binds);
        // No matching row means that the key is gone from the table, so the edit must not be
        // reported as saved.
        if (query.numRowsAffected() == 0)
            throw EKorvelError(QStringLiteral("Záznam mezitím někdo odstranil."));
    }
    ReadBackRow(row);
}

// Wraps the statement as a sub-select and picks one row by key. The record is already written at
// this point, so a failure here is not raised: the row then keeps the values that were sent. The
// same happens when the edited record no longer meets the statement's own conditions.
void TQueryDataset::ReadBackRow(TRow &row)
{
    // Columns the statement computes (counts, look-ups) and defaults of the
    // table are read again for the one row just written.
    const TDatasetField *keyField = FindField(KeyField());
    if (!keyField || keyField->IsCalculated() || row.values[keyField->Index()].isNull())
        return;
    QSqlQuery query(Database());
    const QString sql =
        QStringLiteral("SELECT * FROM (%1) korvel_row WHERE korvel_row.%2 = :korvelRowKey")
            .arg(BareStatement(m_sql), Identifier(KeyField()));
    if (!query.prepare(sql))
        return;
    // The inner statement still contains its placeholders, so they are bound again along with the
    // key.
    BindParams(query, ParamNames());
    query.bindValue(QStringLiteral(":korvelRowKey"), row.values[keyField->Index()]);
    // Values are copied by position, so a different column count would put them into the wrong
    // fields.
    if (!query.exec() || !query.next() || query.record().count() != DataFieldCount())
        return;
    for (int slot = 0; slot < DataFieldCount(); ++slot)
        row.values[slot] = query.value(slot);
}

// Deletes by key alone and does not look at the number of affected rows, so a record that is
// already gone raises nothing here, unlike an update.
void TQueryDataset::EraseRow(const TRow &row)
{
    const TDatasetField *keyField = FindField(KeyField());
    if (!keyField || keyField->IsCalculated() || row.values[keyField->Index()].isNull())
        throw EKorvelError(QStringLiteral("Záznam nemá klíč, nelze ho odstranit."));
    try {
        ExecSql(Database(),
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                .arg(Identifier(m_table), Identifier(KeyField())),
            {row.values[keyField->Index()]});
    } catch (const EKorvelError &e) {
        throw EKorvelError(
            QStringLiteral("Nepodařilo se odstranit data z databáze!\r") + e.message());
    }
}
