// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue part lists the part dialog offers: the parts that carry an
// orientation and those that carry none. A part whose orientation is null
// counts as one without (0), so every catalogue part is in one of the lists.
// With them the part kinds a user may give a part (the structural kinds
// excepted), read from the same catalogue, the open one or another registered one.
#pragma once

#include "uKatalogZdroj.h"

#include <QObject>
#include <QString>

#include <vector>

class TDMDatabase;
class TQueryDataset;

enum class TDilceKatalogMode { SOrientaci, BezOrientace };

QString DilceKatalogSql(TDilceKatalogMode mode);

struct TDilceTypPolozka
{
    QString Kod;
    QString Popis;
};

// The kinds that make up a carcass's frame, never given to an added part.
const QStringList &DilceTypStrukturalni();

class TDilceKatalog : public QObject
{
    Q_OBJECT
public:
    TDilceKatalog(TDMDatabase &dm, TDilceKatalogMode mode, QObject *parent = nullptr);
    ~TDilceKatalog() override;

    // Sorted by EvCislo; sizes shown with two decimals.
    TQueryDataset &Dilce() const { return *m_dilce; }
    // The kinds other than the structural ones, by code.
    const std::vector<TDilceTypPolozka> &Typy() const { return m_typy; }

    // Loads a database of the list (empty: the open catalogue); as the
    // carcass list does, a missing file is a warning, a failure an error, and
    // both leave the lists closed (false).
    bool Load(const QString &name);
    void Close();
    bool IsOpen() const;

    // idDilce and EvCislo of the current part; 0 and empty without one.
    int CurrentIdDilce() const;
    QString CurrentEvCislo() const;

private:
    void ReadTypy();

    TDMDatabase &m_dm;
    TKatalogZdroj m_zdroj;
    TQueryDataset *m_dilce;
    std::vector<TDilceTypPolozka> m_typy;
};
