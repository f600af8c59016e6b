// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCutplanFiles.h"

#include "base/uCodepage.h"
#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "base/uTexts.h"
#include "base/uValueRanges.h"

#include <cmath>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// "Délka" and "DELKA" name the same column.
QString ColumnKey(const QString &name)
{
    QString key;
    for (const QChar c : name.trimmed().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    return key.toUpper();
}

// A quoted field keeps its semicolons; blanks around a field do not count.
QStringList Fields(const QString &line)
{
    QStringList fields = SplitFields(line, QStringLiteral(";"), QLatin1Char('"'));
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

// One semicolon-separated file with its header; every error names the line.
class TDelimitedFile
{
public:
    TDelimitedFile(const QString &fileName, const QString &what)
        : m_fileName(fileName)
        , m_what(what)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EKorvelError(QStringLiteral("%1 %2 nelze otevřít.").arg(m_what, fileName));
        const QByteArray bytes = file.readAll();
        QString text = IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : DecodeCp1250(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        m_lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (m_lines.isEmpty() || m_lines.first().trimmed().isEmpty())
            throw Error(1, QStringLiteral("chybí řádek záhlaví se jmény sloupců."));
        const QStringList header = Fields(m_lines.first());
        for (int i = 0; i < header.size(); ++i)
            m_columns.insert(ColumnKey(header[i]), i);
    }

    EKorvelError Error(int line, const QString &text) const
    {
        return EKorvelError(
            QStringLiteral("%1 %2, řádek %3: %4").arg(m_what, m_fileName, IntToText(line), text));
    }

    void Require(const QStringList &columns) const
    {
        for (const QString &column : columns)
            if (!m_columns.contains(ColumnKey(column)))
                throw Error(1, QStringLiteral("chybí sloupec %1.").arg(column));
    }

    int LineCount() const { return int(m_lines.size()); }
    // Empty lines are skipped; the header is line 1.
    bool Load(int line)
    {
        m_line = line;
        m_fields = Fields(m_lines[line - 1]);
        return !m_lines[line - 1].trimmed().isEmpty();
    }

    QString Text(const QString &column) const
    {
        const int index = m_columns.value(ColumnKey(column), -1);
        return index >= 0 && index < m_fields.size() ? m_fields[index] : QString();
    }
    bool Has(const QString &column) const { return m_columns.contains(ColumnKey(column)); }

    double Number(const QString &column) const
    {
        const QString text = Text(column);
        bool ok = false;
        const double value =
            QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (!ok || !std::isfinite(value))
            throw Error(
                m_line, QStringLiteral("hodnota „%1“ ve sloupci %2 není číslo.").arg(text, column));
        return value;
    }

    // A size or thickness of the line, refused outside its sane range.
    double Measure(
        const QString &column, QString (*problem)(double value, const QString &fieldCaption)) const
    {
        const double value = Number(column);
        const QString text = problem(value, column);
        if (!text.isEmpty())
            throw Error(m_line, text);
        return value;
    }

    // A column the file may leave out; when it is there, every line must fill it.
    int Count(const QString &column, int whenMissing, int maximum = 1000000000) const
    {
        if (!Has(column))
            return whenMissing;
        const QString text = Text(column);
        if (text.isEmpty())
            throw Error(m_line, QStringLiteral("chybí hodnota ve sloupci %1.").arg(column));
        const double value = Number(column);
        if (value > maximum)
            throw Error(m_line,
                QStringLiteral("hodnota „%1“ ve sloupci %2 je větší než %3.")
                    .arg(text, column, IntToText(maximum)));
        if (value < 0 || value != std::floor(value))
            throw Error(m_line,
                QStringLiteral("hodnota „%1“ ve sloupci %2 není nezáporné celé číslo.")
                    .arg(text, column));
        return int(value);
    }

    bool Flag(const QString &column) const
    {
        const QString text = ColumnKey(Text(column));
        if (text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("NE")
            || text == QLatin1String("FALSE"))
            return false;
        if (text == QLatin1String("1") || text == QLatin1String("ANO")
            || text == QLatin1String("TRUE"))
            return true;
        throw Error(m_line,
            QStringLiteral("hodnota „%1“ ve sloupci %2 není ano ani ne.")
                .arg(Text(column), column));
    }

    int Line() const { return m_line; }

private:
    QString m_fileName;
    QString m_what;
    QStringList m_lines;
    QHash<QString, int> m_columns;
    QStringList m_fields;
    int m_line = 0;
};

// One line of the parts file gives at most this many pieces.
constexpr int kMaxPieces = 100000;

} // namespace

TPartTable ReadPartsFile(const QString &fileName)
{
    TDelimitedFile file(fileName, QStringLiteral("Soubor dílců"));
    file.Require({QStringLiteral("Delka"), QStringLiteral("Sirka"), QStringLiteral("Tloustka"),
        QStringLiteral("Dekor")});
    TPartTable table;
    int key = -1; // hand parts count down from -1
    for (int line = 2; line <= file.LineCount(); ++line) {
        if (!file.Load(line))
            continue;
        TPartRow row;
        row.Delka = file.Measure(QStringLiteral("Delka"), BoardSizeProblem);
        row.Sirka = file.Measure(QStringLiteral("Sirka"), BoardSizeProblem);
        row.Tloustka = file.Measure(QStringLiteral("Tloustka"), ThicknessProblem);
        row.Dekor = file.Text(QStringLiteral("Dekor"));
        row.EvCisloDilce = file.Text(QStringLiteral("EvCislo"));
        row.ZakazkaNazev = file.Text(QStringLiteral("Zakazka"));
        row.ZakazkaListNazev = file.Text(QStringLiteral("List"));
        row.EvCisloKorpus = HandPartCarcassText();
        row.Uzivatelsky = true;
        for (int piece = file.Count(QStringLiteral("Pocet"), 1, kMaxPieces); piece > 0; --piece) {
            row.idZakazkaKorpusDilce = key--;
            table.push_back(row);
        }
    }
    return table;
}

std::vector<TSkladRow> ReadStockFile(const QString &fileName)
{
    TDelimitedFile file(fileName, QStringLiteral("Soubor skladu"));
    file.Require({QStringLiteral("Delka"), QStringLiteral("Sirka"), QStringLiteral("Tloustka"),
        QStringLiteral("Pocet"), QStringLiteral("Dekor")});
    std::vector<TSkladRow> stock;
    QSet<int> keys;
    for (int line = 2; line <= file.LineCount(); ++line) {
        if (!file.Load(line))
            continue;
        TSkladRow row;
        row.idSklad = file.Count(QStringLiteral("idSklad"), int(stock.size()) + 1);
        // A repeated key would make two stock items one when the plan is computed.
        if (keys.contains(row.idSklad))
            throw file.Error(line,
                QStringLiteral("idSklad %1 už je na jiném řádku souboru.")
                    .arg(IntToText(row.idSklad)));
        keys.insert(row.idSklad);
        row.Delka = file.Measure(QStringLiteral("Delka"), BoardSizeProblem);
        row.Sirka = file.Measure(QStringLiteral("Sirka"), BoardSizeProblem);
        row.Tloustka = file.Measure(QStringLiteral("Tloustka"), ThicknessProblem);
        row.Pocet = file.Count(QStringLiteral("Pocet"), 0);
        row.Dekor = file.Text(QStringLiteral("Dekor"));
        row.Cena = file.Has(QStringLiteral("Cena")) && !file.Text(QStringLiteral("Cena")).isEmpty()
            ? file.Measure(QStringLiteral("Cena"), PriceProblem)
            : 0;
        row.Unicolor =
            file.Has(QStringLiteral("Unicolor")) && file.Flag(QStringLiteral("Unicolor"));
        stock.push_back(row);
    }
    return stock;
}
