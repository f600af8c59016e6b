// SPDX-License-Identifier: GPL-3.0-or-later
// The edge bandings used by the placed parts of a plan, for the legend.
#pragma once

#include <memory>
#include <QSqlDatabase>
#include <QString>
#include <vector>

struct TOlepeni
{
    int IdOlepeni = 0;
    QString Popis;
    double Tloustka = 0;
    double Sirka = 0;
    QString Barva; // name of the palette colour it is drawn in
};

class TOlepeniList
{
public:
    explicit TOlepeniList(QSqlDatabase connection);
    // The registered banding, else the one read from the database and then
    // registered; null for an unknown id or a database error.
    const TOlepeni *Get(int idOlepeni);
    int Count() const { return int(m_items.size()); }
    const TOlepeni *Item(int index) const;

private:
    QSqlDatabase m_connection;
    std::vector<std::unique_ptr<TOlepeni>> m_items;
};

// Bandings take the palette colours in IdOlepeni order, starting again after twelve.
QString OlepeniBarvaName(int position);
