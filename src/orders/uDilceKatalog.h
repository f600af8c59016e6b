// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue part lists the part dialog offers: the parts that carry an
// orientation and those that carry none. A part whose orientation is null
// counts as one without (0), so every catalogue part is in one of the lists.
#pragma once

#include <QString>

enum class TDilceKatalogMode { SOrientaci, BezOrientace };

QString DilceKatalogSql(TDilceKatalogMode mode);
