// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPrinting.h"

#include "uCodepage.h"
#include "uErrors.h"
#include "uNumbers.h"
#include "uPaths.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>

namespace {

// Encodes a page to windows-1250, writes it whole to disk and only then starts a separate print
// program, without waiting for it. The path of that program comes from one process-wide string:
// while it is empty the program beside ours is used, otherwise the string itself. A failed write
// raises before anything is started.
QString &PrintProgramOverride()
{
    static QString program;
    return program;
}

} // namespace

void SetPrintProgramOverride(const QString &program)
{
    PrintProgramOverride() = program;
}

QString PrintProgramPath()
{
    if (!PrintProgramOverride().isEmpty())
        return PrintProgramOverride();
#ifdef Q_OS_WIN
    return GetProgramFolder() + QStringLiteral("korvel-print.exe");
#else
    return GetProgramFolder() + QStringLiteral("korvel-print");
#endif
}

void PrintHtml(const QString &fileName, const QString &text)
{
    PrintHtmlWith(fileName, text, PrintProgramPath());
}

void PrintHtmlWith(const QString &fileName, const QString &text, const QString &printProgram)
{
    const QByteArray bytes = EncodeCp1250(text);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EKorvelError(QStringLiteral("Soubor %1 nelze zapsat: %2")
                               .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    if (!QProcess::startDetached(printProgram, {}))
        throw EKorvelError(QStringLiteral("Tiskový program %1 nelze spustit.")
                               .arg(QDir::toNativeSeparators(printProgram)));
}

// An inch is 25.4 mm: 210 mm at 300 pixels per inch is 2480.31, so 2480 pixels.
int MmToPixels(double millimetres, int pixelsPerInch)
{
    return RoundToIntHalfEven(millimetres * pixelsPerInch / 25.4);
}
