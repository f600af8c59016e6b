// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeCheck.h"

#include "base/uUserInterface.h"
#include "shpdb.h"

#include <exception>
#include <utility>

namespace {

struct TMessage
{
    int code;
    const char *text;
};

constexpr TMessage kMessages[] = {
    {1, "Špatný parametr(y) (např. neplatný ukazatel)"},
    {2, "Knihovna neinicializovaná."},
    {3, "Nespojeno s žádnou databází."},
    {4, "Nejsou nastaveny parametry SQL dotazu."},
    {6, "Variant neobsahuje binární data."},
    {7, "Nenastaveny parametry vykreslování."},
    {8, "Chyba při ukládání souboru obrázku."},
    {9, "Chyba při práci s pamětí."},
    {10, "Nenalezen daný segment."},
    {11, "Nenalezen daný segment."},
    {12, "Instance je už plná."},
    {13, "Shape se zadaným ID neexistuje."},
    {14, "ID shapu je mimo rozsah."},
    {15, "Nenalezen soubor s texturou."},
    {16, "Nepodařilo se načíst texturu."},
    {17, "Id otvoru je mimo rozsah."},
    {18, "Id otvoru je mimo rozsah."},
    {19, "Id otvoru je mimo rozsah."},
    {20, "Otvor se zadaným ID neexistuje."},
    {21, "Při vytváření regionu nastala chyba."},
    {22, "Při výpočtu středu otvoru nastala chyba."},
    {23, "Nepodařilo se vytvořit DXF soubor."},
    {24, "Při tvorbě DXF souboru nastala nečekaná chyba."},
    {25, "Olepeni s daným ID není registrováno."},
    {26, "Přesáhli jste maximální počet spojení s databází."},
    {27, "Nenačtená knihovna CadIO.dll / nenalezena."},
    {28, "Uložený tvar dílce je poškozený nebo v neznámém formátu."},
    {100, "Chyba při vytváření nebo rušení GDI objektu."},
    {200, "Výjimka COM rozhraní."},
    {500, "Neznámá výjimka."},
};

QString LastErrorString(int nCID)
{
    QString text;
    try {
        SHPDB_GetLastErrorString(nCID, &text, 255);
    } catch (...) {
        return {};
    }
    return text;
}

} // namespace

QString ShpdbMessage(int code)
{
    for (const TMessage &message : kMessages)
        if (message.code == code)
            return QString::fromUtf8(message.text);
    return {};
}

QString ShpdbErrorText(int code, int nCID)
{
    QString text = ShpdbMessage(code);
    if (text.isEmpty())
        return text;
    if (nCID >= 0)
        text += QStringLiteral("\r\n") + LastErrorString(nCID);
    return text;
}

void CheckShpdb(int code, int nCID)
{
    if (code == 0)
        return;
    const QString text = ShpdbErrorText(code, nCID);
    if (!text.isEmpty())
        UI().ShowError(text);
}

void IgnoreExceptions(const std::function<void()> &work)
{
    try {
        work();
    } catch (...) {
    }
}
