// SPDX-License-Identifier: GPL-3.0-or-later
#include "uOlepeniList.h"

#include "data/uDMDatabase.h"
#include "db/uSqlite.h"

#include <exception>
#include <QSqlQuery>

TOlepeniList::TOlepeniList(QSqlDatabase connection)
    : m_connection(std::move(connection))
{
}

const TOlepeni *TOlepeniList::Item(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)].get() : nullptr;
}

const TOlepeni *TOlepeniList::Get(int idOlepeni)
{
    for (const auto &item : m_items)
        if (item->IdOlepeni == idOlepeni)
            return item.get();
    if (!m_connection.isValid() || !m_connection.isOpen())
        return nullptr;
    try {
        QSqlQuery row = ExecSql(m_connection,
            QStringLiteral("SELECT Popis, Tloustka, Sirka FROM kd_Olepeni "
                           "WHERE IdOlepeni = ?"),
            {idOlepeni});
        if (!row.next())
            return nullptr;
        const int position = SelectValue(m_connection,
            QStringLiteral("SELECT COUNT(*) FROM kd_Olepeni "
                           "WHERE IdOlepeni < ?"),
            {idOlepeni})
                                 .toInt();
        auto item = std::make_unique<TOlepeni>(TOlepeni{idOlepeni, row.value(0).toString(),
            row.value(1).toDouble(), row.value(2).toDouble(), OlepeniBarvaName(position)});
        m_items.push_back(std::move(item));
        return m_items.back().get();
    } catch (const std::exception &) {
        return nullptr;
    }
}

QString OlepeniBarvaName(int position)
{
    return OlepeniBarva(position).Nazev();
}
