// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue database a dialog or an action reads from, named as the
// database list names it or as an order row records it (DbKorpus): the open
// catalogue through the data module's connection, any other one through a
// connection of its own. A name that leads to the open catalogue's file, or
// the open catalogue's default alias while it is not registered, is the open
// catalogue: order rows taken from it carry that alias.
#pragma once

#include "base/uErrors.h"

#include <functional>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class TDMDatabase;
class TParametric;
class TDatabaseConnection;

// A catalogue that is not registered or whose file is missing.
class EKatalogChybi : public EKorvelError
{
public:
    using EKorvelError::EKorvelError;
};

struct TKatalogVolba
{
    bool Otevreny = false; // the open catalogue
    QString Path; // otherwise its file; empty when the name is not registered
};

// `registeredPath` is what the settings hold for the name (empty when none).
TKatalogVolba KatalogVolba(
    const QString &name, const QString &registeredPath, const QString &openPath);
// The same with the registered path read from the settings.
TKatalogVolba KatalogVolba(const QString &name, const QString &openPath);

// The entry of the database list ("Výchozí databáze" first, then `aliases`)
// that holds an order carcass's catalogue: 0 for the open one, -1 for none.
int KatalogSeznamIndex(
    const QString &dbKorpus, const QStringList &aliases, const QString &openPath);

class TKatalogZdroj
{
public:
    explicit TKatalogZdroj(TDMDatabase &dm);
    ~TKatalogZdroj();
    TKatalogZdroj(const TKatalogZdroj &) = delete;
    TKatalogZdroj &operator=(const TKatalogZdroj &) = delete;

    // Connects to what the name means (empty: the open catalogue). A missing
    // file or an unknown name raises EKatalogChybi, a failed connection
    // EKorvelError; either leaves the source closed.
    void Open(const QString &name);
    void Close();
    bool IsOpen() const { return m_open; }
    bool IsOwn() const { return m_own != nullptr; }
    QSqlDatabase Database() const;
    // The parametric rules with this catalogue as their catalogue table set.
    TParametric &Parametric() const;

private:
    TDMDatabase &m_dm;
    std::unique_ptr<TDatabaseConnection> m_own;
    std::unique_ptr<TParametric> m_ownParametric;
    bool m_open = false;
};

// Runs `load` of a catalogue list: a missing catalogue is shown as a warning,
// any other failure as an error, after `close` has put the list back. False
// when it failed.
bool LoadKatalogList(const std::function<void()> &load, const std::function<void()> &close);

struct TKatalogDilecRozmery
{
    double Delka = 0;
    double Sirka = 0;
    double Tloustka = 0;
};

// The sizes of catalogue part `idDilce` in the catalogue an order part names
// (its DbKorpus): zeros when the row is missing or cannot be read; a catalogue
// that cannot be opened raises EKorvelError.
TKatalogDilecRozmery KatalogDilecRozmery(TDMDatabase &dm, const QString &dbKorpus, int idDilce);
