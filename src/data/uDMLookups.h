// SPDX-License-Identifier: GPL-3.0-or-later
// Look-ups every window needs: the cutting-plan state of orders, sheets and
// carcasses, edge bandings with their palette colours, and the decor list.
#pragma once

#include "db/uStatements.h"

#include <QColor>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>

class TShapes;

// One colour of the edge-banding palette.
struct TOlepeniBarva
{
    int Red;
    int Green;
    int Blue;
    const char *Name; // UTF-8
    QString Nazev() const { return QString::fromUtf8(Name); }
    QColor Color() const { return QColor(Red, Green, Blue); }
    // 0x00BBGGRR as the shape library takes colours.
    quint32 ColorRef() const { return quint32(Red) | quint32(Green) << 8 | quint32(Blue) << 16; }
};
constexpr int kOlepeniBarvyCount = 12;
const std::array<TOlepeniBarva, kOlepeniBarvyCount> &OlepeniBarvy();
// The colour of the banding at `position` in IdOlepeni order; wraps after twelve.
const TOlepeniBarva &OlepeniBarva(int position);

struct TOlepeniInfo
{
    QString Popis;
    double Tloustka = 0;
    double Sirka = 0;

    // What the shape panels show over a banded segment: the description, then
    // "thickness x width mm".
    QString PanelText() const;
};

// Over the orders database alone (stock, bandings, order rows and plans).
class TDMLookups
{
public:
    explicit TDMLookups(QSqlDatabase zakazka);
    TDMLookups(const TDMLookups &) = delete;
    TDMLookups &operator=(const TDMLookups &) = delete;

    // The checks and OlepeniInfo never raise (false, empty); the banding and
    // decor lists raise EKorvelError on a database error.
    bool ZakazkaHotova(int idZakazka);
    bool ZakazkaListHotova(int idZakazkaList);
    bool ZakazkaKorpusHotova(int idZakazkaKorpus);
    // The same checks for a whole list in one statement each: the keys of the
    // complete orders, of the complete sheets of an order and of the complete
    // carcasses of a sheet. Empty on any error.
    QSet<int> ZakazkaHotoveKeys();
    QSet<int> ZakazkaListHotoveKeys(int idZakazka);
    QSet<int> ZakazkaKorpusHotoveKeys(int idZakazkaList);
    TOlepeniInfo OlepeniInfo(int idOlepeni);
    // Calls `registerColour` with every banding id and its palette colour in id order.
    void OlepeniBarvyRegister(
        const std::function<void(int, const TOlepeniBarva &)> &registerColour);
    // Registers every banding's palette colour with the shape set; nothing without a set.
    void OlepeniBarvyRegister(TShapes *shapeSet);
    // Appends "name;IdOlepeni;Popis;Tloustka;Sirka" per banding; nothing without a list.
    void OlepeniBarvyList(QStringList *list);
    // Decor names of stock, order parts and texture pictures, sorted, duplicates removed.
    QStringList DekorList();
    void ReleaseStatements() { m_statements.Clear(); }

private:
    std::optional<int> CountKorpusy(const QString &scopeWhere, int id, bool unfinished);
    QSet<int> Keys(const QString &sql, const QVariantList &binds);

    QSqlDatabase m_zakazka;
    TStatements m_statements;
};
