// SPDX-License-Identifier: GPL-3.0-or-later
// The rules behind the dimension, orientation, joint, banding and part dialogs
// of the catalogue and orders windows: which picture a code shows, which
// distances a joint code lets the user type, what the size dialog writes
// back, where the banding picker opens and which catalogue parts the part
// picker lists first. Values only; the dialogs show them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// --- orientation ---------------------------------------------------------------------

constexpr int kOrientaceCount = 6;
// The codes in picture order: top row 34, 12, 20; bottom row 33, 10, 17.
int OrientaceOfPicture(int index);
// The picture of a code; -1 for a code without one (0, unknown codes).
int OrientacePicture(int orientace);

// --- joints ----------------------------------------------------------------------------

// Which joint a dialog or a carcass group box is about; the numbers are the kinds passed.
enum class TSpojDruh { Dno = 0, Puda = 1, Zada = 2 };

// Caption of the joint dialog: "Způsob napojení dna" / "půdy" / "zad".
QString SpojCaption(TSpojDruh druh);
// Pictures of the joint: 6 for the bottom (there is no "no bottom"), 7 otherwise.
int SpojPictureCount(TSpojDruh druh);
// The picture index a joint code shows, -1 when it shows none.
int SpojPicture(TSpojDruh druh, int pozice);
// The distances a code lets the user type: V1 for 1, 2, 3 and 5, V2 for 3 only.
bool SpojV1Editable(int pozice);
bool SpojV2Editable(int pozice);

struct TSpojVolba
{
    int Pozice = 0;
    double V1 = 0;
    double V2 = 0;
    bool operator==(const TSpojVolba &) const = default;
};
// A new code for a joint: the distances the code does not let the user type become 0.
TSpojVolba SpojWithPozice(const TSpojVolba &old, int pozice);

// --- size dialog -------------------------------------------------------------------

// What the caller fills and the size dialog writes back (millimetres).
struct TDilecDST
{
    double SirkaOriginal = 0; // stored Sirka
    double SirkaCalc = 0; // effective SirkaCalc
    double SirkaKatalog = 0; // Sirka of the catalogue part
    double SirkaNew = 0; // entered; 0 = unchanged
    double DelkaOriginal = 0;
    double DelkaCalc = 0;
    double DelkaKatalog = 0;
    double DelkaNew = 0;
    double TloustkaOriginal = 0;
    double TloustkaKatalog = 0;
    double TloustkaNew = 0;
};
// OK of the size dialog with the three entered values: a length above 0 that
// differs from the computed length is kept, a width likewise against the
// computed width, a thickness above 0 that differs from the stored one;
// anything else leaves its entered member 0.
void DilecDSTAccept(TDilecDST &dst, double delka, double sirka, double tloustka);
// Whether the accepted record changes anything.
bool DilecDSTChanges(const TDilecDST &dst);

// --- banding picker ------------------------------------------------------------------

// Top left corner of the banding picker: at the cursor, moved inside the
// screen under the cursor (20 pixels from its right and bottom edges) when it
// would reach past them, never above or left of the screen.
QPoint SelectOlepeniPlacement(const QPoint &cursor, const QSize &size, const QRect &screen);
// Why a banding cannot be chosen; empty when it can. 0 (nothing selected)
// and keys above 255 (a shape segment holds one byte) are refused.
QString SelectOlepeniRefusal(int idOlepeni);

// --- part picker ------------------------------------------------------------------------

// The orientations listed first for a part kind (letter case counts): D, P, O
// take 10 and 12; B, M, V take 33 and 34; Z takes 17 and 20; others none.
std::vector<int> DilceVyberPreferred(const QString &typ);
// The ORDER BY of the part list for a kind: the preferred orientations first,
// each group by EvCislo (integers only in the text).
QString DilceVyberOrderBy(const QString &typ);

// --- width/height/depth dialog ------------------------------------------------------

// The value a dimension's spin edit shows: the whole part of the computed value
// plus the shift, so that leaving it as shown keeps the shift.
int SVHShownValue(double computed, int relativ);
