// SPDX-License-Identifier: GPL-3.0-or-later
// How many carcasses and orders still use a catalogue carcass or part, for
// the question before deleting it. Order rows name the open catalogue by its
// registered alias (or the default one).
#pragma once

#include <QSqlDatabase>
#include <QString>

// The name order rows give a catalogue: its registered alias, else its default one.
QString KatalogName(const QString &location);
// The same for an open catalogue connection, by the file or URL it was opened on.
QString KatalogName(const QSqlDatabase &katalog);

// Order carcasses made from the catalogue carcass; raises EKorvelError.
int KorpusUseCount(const QSqlDatabase &katalog, const QSqlDatabase &zakazky, int idKorpus);
// Carcass parts and order parts made from the catalogue part; raises EKorvelError.
int DilecUseCount(const QSqlDatabase &katalog, const QSqlDatabase &zakazky, int idDilce);
// The question before deleting: the plain one, or one that names the uses.
QString KatalogDeleteQuestion(int useCount);
