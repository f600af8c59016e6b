// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDilceKatalog.h"

QString DilceKatalogSql(TDilceKatalogMode mode)
{
    return mode == TDilceKatalogMode::SOrientaci
        ? QStringLiteral("SELECT * FROM kd_Dilce WHERE COALESCE(Orientace, 0) > 0 ORDER BY EvCislo")
        : QStringLiteral(
            "SELECT * FROM kd_Dilce WHERE NOT COALESCE(Orientace, 0) > 0 ORDER BY EvCislo");
}
