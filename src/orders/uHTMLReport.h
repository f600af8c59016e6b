// SPDX-License-Identifier: GPL-3.0-or-later
// The composer of every printed page: a fixed frame (header, title, style sheet,
// publisher block) around a body that the methods grow by title blocks, table
// headers, rows and table ends. Lines are separated by a bare CR; the page is
// meant to be written in windows-1250.
//
// Every value is escaped for HTML (a "<" or "&" would otherwise cut the cell),
// its line breaks become <BR>, and a blank value prints a non-breaking space.
#pragma once

#include <QString>

class THTMLReport
{
public:
    // Part pictures are looked for in `pictureFolder` (the page's folder) and
    // linked by their bare file name, so the page and its pictures move together.
    explicit THTMLReport(const QString &fileName, const QString &pictureFolder = QString());

    const QString &FileName() const { return m_fileName; }
    const QString &Body() const { return m_body; }

    void AddNadpis(const QString &nazev, const QString &datum, const QString &popis);
    void AddZakazkaList(const QString &nazev, const QString &datum, const QString &pocetKorpusu);
    void BeginKorpusy();
    void AddKorpus(const QString &evCislo, const QString &sirka, const QString &vyska,
        const QString &hloubka, const QString &olepeni, const QString &dekor, const QString &popis);
    void AddKorpusDilec(const QString &evCislo, const QString &sirka, const QString &delka,
        const QString &tloustka, const QString &olepeni, const QString &dekor,
        const QString &popis);
    void BeginSumacePloch();
    void AddSumacePlochy(const QString &tloustka, const QString &dekor, const QString &plochaCista,
        const QString &plochaHruba);
    void BeginSumaceObvodu();
    void AddSumaceObvodu(const QString &typ, const QString &barva, const QString &tloustka,
        const QString &sirka, const QString &obvod);
    void BeginSumaceDilcu();
    void AddSumaceDilce(const QString &dekor, const QString &evCislo, const QString &sirka,
        const QString &delka, const QString &tloustka, const QString &olepeni, const QString &pocet,
        int idZakazkaKorpus, int idZakazkaKorpusDilce, bool bold);
    void AddDeska(const QString &dekor, const QString &delka, const QString &sirka,
        const QString &tloustka, const QString &plochaDesky, const QString &plochaDilcu,
        const QString &cenaM2, const QString &cenaHruba, const QString &cenaCista,
        const QString &id);
    void AddDeskaDilec(const QString &zakazka, const QString &list, const QString &korpus,
        const QString &dilec, const QString &delka, const QString &sirka, const QString &id);
    void BeginOlepeniTypy();
    void AddOlepeniTyp(const QString &id, const QString &nazev, const QString &barva,
        const QString &tloustka, const QString &sirka);
    void BeginOlepeniLegenda();
    void AddOlepeniLegenda(
        const QString &barva, const QString &popis, const QString &tloustka, const QString &sirka);
    void EndTableHr();
    void EndTable();

    QString GetHtml() const;

    // The frame's fixed parts.
    static QString XmlHeader();
    static QString HeadSection();
    static QString StyleSheet();
    static QString Publisher();

    // A value as it goes into a cell: escaped, line breaks as <BR>, a blank
    // value (or the empty date mask) as "&nbsp;".
    static QString CellValue(const QString &value);
    // Cuts a carcass's banding total to two decimals (not rounded); a text
    // that is no number stays as it is.
    static QString OlepeniShortened(const QString &value);
    // The picture file of a part in the parts summary.
    static QString PictureFileName(int idZakazkaKorpus, int idZakazkaKorpusDilce);

private:
    QString m_fileName;
    QString m_pictureFolder;
    QString m_body;
};
