// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh orders database for dataset tests, with small builders for rows.
#pragma once

#include "base/uPaths.h"
#include "common/uEngines.h"
#include "common/uTestDataFolder.h"
#include "dataset/uQueryDataset.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// Prepares the schema and one connection in SetUp; the builders then insert rows and return their
// keys, while Orders and Sheets hand out datasets, still closed, over that same connection. A test
// inserts its rows first, sets any parameter, and only then opens the dataset. Column reads one
// field across the rows, and TSignalLog turns signals into text lines that a test can compare step
// by step. A suite picks its engine by overriding Engine(), with SQLite as the default.
class TDatasetTest : public ::testing::Test
{
protected:
    // The suites that run on both engines take it as their parameter.
    virtual TEngine Engine() const { return TEngine::Sqlite; }

    void SetUp() override
    {
        if (Engine() == TEngine::PostgreSql) {
            KORVEL_REQUIRE_POSTGRES(cluster);
            // Has to come before OrdersDatabasePath() below, which supplies the path for the
            // server engine.
            UseOrdersOn(Engine());
        }
        const QString path = Engine() == TEngine::Sqlite
            ? m_data.File(QStringLiteral("Data/Zakazky.sqlite"))
            : OrdersDatabasePath();
        // A failed assertion leaves SetUp with m_connection still null; GoogleTest then skips the
        // test body, so the body never calls Db() on it.
        ASSERT_TRUE(EnsureOrdersDatabase(path));
        m_connection = std::make_unique<TDatabaseConnection>(path);
    }

    QSqlDatabase Db() const { return m_connection->Database(); }

    int AddOrder(const QString &name, const QString &date = QString())
    {
        // RETURNING takes the new key from the insert itself. An empty date is bound as a typed
        // null, so Datum becomes NULL rather than an empty text.
        QSqlQuery query = ExecSql(Db(),
            QStringLiteral(
                "INSERT INTO kd_Zakazka (Nazev, Datum) VALUES (?, ?) RETURNING idZakazka"),
            {name, date.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(date)});
        return query.next() ? query.value(0).toInt() : -1;
    }

    int AddSheet(int idZakazka, const QString &name)
    {
        ExecSql(Db(), QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, ?)"),
            {idZakazka, name});
        // Takes the highest key as the new sheet's, which holds while nothing else inserts into
        // kd_ZakazkaList between the two statements.
        return SelectValue(Db(), QStringLiteral("SELECT MAX(idZakazkaList) FROM kd_ZakazkaList"))
            .toInt();
    }

    // The orders list as the orders window opens it.
    std::unique_ptr<TQueryDataset> Orders(
        const QString &sql = QStringLiteral("SELECT * FROM kd_Zakazka ORDER BY idZakazka"))
    {
        auto dataset = std::make_unique<TQueryDataset>(Db(), sql);
        dataset->SetUpdateTable(QStringLiteral("kd_Zakazka"), QStringLiteral("idZakazka"));
        return dataset;
    }

    std::unique_ptr<TQueryDataset> Sheets()
    {
        // The caller sets :idZakazka before opening. PocetKorpusu is a subquery, so it has no
        // column in kd_ZakazkaList.
        auto dataset = std::make_unique<TQueryDataset>(Db(),
            QStringLiteral(
                "select idZakazkaList, idZakazka, Nazev, Datum,\r\n"
                "(SELECT COALESCE(COUNT(*), 0) FROM kd_ZakazkaKorpus WHERE "
                "kd_ZakazkaList.idZakazkaList = kd_ZakazkaKorpus.idZakazkaList) AS PocetKorpusu\r\n"
                " from kd_ZakazkaList where idZakazka = :idZakazka"));
        dataset->SetUpdateTable(QStringLiteral("kd_ZakazkaList"), QStringLiteral("idZakazkaList"));
        return dataset;
    }

    int Count(const QString &table)
    {
        // The name is joined into the statement because SQL cannot bind a table name as a
        // parameter.
        return SelectValue(Db(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    // Declared before the connection, so it is destroyed after it: the database is let go before
    // its folder.
    TTestDataFolder m_data;
    std::unique_ptr<TDatabaseConnection> m_connection;
};

// The values of one field over all rows, in dataset order.
inline QStringList Column(const TDataset &dataset, const QString &field)
{
    QStringList values;
    // An unknown name throws here, so a misspelled field fails the test instead of giving an empty
    // list.
    const TDatasetField &f = dataset.FieldByName(field);
    for (int row = 0; row < dataset.RecordCount(); ++row)
        values << f.TextOf(dataset.RowValue(row, f));
    return values;
}

// Records a dataset's signals as short texts: "state Edit", "scroll",
// "data Nazev" ("data *" for the whole row), "post", "insert 2" ...
class TSignalLog
{
public:
    explicit TSignalLog(TDataset &dataset)
    {
        // Indexed by the numeric value of TDatasetState, so the names must keep the order of that
        // enum.
        static const char *const states[] = {"Inactive", "Browse", "Edit", "Insert", "Calc"};
        QObject::connect(&dataset, &TDataset::StateChange, &m_context, [this](TDatasetState s) {
            m_lines << QStringLiteral("state ") + QLatin1String(states[int(s)]);
        });
        QObject::connect(
            &dataset, &TDataset::DataChange, &m_context, [this](const TDatasetField *f) {
                // A null field pointer means that the whole row changed.
                m_lines << QStringLiteral("data ") + (f ? f->FieldName() : QStringLiteral("*"));
            });
        QObject::connect(&dataset, &TDataset::AfterScroll, &m_context,
            [this] { m_lines << QStringLiteral("scroll"); });
        QObject::connect(&dataset, &TDataset::AfterOpen, &m_context,
            [this] { m_lines << QStringLiteral("open"); });
        QObject::connect(&dataset, &TDataset::AfterClose, &m_context,
            [this] { m_lines << QStringLiteral("close"); });
        QObject::connect(&dataset, &TDataset::AfterPost, &m_context,
            [this] { m_lines << QStringLiteral("post"); });
        QObject::connect(&dataset, &TDataset::AfterDelete, &m_context,
            [this] { m_lines << QStringLiteral("delete"); });
        QObject::connect(&dataset, &TDataset::RowInserted, &m_context,
            [this](int row) { m_lines << QStringLiteral("insert %1").arg(row); });
        QObject::connect(&dataset, &TDataset::RowRemoved, &m_context,
            [this](int row) { m_lines << QStringLiteral("remove %1").arg(row); });
    }
    // The lines since the last call.
    QStringList Take() { return std::exchange(m_lines, {}); }

private:
    // Receiver of every connection above. Its destruction cuts them, so a dataset that outlives
    // the log does not call lambdas holding a dead pointer.
    QObject m_context;
    QStringList m_lines;
};
