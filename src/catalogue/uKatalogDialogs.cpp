// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKatalogDialogs.h"

#include "db/uSqlDialect.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The position is the picture's index and the value its orientation code. Both lookups below read
// this one table, so reordering it changes them together and must match the order of the pictures.
constexpr std::array<int, kOrientaceCount> kOrientacePictures = {34, 12, 20, 33, 10, 17};
constexpr int kPlacementMargin = 20;
constexpr int kMaxSegmentBanding = 255;

} // namespace

int OrientaceOfPicture(int index)
{
    // Index 1 gives 12; an index outside the table, such as -1 for no selection, gives 0.
    return index >= 0 && index < kOrientaceCount ? kOrientacePictures[size_t(index)] : 0;
}

int OrientacePicture(int orientace)
{
    const auto found = std::find(kOrientacePictures.begin(), kOrientacePictures.end(), orientace);
    // The reverse lookup: code 20 gives index 2, and a code without a picture gives -1.
    return found == kOrientacePictures.end() ? -1 : int(found - kOrientacePictures.begin());
}

QString SpojCaption(TSpojDruh druh)
{
    switch (druh) {
    case TSpojDruh::Dno:
        return QStringLiteral("Způsob napojení dna");
    case TSpojDruh::Puda:
        return QStringLiteral("Způsob napojení půdy");
    case TSpojDruh::Zada:
        break;
    }
    return QStringLiteral("Způsob napojení zad");
}

int SpojPictureCount(TSpojDruh druh)
{
    return druh == TSpojDruh::Dno ? 6 : 7;
}

int SpojPicture(TSpojDruh druh, int pozice)
{
    // The range depends on the joint: position 6 is valid for Puda and Zada but gives -1 for Dno.
    return pozice >= 0 && pozice < SpojPictureCount(druh) ? pozice : -1;
}

bool SpojV1Editable(int pozice)
{
    return pozice == 1 || pozice == 2 || pozice == 3 || pozice == 5;
}

bool SpojV2Editable(int pozice)
{
    return pozice == 3;
}

TSpojVolba SpojWithPozice(const TSpojVolba &old, int pozice)
{
    // A value that cannot be edited at the new position is cleared, so no hidden number is kept.
    // From position 3 with V1 5 and V2 8, position 1 keeps only V1, and position 4 clears both.
    return {pozice, SpojV1Editable(pozice) ? old.V1 : 0.0, SpojV2Editable(pozice) ? old.V2 : 0.0};
}

void DilecDSTAccept(TDilecDST &dst, double delka, double sirka, double tloustka)
{
    // Zero stands for "no change". With a computed length of 600, entering 650 stores 650, while
    // 600, 0 or a negative number stores 0. Thickness is compared with the original value instead
    // of a computed one.
    dst.DelkaNew = delka > 0 && delka != dst.DelkaCalc ? delka : 0;
    dst.SirkaNew = sirka > 0 && sirka != dst.SirkaCalc ? sirka : 0;
    dst.TloustkaNew = tloustka > 0 && tloustka != dst.TloustkaOriginal ? tloustka : 0;
}

bool DilecDSTChanges(const TDilecDST &dst)
{
    return dst.DelkaNew > 0 || dst.SirkaNew > 0 || dst.TloustkaNew > 0;
}

QPoint SelectOlepeniPlacement(const QPoint &cursor, const QSize &size, const QRect &screen)
{
    QPoint at = cursor;
    // On a screen 1920 wide starting at 0, a dialog 300 wide at cursor 1800 would end at 2100, so
    // it moves to 1920 - 300 - 20 = 1600. At 1620 it just fits and stays.
    if (at.x() + size.width() > screen.x() + screen.width())
        at.setX(screen.x() + screen.width() - size.width() - kPlacementMargin);
    if (at.y() + size.height() > screen.y() + screen.height())
        at.setY(screen.y() + screen.height() - size.height() - kPlacementMargin);
    // A screen smaller than the dialog keeps its title bar reachable.
    at.setX(std::max(at.x(), screen.x()));
    at.setY(std::max(at.y(), screen.y()));
    return at;
}

QString SelectOlepeniRefusal(int idOlepeni)
{
    if (idOlepeni <= 0)
        return QStringLiteral("Musíte vybrat olepení!");
    // 255 is still accepted and 256 is refused; the empty text at the end means the choice is
    // valid.
    if (idOlepeni > kMaxSegmentBanding)
        return QStringLiteral("Olepení s číslem %1 nelze přiřadit segmentu tvaru (nejvýše %2). "
                              "Vyberte olepení s nižším číslem.")
            .arg(idOlepeni)
            .arg(kMaxSegmentBanding);
    return {};
}

std::vector<int> DilceVyberPreferred(const QString &typ)
{
    if (typ == QLatin1String("D") || typ == QLatin1String("P") || typ == QLatin1String("O"))
        return {10, 12};
    if (typ == QLatin1String("B") || typ == QLatin1String("M") || typ == QLatin1String("V"))
        return {33, 34};
    if (typ == QLatin1String("Z"))
        return {17, 20};
    // An unknown kind, including a lower-case "d", has no preference.
    return {};
}

QString DilceVyberOrderBy(const QString &typ)
{
    const std::vector<int> preferred = DilceVyberPreferred(typ);
    const QString evCislo = TextOrder(QStringLiteral("EvCislo"));
    // Without this return an empty preference would build "IN ()" in the SQL.
    if (preferred.empty())
        return evCislo;
    QStringList codes;
    for (const int code : preferred)
        codes << QString::number(code);
    // For "Z" the first key is 0 for orientations 17 and 20 and 1 for the rest, so the preferred
    // parts come first and the others still follow, each group ordered by EvCislo.
    return QStringLiteral("CASE WHEN Orientace IN (%1) THEN 0 ELSE 1 END, %2")
        .arg(codes.join(QStringLiteral(", ")), evCislo);
}

int SVHShownValue(double computed, int relativ)
{
    // The fraction is cut off before the shift is added, not rounded: 599.9 with a shift of 10
    // shows 609.
    return int(std::trunc(computed)) + relativ;
}
