// SPDX-License-Identifier: GPL-3.0-or-later
// What a kitchen-planner file will put into an order sheet, resolved against
// the catalogue before anything is written, and the report of the import.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class TKitchenFormat { ArCon, Cabinet };

// One remark about one line of the file (numbers from 1).
struct TKitchenLineNote
{
    int line = 0;
    QString text;
};

// A catalogue carcass taken into the sheet for one ArCon line.
struct TKitchenKorpus
{
    int line = 0;
    int idKorpus = -1;
    QString katalogEvCislo; // the catalogue carcass's own designation
    QString evCislo; // the file's number
    QString dekor;
    int count = 1;
    double sirka = 0, vyska = 0, hloubka = 0;
};

// Free parts of one file line.
struct TKitchenDilec
{
    int line = 0;
    int count = 1;
    double delka = 0, sirka = 0, tloustka = 0;
    QString evCislo, material, popis, dekor;
};

// A node with the parts the file puts into it.
struct TKitchenUzel
{
    QString evCislo, typ, popis;
    bool reuse = false;
    int existing = -1; // the sheet's node it will reuse, when known while planning
    std::vector<TKitchenDilec> dilce;
};

struct TKitchenImportPlan
{
    TKitchenFormat format = TKitchenFormat::ArCon;
    int idZakazkaList = -1;
    std::vector<TKitchenKorpus> korpusy;
    std::vector<TKitchenUzel> uzly;
    std::vector<TKitchenLineNote> skipped;
    std::vector<TKitchenLineNote> warnings;
    // A line that makes the whole import fail: nothing is written.
    std::optional<TKitchenLineNote> failure;
    // ArCon numbers found neither in the catalogue nor through the converter.
    QStringList unknownNumbers;

    bool Accepted() const { return !korpusy.empty() || !uzly.empty(); }
};

// The one account of an import, shown once by the window or printed by the command.
struct TKitchenImportReport
{
    TKitchenFormat format = TKitchenFormat::ArCon;
    bool dryRun = false;
    bool written = false; // something was committed
    QStringList created; // one line per carcass, node and part group
    std::vector<TKitchenLineNote> skipped;
    std::vector<TKitchenLineNote> warnings;
    QString failure; // set: the import failed and nothing was written
    QStringList unknownNumbers;
    QString closing; // the closing message when the file held nothing to import

    bool Failed() const { return !failure.isEmpty(); }
    // Everything in reading order: created, skipped, warnings, failure, hints, closing.
    QStringList Lines() const;
};

// "V načteném .CSV souboru není sortiment …" of the format.
QString KitchenNothingMessage(TKitchenFormat format);
