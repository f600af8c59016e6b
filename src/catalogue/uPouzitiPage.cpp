// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPouzitiPage.h"

namespace {

// Builds a complete HTML page as one string: a fixed head with its styles, a bold heading row,
// then one table row per entry. Cell escapes and wraps a single text, Row joins the cells, and
// PouzitiPage sets the rows between the fixed markup. Rows are not compared with the headings, so
// a shorter list simply gives fewer cells.
const QChar kLine = QLatin1Char('\r');

QString Cell(const QString &cssClass, const QString &text, bool bold)
{
    const QString shown =
        text.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : text.toHtmlEscaped();
    // All four values go in with one arg() call, so a text that itself holds something like %3 is
    // not taken for a placeholder.
    return QStringLiteral("<td align=\"left\" class=\"%1\">%2%3%4</td>")
        .arg(cssClass, bold ? QStringLiteral("<b>") : QString(), shown,
            bold ? QStringLiteral("</b>") : QString());
}

QString Row(const QString &cssClass, const QStringList &cells, bool bold)
{
    QString row = QStringLiteral("<tr>");
    for (const QString &cell : cells)
        row += Cell(cssClass, cell, bold);
    return row + QStringLiteral("</tr>") + kLine;
}

} // namespace

QString PouzitiPageTitle()
{
    return QStringLiteral("Použité dílce při změně parametrů");
}

QString PouzitiPage(const QStringList &headings, const std::vector<QStringList> &rows)
{
    QString page;
    // The returned string is still Unicode; the encoding named here and in the meta tag is true
    // only if the bytes are written as windows-1250.
    page += QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>") + kLine;
    page += QStringLiteral("<html><head>") + kLine;
    page += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                           "charset=windows-1250\">")
        + kLine;
    page += QStringLiteral("<style type=\"text/css\">") + kLine;
    page += QStringLiteral(".polozka { font-family: Arial; font-size: 10pt; }") + kLine;
    page += QStringLiteral(".label { font-family: Arial; font-size: 12pt; }") + kLine;
    page += QStringLiteral("</style>") + kLine;
    page += QStringLiteral("<title>") + PouzitiPageTitle().toHtmlEscaped()
        + QStringLiteral("</title>") + kLine;
    page += QStringLiteral("</head>") + kLine;
    page += QStringLiteral("<body bgcolor=\"#FFFFFF\">") + kLine;
    page += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\">") + kLine;
    page += Row(QStringLiteral("label"), headings, true);
    for (const QStringList &row : rows)
        page += Row(QStringLiteral("polozka"), row, false);
    page += QStringLiteral("</table>") + kLine;
    page += QStringLiteral("</body></html>") + kLine;
    return page;
}
