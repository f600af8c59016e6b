// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmOlepeni.h"

#include "base/uValueRanges.h"
#include "data/uDMDatabase.h"
#include "widgets/uDBGrid.h"

// Edits the kd_Olepeni table of the orders connection in a lookup editor: the constructor opens
// the table, then sets the range checks and column editors, and AfterChange passes a change on to
// the shared database object through OlepeniRefresh.
TFRMOlepeni::TFRMOlepeni(TDMDatabase &database)
    : TFRMLookupEditor(QStringLiteral("FRMOlepeni"), QStringLiteral("Číselník - Olepení"))
    , m_database(database)
{
    BusyUntilShown();
    OpenTable(m_database.ADOConnectionZakazka(),
        {QStringLiteral("kd_Olepeni"), QStringLiteral("IdOlepeni"), QStringLiteral("Popis"),
            {{QStringLiteral("Popis"), QStringLiteral("Název")},
                {QStringLiteral("Tloustka"), QStringLiteral("Tloušťka (mm)")},
                {QStringLiteral("Sirka"), QStringLiteral("Šířka (mm)")}}});
    CheckRangesBeforePost(
        {{QStringLiteral("Tloustka"), CheckThickness}, {QStringLiteral("Sirka"), CheckBoardSize}});
    // Grid columns count from 0 in the order of the fields given to OpenTable, so 1 is Tloustka
    // and 2 is Sirka.
    Grid()->SetColumnEditor(1, TColumnEditor::Calc(TCalcFormat::TwoDecimals));
    Grid()->SetColumnEditor(2, TColumnEditor::Calc(TCalcFormat::TwoDecimals));
}

void TFRMOlepeni::AfterChange()
{
    m_database.OlepeniRefresh();
}
