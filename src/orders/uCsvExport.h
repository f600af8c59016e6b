// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export of an order or a sheet: one block per part as its shape sees
// it (header, the operations of the four corners and sides, the outline
// segments with banding and length; three more lines per hole), windows-1250,
// CR LF, every field followed by ";".
//
// The format has no quoting, so a ";" in a text value becomes "," and CR, LF and
// TAB become a space; the writer remembers that it adjusted a value.
#pragma once

#include "shapes/uShapeSegments.h"
#include "shpdbRecord.h"
#include "uZakazkaReportScope.h"

#include <functional>
#include <QString>
#include <QStringList>
#include <vector>

class TDMDatabase;
class TShape;

// An outline or a hole as the export reads it.
struct TCsvOutline
{
    TShapeRecord record;
    std::function<TShpdbSegInfoArray(int elementId)> segmentsOf;
    std::function<float(int segId)> segLength;
};

struct TCsvPartHeader
{
    QString zakazkaNazev, zakazkaDatum, listNazev, listDatum, korpusEvCislo, dilecEvCislo;
    QString dekor, delkaCalc, sirkaCalc, tloustka, material;
};

class TCsvWriter
{
public:
    // The banding description of an id; empty for an unknown id.
    using TBandingName = std::function<QString(int idOlepeni)>;
    explicit TCsvWriter(TBandingName bandingName);

    // The lines of one part (without line ends).
    QStringList PartBlock(const TCsvPartHeader &header, const TCsvOutline &outline,
        const std::vector<TCsvOutline> &holes);
    // Line 2: the eight elements' operations; line 3: their segments.
    QString OperationsLine(const TShapeRecord &record) const;
    QString SegmentsLine(const TCsvOutline &outline) const;

    // A text value made safe for the format.
    QString Text(const QString &value);
    bool Adjusted() const { return m_adjusted; }

    static TCsvOutline OutlineOf(const TShape &shape);
    static std::vector<TCsvOutline> HolesOf(const TShape &shape);

private:
    TBandingName m_bandingName;
    bool m_adjusted = false;
};

// The save dialog's rule: unless the name ends in ".csv" (any case), ".csv" is appended.
QString CsvFileName(const QString &chosen);

struct TCsvResult
{
    int parts = 0;
    bool adjusted = false;
};

// Writes the scope's parts into `fileName` through a temporary file that
// replaces it only after a complete walk; on any error (EKorvelError) an
// existing file stays as it was. `progress` is called once per part.
TCsvResult ExportZakazkaCsv(TDMDatabase &dm, const TReportScope &scope, const QString &fileName,
    const std::function<void()> &progress = {});
// "Exportováno N dílců do …", with the note on adjusted values; a warning text when nothing.
QString CsvResultText(const TCsvResult &result, const QString &fileName);

// The export's work, given the callback it calls once per part.
using TCsvWork = std::function<void(const std::function<void()> &progress)>;
// Runs the work; the window wraps it in its wait window, which is gone again
// before any message. Empty: the work runs as it is.
using TCsvRunner = std::function<void(const TCsvWork &work)>;

// The window's export: asks for the file (the ".csv" rule applied), asks before
// replacing an existing file, writes through `runner`, and tells the result or
// the error through the UI seam. False when cancelled or failed.
bool RunCsvExport(TDMDatabase &dm, const TReportScope &scope, const TCsvRunner &runner = {});
// The save dialog's filter.
QString CsvDialogFilter();
